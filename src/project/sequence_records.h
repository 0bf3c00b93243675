// A sequence file's records kept as spans of its bytes until their events
// are needed. The loader makes the first event at once (its Begin belongs
// to loading) and leaves the rest waiting in the sequence.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/sequence.h"
#include "project/script_store.h"
#include "project/script_text.h"

namespace sorivane::engine {
class Game;
}

namespace sorivane::events {
class Message;
}

namespace sorivane::project {

class SequenceRecords final : public engine::WaitingRecords {
public:
    // bytes: the whole file the spans were read from. chapter and sequence
    // place every event made; game is the game they work on (null for
    // readers that run nothing) and message goes to the message events.
    SequenceRecords(ScriptBytes bytes, std::vector<RecordSpan> spans, std::string chapter,
                    std::string sequence, engine::Game* game, events::Message* message);

    // The event of the next record that makes one, placed at the next index;
    // null when no record is left.
    std::unique_ptr<engine::IEvent> MakeNext();
    bool Done() const { return next_ >= spans_.size(); }

    void AppendEvents(std::vector<std::unique_ptr<engine::IEvent>>* events) override;

private:
    ScriptBytes bytes_;
    std::vector<RecordSpan> spans_;
    std::string chapter_;
    std::string sequence_;
    engine::Game* game_;
    events::Message* message_;
    std::size_t next_ = 0;
    int index_ = 0;
};

}  // namespace sorivane::project
