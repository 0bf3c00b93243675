// Reading one chapter's sequence files into sequences of events.
#include <deque>

#include "platform/paths.h"
#include "project/event_factory.h"
#include "project/load.h"
#include "project/script_text.h"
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
        std::string bytes;
        if (!ReadGameFile(path, &bytes)) {
            const std::string where =
                next.by.empty() ? "" : platform::NativePath(next.by) + ":" + std::to_string(next.line) + ": ";
            return Fail(where + "cannot read the sequence file " + platform::NativePath(path));
        }
        const SequenceText text = ReadSequenceText(bytes);
        if (const LineProblem* stop = FirstStop(text.problems)) {
            return Fail(ProblemAt(path + ":" + std::to_string(stop->line), stop->message));
        }

        std::vector<std::string> headerLines;
        for (const ListedSequence& listed : text.listed) {
            headerLines.push_back(listed.name);
            queue.push_back({listed.name, path, listed.line});
        }
        set.AddSequence(name, text.secondName, headerLines);

        engine::Sequence* sequence = set.FindSequence(name);
        int index = 0;
        for (const RecordText& record : text.records) {
            std::unique_ptr<engine::IEvent> event = MakeEvent(record.text, game_, message_);
            if (event == nullptr) continue;
            event->SetPlace(project_->CurrentChapterName(), name, index++);
            sequence->AddEvent(std::move(event));
        }
    }
    return true;
}

}  // namespace sorivane::project
