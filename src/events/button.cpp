/*
 * Runs an on-screen button as a state machine over the events of its definition, each addressed by
 * a fixed role index. HandleInput comes first in a frame: it lets the base picture claim the mouse
 * and turns the answer into a state. Run then starts the roles that state calls for and drives the
 * running events. The claim is shared through the caller's taken pointer, which is trusted only
 * within the frame that recorded it. After its action the button resets itself to hovered; a
 * delete event instead makes the newest button play its exit and leave.
 */
#include "events/button.h"

#include <algorithm>
#include <string>

#include "engine/engine_state.h"
#include "engine/game.h"
#include "engine/mouse.h"
#include "engine/project.h"
#include "engine/quiet_frame.h"
#include "engine/runner.h"
#include "engine/scoped_flag.h"
#include "engine/sequence.h"
#include "engine/texts.h"

namespace sorivane::events {

namespace {

// The roles of the definition's events, by index.
constexpr int kBase = 0;
constexpr int kAppear = 1;
constexpr int kIdleEffect = 2;
constexpr int kHover = 3;
constexpr int kPress = 4;
constexpr int kSecondHover = 5;
constexpr int kSecondPress = 6;
constexpr int kAction = 7;
constexpr int kSecondAction = 8;
constexpr int kExit = 9;

const std::string kDelete = "DELETEBUTTON";

using Raised = engine::ScopedFlag;

}  // namespace

bool Button::IsDelete() const { return HasParam(kDelete); }

// Null when no definition is loaded or it has fewer events than the index asks for, so callers
// treat every role as optional.
engine::IEvent* Button::Role(int index) const {
    if (events_ == nullptr || index < 0 || index >= static_cast<int>(events_->size())) return nullptr;
    return (*events_)[index].get();
}

void Button::Start(int index, bool restoring) {
    engine::IEvent* event = Role(index);
    // A role the definition does not have: nothing starts.
    if (event == nullptr) return;
    running_.push_back(event);
    event->Begin(restoring);
}

void Button::LoadDefinition() {
    events_ = nullptr;
    engine::Game* game = LoadedGame();
    if (game == nullptr || !HasParam("SequenceName")) return;
    flow::Import definition(game, engine::texts::kButtonChapter, GetParam("SequenceName"));
    definition.Begin(true);
    events_ = definition.Events(game->project);
    if (events_ == nullptr) return;
    // All roles are begun here, before any is started; Run relies on this when it puts the hover
    // effect back without a Begin.
    for (const auto& event : *events_) event->Begin(true);
}

void Button::Begin(bool restoring) {
    // Beginning the definition's events can lead back to this button; the flag ends that
    // recursion.
    if (beginning_) return;
    Raised beginning(beginning_);
    Event::Begin(restoring);
    events_ = nullptr;
    running_.clear();
    state_ = kStart;
    latched_ = false;
    taken_ = nullptr;
    system_ = ParamIs("Type", "SYSTEM");
    middle_ = ParamIs("InputMiddle", "TRUE");
    // A delete event needs no definition and is not made resident: its single Run does the work.
    if (IsDelete()) return;
    LoadDefinition();
    SetResident(true);
}

void Button::HandleBaseInput(engine::IEvent** taken, engine::Project& project, engine::SequenceSet& set,
                             engine::Sequence& sequence) {
    engine::IEvent* base = Role(kBase);
    if (base == nullptr) return;
    const engine::InputReport reported = base->HandleInput(taken, project, set, sequence);
    if (reported == engine::kLeftPress) {
        // A press counts only once the hover effects have started.
        if (latched_) state_ = kPressed;
        return;
    }
    if (reported == engine::kRightPress) return;
    // Decided anew at each call: the button is hovered only while the base picture reports the
    // pointer over it.
    state_ = reported == engine::kPointerOver ? kHovered : kIdle;
    engine::Mouse* mouse = engine::Mouse::Instance();
    if (middle_ && mouse != nullptr && mouse->wheel != 0) {
        // A wheel turn counts as a press without a hover before it. Run asks for both the latch
        // and the base's claim in kPressed, so both are set here.
        latched_ = true;
        state_ = kPressed;
        mouse->wheel = 0;  // consumed: no other button sees this turn
        *taken = base;
    }
}

const engine::HitRect* Button::PressArea() const {
    // In the other states a press would not start the action, so no area is offered.
    if (state_ != kIdle && state_ != kHovered) return nullptr;
    const auto* base = dynamic_cast<const engine::Event*>(Role(kBase));
    if (base == nullptr || base->HitRects().empty()) return nullptr;
    return &base->HitRects().front();
}

bool Button::OwnsMouse() const {
    // The action may ask this button in turn; the flag answers false then instead of recursing.
    if (state_ != kAfterAction || askingMouse_) return false;
    Raised asking(askingMouse_);
    const engine::IEvent* action = Role(kAction);
    return action != nullptr && std::find(running_.begin(), running_.end(), action) != running_.end() &&
           action->OwnsMouse();
}

bool Button::BaseOwnsInput() const {
    // The frame number is compared before the pointer is followed, since a pointer kept from an
    // earlier frame may no longer be valid.
    return taken_ != nullptr && takenInFrame_ == engine::State().FramesRun && *taken_ != nullptr &&
           *taken_ == Role(kBase);
}

engine::InputReport Button::HandleInput(engine::IEvent** taken, engine::Project& project, engine::SequenceSet& set,
                                        engine::Sequence& sequence) {
    taken_ = taken;
    takenInFrame_ = engine::State().FramesRun;
    if (IsDelete()) return engine::kNoInput;
    const bool mayTake = taken != nullptr && *taken == nullptr && Role(kBase) != nullptr;
    if (!mayTake) {
        // Something else has the mouse, so a hover ends. latched_ stays set until Run finds the
        // effects over in kIdle.
        if (state_ == kIdle || state_ == kHovered) state_ = kIdle;
        return engine::kNoInput;
    }
    if (state_ == kIdle || state_ == kHovered) {
        HandleBaseInput(taken, project, set, sequence);
    } else if (state_ == kAfterAction) {
        // While the action runs it gets the mouse (a backlog screen scrolls
        // and closes), unless it is a wait: then the base picture keeps it.
        engine::IEvent* action = Role(kAction);
        if (action != nullptr && (action->Kind() & engine::kind::kWait) == 0) {
            action->HandleInput(taken, project, set, sequence);
        } else {
            Role(kBase)->HandleInput(taken, project, set, sequence);
        }
    } else {
        // The report is ignored here, but the base must still claim the mouse: a press gets no
        // further in Run without that claim.
        Role(kBase)->HandleInput(taken, project, set, sequence);
    }
    return engine::kNoInput;
}

void Button::RemoveNewest(engine::Sequence& sequence) {
    for (auto it = sequence.resident.rbegin(); it != sequence.resident.rend(); ++it) {
        if (((*it)->Kind() & engine::kind::kButton) == 0) continue;
        // Only a button itself can leave; anything else that reports the
        // button bit is passed over.
        auto* button = dynamic_cast<Button*>(*it);
        // Buttons already leaving are skipped, so two delete events in a row remove two buttons,
        // newest first.
        if (button == nullptr || button->state_ == kLeaving) continue;
        button->state_ = kLeaving;
        button->Start(kExit);
        return;
    }
}

engine::ActionCode Button::RunStarted(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) {
    // A copy, because an event may change the current sequence during the loop; the rest of the
    // list is then left alone.
    const std::string name0 = set.currentSequence;
    for (std::size_t i = 0; i < running_.size();) {
        if (set.currentSequence != name0) break;
        engine::IEvent* event = running_[i];
        engine::CountEventRun();
        const engine::ActionCode code = event->Run(project, set, sequence);
        if (code == engine::kStopFrame) return engine::kStopFrame;
        // A jump inside the event may have rebuilt this button.
        if (i >= running_.size() || running_[i] != event) break;
        if (code == engine::kNext || code == engine::kBack) {
            // i stays as it is: the next event has moved into this place. kBack ends an event here
            // just as kNext does.
            running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        engine::Apply(code, set, event);
        ++i;
    }
    return engine::kStay;
}

engine::ActionCode Button::Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) {
    if (IsDelete()) {
        RemoveNewest(sequence);
        return engine::kNext;
    }
    // Reached again through its own definition: it is already running.
    if (inFrame_) return engine::kStay;
    Raised inFrame(inFrame_);
    // Read before taken_ is cleared, so one claim serves one Run at most.
    const bool baseOwns = BaseOwnsInput();
    taken_ = nullptr;

    switch (state_) {
        case kStart:
            // Begun before the button chapter was loaded (the first event of
            // a sequence is begun as it is loaded): look again now.
            if (events_ == nullptr) LoadDefinition();
            if (running_.empty()) {
                Start(kBase);
                Start(kAppear);
                state_ = kAppearing;
            }
            break;
        case kAppearing:
            // Both the base and the appear effect must have finished before the button answers the
            // pointer.
            if (running_.empty()) state_ = kIdle;
            break;
        case kIdle:
            // Each time the list runs empty the idle effect starts again, so it repeats; after a
            // hover it waits for the hover effects to end.
            if (running_.empty()) {
                Start(kIdleEffect);
                latched_ = false;
            }
            break;
        case kHovered:
            // The latch starts the hover effects once per hover, not at every frame the pointer
            // rests here.
            if (!latched_ && baseOwns) {
                Start(kHover);
                Start(kSecondHover);
                latched_ = true;
            }
            break;
        case kPressed:
            if (latched_ && baseOwns) {
                state_ = kActing;
                Start(kPress);
                Start(kSecondPress);
            }
            break;
        case kActing:
            // One Run after the press effects started, whether or not they have finished; they may
            // play on beside the action.
            state_ = kAfterAction;
            Start(kAction);
            Start(kSecondAction, false);
            break;
        default:
            break;
    }

    // After the switch, so events started above already run in this frame.
    if (RunStarted(project, set, sequence) == engine::kStopFrame) return engine::kStopFrame;

    if (state_ == kAfterAction && running_.empty()) {
        // Empties the list, reloads the definition and sets kStart, which is overwritten below so
        // that the base and appear effects do not play again.
        Begin(true);
        // The hover effect plays again, as the pointer is still on the button.
        if (engine::IEvent* hover = Role(kHover)) running_.push_back(hover);
        state_ = kHovered;
        // Set as if the hover had started in the usual way: the next press counts at once and
        // kHovered starts no second copy.
        latched_ = true;
    } else if (state_ == kLeaving && running_.empty()) {
        // Leaves only when the list is empty, so effects still running beside the exit finish
        // first.
        return engine::kNext;
    }
    return engine::kStay;
}

}  // namespace sorivane::events
