// Reading one chapter's sequence files into sequences of events.
#include <deque>

#include "engine/event_kind.h"
#include "platform/paths.h"
#include "project/event_factory.h"
#include "project/load.h"
#include "project/text_lines.h"

namespace sorivane::project {

namespace {

constexpr std::size_t kSecondNameLabelBytes = 7;
constexpr std::string_view kScenarioLine = "Scenario:";

bool IsTagLine(std::string_view line) { return KindOfRecord(line) != engine::kCodeNone; }

}  // namespace

bool Load::ReadChapter(const std::string& chapter) {
    const std::string folder = ChapterFolder(chapter);
    engine::SequenceSet& set = project_->ChapterSequences(chapter);
    std::deque<std::string> queue{chapter};
    // A sequence named twice, in a cycle, or under a chapter listed twice
    // in the outline is read once, so no event list is filled twice.
    std::set<std::string>& read = readSequences_[chapter];

    while (!queue.empty()) {
        const std::string name = queue.front();
        queue.pop_front();
        if (!read.insert(name).second) continue;

        const std::string path = platform::JoinPath(folder, name + ".seq");
        std::string bytes;
        if (!ReadGameFile(path, &bytes)) return Fail("cannot read the sequence file " + path);
        const std::vector<std::string_view> lines = SplitLines(bytes);

        std::size_t at = 0;
        std::string secondName;
        std::vector<std::string> headerLines;
        bool scenario = false;
        while (at < lines.size() && !scenario) {
            if (lines[at].empty()) {
                // The last piece of a file without "Scenario:" is empty too.
                if (at + 1 == lines.size()) break;
                return Fail(path + ": header line " + std::to_string(at + 1) + " is empty");
            }
            const std::string_view line = WithoutCr(lines[at]);
            if (at == 1 && line.size() > kSecondNameLabelBytes) {
                secondName = std::string(line.substr(kSecondNameLabelBytes));
            } else if (at >= 3) {
                if (line == kScenarioLine) {
                    scenario = true;
                } else {
                    headerLines.emplace_back(line);
                    queue.emplace_back(line);
                }
            }
            ++at;
        }
        if (!scenario) return Fail(path + ": no \"Scenario:\" line ends the header");

        set.AddSequence(name, secondName, headerLines);

        std::vector<std::string> records;
        for (; at < lines.size(); ++at) {
            if (lines[at].empty()) continue;
            const std::string_view line = WithoutCr(lines[at]);
            if (IsTagLine(line)) {
                records.emplace_back();
            } else if (records.empty()) {
                continue;  // lines before the first tag are no record
            }
            records.back().append(line).push_back('\n');
        }

        engine::Sequence* sequence = set.FindSequence(name);
        int index = 0;
        for (const std::string& record : records) {
            std::unique_ptr<engine::IEvent> event = MakeEvent(record, message_);
            if (event == nullptr) continue;
            event->SetPlace(project_->CurrentChapterName(), name, index++);
            sequence->AddEvent(std::move(event));
        }
    }
    return true;
}

}  // namespace sorivane::project
