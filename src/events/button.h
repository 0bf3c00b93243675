// A button that keeps working while the script goes on. Its look and its
// action come from a definition: a sequence of chapter "ボタン" whose events,
// by position, are the base picture (0, also the click area), the appear
// effect (1), the idle effect (2), the hover effects (3, 5), the press
// effects (4, 6), the actions (7, 8) and the exit effect (9). The button
// becomes resident and drives those events as a small state machine. A
// record with "DELETEBUTTON" instead removes the newest running button.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/event.h"
#include "flow/import.h"

namespace sorivane::events {

class Button final : public engine::Event {
public:
    // The states a button passes through.
    enum State : int {
        kStart = 0,
        kAppearing = 1,
        kIdle = 2,
        kHovered = 3,
        kPressed = 4,
        kActing = 7,
        kLeaving = 9,
        kAfterAction = 10,
    };

    // game: whose button chapter holds the definitions.
    explicit Button(engine::Game* game) : Event(game) {}

    // Loads the definition (again) and begins all its events; called by the
    // runner when the record is reached, by the restore of a saved game and
    // by the button itself after each action. A "DELETEBUTTON" record stays
    // a plain current event.
    void Begin(bool restoring) override;
    // One frame of the state machine and of the definition events it
    // started: kStay while the button lives, kNext when it has left (or, for
    // a "DELETEBUTTON" record, at once), kStopFrame passed on from an event
    // it runs.
    engine::ActionCode Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    // Hover, press and wheel through the base picture; while the action runs
    // the action gets the mouse (unless it is a wait). Always kNoInput.
    engine::InputReport HandleInput(engine::IEvent** taken, engine::Project& project, engine::SequenceSet& set,
                                    engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kButton; }
    // While its action runs and that action owns the mouse (a backlog
    // screen opened by a log button).
    bool OwnsMouse() const override;

    int CurrentState() const { return state_; }
    // The base picture's click area while the button can be pressed (idle
    // or hovered); null otherwise. The keyboard focus moves over these.
    const engine::HitRect* PressArea() const;
    bool Latched() const { return latched_; }
    bool IsSystem() const { return system_; }
    bool TakesWheel() const { return middle_; }
    // Started definition events that have not finished, in start order.
    const std::vector<engine::IEvent*>& Running() const { return running_; }

private:
    bool IsDelete() const;
    // The definition event of that role, or null when the definition lacks it.
    engine::IEvent* Role(int index) const;
    void Start(int index, bool restoring = true);
    void LoadDefinition();
    void HandleBaseInput(engine::IEvent** taken, engine::Project& project, engine::SequenceSet& set,
                         engine::Sequence& sequence);
    // Whether the base picture owns this frame's input when Run asks.
    bool BaseOwnsInput() const;
    // Runs the started events; kStopFrame when one stopped the frame, else
    // kStay.
    engine::ActionCode RunStarted(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence);
    // Removes the newest button of the sequence that is not leaving.
    static void RemoveNewest(engine::Sequence& sequence);

    flow::EventList* events_ = nullptr;
    std::vector<engine::IEvent*> running_;
    int state_ = kStart;
    bool latched_ = false;
    bool system_ = false;
    bool middle_ = false;
    // The frame's input owner as HandleInput was handed it, and the frame
    // it belongs to. Run reads the owner as it stands then, after every
    // event asked later in the frame (a running move, a wait) has had its
    // turn; a frame without input (auto-skip) never sees an earlier one's.
    engine::IEvent** taken_ = nullptr;
    std::uint64_t takenInFrame_ = 0;
    // A definition that (through other buttons) reaches this very button is
    // passed over instead of recursing without end.
    bool beginning_ = false;
    bool inFrame_ = false;
    mutable bool askingMouse_ = false;
};

}  // namespace sorivane::events
