/*
 * Turns record spans into events one by one through a cursor that MakeNext and AppendEvents share,
 * so a bulk append carries on after the events already made.
 */
#include "project/sequence_records.h"

#include "project/event_factory.h"

namespace sorivane::project {

SequenceRecords::SequenceRecords(ScriptBytes bytes, std::vector<RecordSpan> spans, std::string chapter,
                                 std::string sequence, engine::Game* game, events::Message* message)
    : bytes_(std::move(bytes)),
      spans_(std::move(spans)),
      chapter_(std::move(chapter)),
      sequence_(std::move(sequence)),
      game_(game),
      message_(message) {
    spans_.shrink_to_fit();
}

std::unique_ptr<engine::IEvent> SequenceRecords::MakeNext() {
    while (next_ < spans_.size()) {
        // next_ counts records and index_ counts events: if the second of three records makes no
        // event, the third is placed at index 1.
        std::unique_ptr<engine::IEvent> event = MakeEvent(RecordTextAt(*bytes_, spans_[next_++]), game_, message_);
        if (event == nullptr) continue;
        event->SetPlace(chapter_, sequence_, index_++);
        return event;
    }
    return nullptr;
}

void SequenceRecords::AppendEvents(std::vector<std::unique_ptr<engine::IEvent>>* events) {
    events->reserve(events->size() + (spans_.size() - next_));
    while (std::unique_ptr<engine::IEvent> event = MakeNext()) events->push_back(std::move(event));
    // The events hold their own text now.
    bytes_.reset();
    // With no spans left MakeNext returns null before it would touch the released bytes.
    spans_ = {};
}

}  // namespace sorivane::project
