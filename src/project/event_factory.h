// Turns one event record of a sequence file into a live event object.
#pragma once

#include <memory>
#include <string_view>

#include "engine/event_kind.h"
#include "engine/ievent.h"

namespace sorivane::engine {
class Game;
}

namespace sorivane::events {
class Message;
}

namespace sorivane::project {

// The code of the record's first line (up to the first LF) when it is one of
// the tags exactly, else 0.
engine::EventKindCode KindOfRecord(std::string_view recordText);

// A new event of the class that goes with code; null for 0 or an unknown code.
// game is the loaded game the event works on (its tables, chapters and
// backlog); message is the shared message handed to message events. Either
// may be null where records are read without a game (the script checker):
// the events then find nothing there, and message events show nothing.
std::unique_ptr<engine::IEvent> CreateEvent(int code, engine::Game* game = nullptr,
                                            events::Message* message = nullptr);

// The event for a record, with everything after the tag line as its source.
// Null when the record does not start with a tag line. The loader calls it
// for every record of a sequence file.
std::unique_ptr<engine::IEvent> MakeEvent(std::string_view recordText, engine::Game* game = nullptr,
                                          events::Message* message = nullptr);

}  // namespace sorivane::project
