// Reading one chapter's sequence files into sequences of events.
#include <deque>

#include "platform/paths.h"
#include "project/load.h"
#include "project/script_text.h"
#include "project/sequence_records.h"
#include "project/text_lines.h"

namespace sorivane::project {

bool Load::ReadChapter(const std::string& chapter) {
    const std::string folder = ChapterFolder(chapter);
    engine::SequenceSet& set = project_->ChapterSequences(chapter);
    // Each name with the file and line that listed it (none for the first).
    struct Listed {
        std::string name;
        std::string by;
        int line = 0;
    };
    std::deque<Listed> queue{{chapter, {}, 0}};
    // A sequence named twice, in a cycle, or under a chapter listed twice
    // in the outline is read once, so no event list is filled twice.
    std::set<std::string>& read = readSequences_[chapter];

    while (!queue.empty()) {
        const Listed next = queue.front();
        const std::string& name = next.name;
        queue.pop_front();
        if (!read.insert(name).second) continue;

        const std::string path = platform::JoinPath(folder, name + ".seq");
        auto bytes = std::make_shared<std::string>();
        if (!ReadGameFile(path, bytes.get())) {
            const std::string where =
                next.by.empty() ? "" : platform::NativePath(next.by) + ":" + std::to_string(next.line) + ": ";
            return Fail(where + "cannot read the sequence file " + platform::NativePath(path));
        }
        SequenceScan scan = ScanSequence(*bytes);
        if (const LineProblem* stop = FirstStop(scan.problems)) {
            return Fail(ProblemAt(path + ":" + std::to_string(stop->line), stop->message));
        }

        std::vector<std::string> headerLines;
        for (const ListedSequence& listed : scan.listed) {
            headerLines.push_back(listed.name);
            queue.push_back({listed.name, path, listed.line});
        }
        engine::Sequence& sequence = set.AddSequence(name, scan.secondName, headerLines);

        // Only the first event is made now: the loader begins it, and what
        // its Begin does belongs to loading. The others are made from their
        // records when the sequence's events are first asked for.
        auto records = std::make_unique<SequenceRecords>(std::move(bytes), std::move(scan.records),
                                                         project_->CurrentChapterName(), name, game_, message_);
        if (std::unique_ptr<engine::IEvent> first = records->MakeNext()) sequence.AddEvent(std::move(first));
        if (!records->Done()) sequence.AddWaitingRecords(std::move(records));
    }
    return true;
}

}  // namespace sorivane::project
