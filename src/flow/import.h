// Runs the events of another sequence in place: while this event is current
// it steps through the imported events with an index and a flow flag of its
// own, and lets its sequence go on once it has passed the last of them. The
// imported events draw into, play for and add resident events to the
// sequence that holds the Import. Buttons and the restore of a saved game
// make one from two names to reach a sequence's events.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"

namespace sorivane::flow {

using EventList = std::vector<std::unique_ptr<engine::IEvent>>;

class Import final : public engine::Event {
public:
    // game: whose chapters hold the imported sequence.
    explicit Import(engine::Game* game) : Event(game) {}
    // An Import of sequence `sequence` in chapter `chapter`; Begin parses the
    // two names.
    Import(engine::Game* game, const std::string& chapter, const std::string& sequence);

    // Starts at the first imported event and with the flow running.
    void Begin(bool restoring) override;
    // kStay while imported events remain, the last one's kNext or kBack when
    // it finished; kNext at once when the imported sequence does not exist or
    // has no events; kStopFrame passed on from an imported event.
    engine::ActionCode Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    // 0x400 with the kind of the imported event that is current.
    int Kind() const override;
    // Hands the mouse to the imported event that is current.
    engine::InputReport HandleInput(engine::IEvent** taken, engine::Project& project, engine::SequenceSet& set,
                                    engine::Sequence& sequence) override;
    // Whether the imported event that is current owns the mouse.
    bool OwnsMouse() const override;

    // The imported sequence's events (remembered), or the remembered list
    // when SequenceName is missing; null when there is none. Called by
    // buttons and the restore after Begin.
    EventList* Events(engine::Project& project);

    int InnerIndex() const { return innerIndex_; }
    bool InnerFlow() const { return innerFlow_; }

private:
    bool NamesImport() const;
    engine::Sequence* Imported(engine::Project& project) const;
    // The imported event that is current, or null.
    engine::IEvent* InnerEvent() const;
    // A Branch or Control runs with the imported sequence current.
    engine::ActionCode RunAsCurrent(engine::IEvent& event, engine::Project& project, engine::SequenceSet& set,
                                    engine::Sequence& outer, engine::Sequence& imported);

    int innerIndex_ = 0;
    bool innerFlow_ = true;
    EventList* events_ = nullptr;
    // Whether Begin already began the first imported event.
    bool firstBegun_ = false;
    // Set while this Import works: an Import that reaches itself through its
    // own imported events (directly or round a chain) passes itself over
    // instead of recursing without end.
    bool running_ = false;
    bool beginning_ = false;
    bool inputting_ = false;
    mutable bool askingKind_ = false;
    mutable bool askingMouse_ = false;
};

}  // namespace sorivane::flow
