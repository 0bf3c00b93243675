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
        if (!ReadGameFile(path, &bytes)) return Fail("cannot read the sequence file " + platform::NativePath(path));
        const SequenceText text = ReadSequenceText(bytes);
        if (const LineProblem* stop = FirstStop(text.problems)) return Fail(ProblemAt(path, stop->message));

        std::vector<std::string> headerLines;
        for (const ListedSequence& listed : text.listed) {
            headerLines.push_back(listed.name);
            queue.push_back(listed.name);
        }
        set.AddSequence(name, text.secondName, headerLines);

        engine::Sequence* sequence = set.FindSequence(name);
        int index = 0;
        for (const RecordText& record : text.records) {
            std::unique_ptr<engine::IEvent> event = MakeEvent(record.text, message_);
            if (event == nullptr) continue;
            event->SetPlace(project_->CurrentChapterName(), name, index++);
            sequence->AddEvent(std::move(event));
        }
    }
    return true;
}

}  // namespace sorivane::project
