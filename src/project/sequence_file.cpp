// Making a checked sequence file into a sequence of events.
#include "project/checked_scripts.h"
#include "project/load.h"
#include "project/sequence_records.h"

namespace sorivane::project {

void Load::MakeSequence(engine::SequenceSet& set, CheckedSequence file) {
    std::vector<std::string> headerLines;
    headerLines.reserve(file.scan.listed.size());
    for (ListedSequence& listed : file.scan.listed) headerLines.push_back(std::move(listed.name));
    engine::Sequence& sequence = set.AddSequence(file.name, file.scan.secondName, headerLines);

    // Only the first event is made now: the loader begins it, and what
    // its Begin does belongs to loading. The others are made from their
    // records when the sequence's events are first asked for.
    auto records = std::make_unique<SequenceRecords>(std::move(file.bytes), std::move(file.scan.records),
                                                     project_->CurrentChapterName(), file.name, game_, message_);
    if (std::unique_ptr<engine::IEvent> first = records->MakeNext()) sequence.AddEvent(std::move(first));
    if (!records->Done()) sequence.AddWaitingRecords(std::move(records));
}

}  // namespace sorivane::project
