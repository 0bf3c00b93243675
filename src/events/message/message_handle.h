// A message record of a sequence: shows its text through the shared message
// window, or runs a window command.
#pragma once

#include "engine/event.h"

namespace sorivane::events {

class Message;

class MessageHandle final : public engine::Event {
public:
    // shared: the System's one Message (null only without a System; the
    // record then shows nothing and finishes).
    explicit MessageHandle(Message* shared) : shared_(shared) {}

    // Parses its own parameters and hands its text to the shared message.
    void Begin(bool restoring) override;
    // The shared message takes the click.
    engine::InputReport HandleInput(engine::IEvent** taken, engine::Project& project, engine::SequenceSet& set,
                                    engine::Sequence& sequence) override;
    // A window command finishes at once; a text runs until it is clicked on.
    engine::ActionCode Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;

private:
    Message* shared_;
};

}  // namespace sorivane::events
