// A message record of a sequence: shows its text through the shared message
// window, or runs a window command.
#pragma once

#include "engine/event.h"

namespace sorivane::events {

class Message;

class MessageHandle final : public engine::Event {
public:
    explicit MessageHandle(Message* shared) : shared_(shared) {}

    int Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;

private:
    Message* shared_;
};

}  // namespace sorivane::events
