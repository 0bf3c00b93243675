#include "engine/sequence.h"

#include <algorithm>

#include "engine/controls.h"
#include "engine/engine_state.h"
#include "engine/event_kind.h"
#include "engine/layers.h"
#include "engine/look_ahead.h"
#include "engine/mouse.h"
#include "engine/project.h"
#include "engine/quiet_frame.h"
#include "engine/runner.h"
#include "engine/scoped_flag.h"

namespace sorivane::engine {

namespace {

// Branch and loop blocks of the sequence still open when it runs past its
// end: its next pass starts with none of them and with the flow running,
// instead of matching its labels against results of the pass before.
void DropOpenBlocks(const Sequence& sequence) {
    if (sequence.Events().empty()) return;
    const std::string& chapter = sequence.Events().front()->ChapterName();
    auto& stack = State().EventStack;
    const std::size_t dropped = std::erase_if(stack, [&](const IEvent* element) {
        return (element->Kind() == kind::kBranch || element->Kind() == kind::kControl) &&
               element->ChapterName() == chapter && element->SequenceName() == sequence.name;
    });
    if (dropped > 0) State().FlowActive = true;
}

}  // namespace

Sequence::Sequence(std::string name_, std::string secondName_, std::vector<std::string> headerLines_)
    : name(std::move(name_)), secondName(std::move(secondName_)), headerLines(std::move(headerLines_)) {}

void Sequence::AddEvent(std::unique_ptr<IEvent> event) {
    MakeWaitingEvents();
    if (events_.empty()) event->Begin(false);
    events_.push_back(std::move(event));
}

void Sequence::AddWaitingRecords(std::unique_ptr<WaitingRecords> records) {
    MakeWaitingEvents();
    waiting_ = std::move(records);
}

void Sequence::MakeWaitingEvents() const {
    if (waiting_ == nullptr) return;
    // Taken first: an event made here that looks at its own sequence finds
    // nothing waiting.
    const std::unique_ptr<WaitingRecords> records = std::move(waiting_);
    records->AppendEvents(&events_);
}

std::vector<std::unique_ptr<IEvent>>& Sequence::Events() {
    MakeWaitingEvents();
    return events_;
}

const std::vector<std::unique_ptr<IEvent>>& Sequence::Events() const {
    MakeWaitingEvents();
    return events_;
}

IEvent* Sequence::CurrentEvent() {
    const std::vector<std::unique_ptr<IEvent>>& events = Events();
    if (ScCounter < 0 || ScCounter >= static_cast<int>(events.size())) return nullptr;
    return events[ScCounter].get();
}

void Sequence::ClearResident() {
    resident.clear();
    ++residentEpoch_;
}

void Sequence::RemoveResident(IEvent* event) {
    auto found = std::find(resident.begin(), resident.end(), event);
    if (found == resident.end()) return;
    resident.erase(found);
    ++residentEpoch_;
}

void Sequence::ReplaceResident(const std::list<IEvent*>& list) {
    if (&list == &resident) return;
    resident = list;
    ++residentEpoch_;
}

void Sequence::AppendResidentOnce(IEvent* event) {
    resident.push_back(event);
    const std::size_t before = resident.size();
    resident.unique();
    if (resident.size() != before) ++residentEpoch_;
}

bool Sequence::IsResidentListed(const IEvent* event) const {
    return std::find(resident.begin(), resident.end(), event) != resident.end();
}

IEvent* Sequence::MouseOwnerOnTop() {
    for (auto it = resident.rbegin(); it != resident.rend(); ++it) {
        if ((*it)->OwnsMouse()) return *it;
    }
    IEvent* current = CurrentEvent();
    if (current != nullptr && current->IsActive() && !current->IsResident() && current->OwnsMouse()) {
        return current;
    }
    return nullptr;
}

ActionCode Sequence::Update(SequenceSet& set, Project& project) {
    EngineState& state = State();
    const std::string name0 = set.currentSequence;
    const std::string chapter0 = project.CurrentChapterName();
    const bool skipping = Skipping();
    IEvent* owner = nullptr;
    ++state.FramesRun;
    StartQuietTally();

    // Input: the newest resident event first, then the current event. A
    // screen over the scene (an open backlog) comes before them all and
    // keeps the mouse even when it does nothing with it, so that the
    // choices beneath neither light up nor take its closing click.
    IEvent* onTop = skipping ? nullptr : MouseOwnerOnTop();
    if (onTop != nullptr) {
        onTop->HandleInput(&owner, project, set, *this);
        if (owner == nullptr) owner = onTop;
    }
    if (!skipping) {
        const unsigned epoch = residentEpoch_;
        for (auto it = resident.rbegin(); it != resident.rend(); ++it) {
            if (*it == onTop) continue;
            (*it)->HandleInput(&owner, project, set, *this);
            // A button jumped or imported a jump and emptied or replaced the
            // list: the entries still to come may be gone.
            if (epoch != residentEpoch_) break;
        }
    }

    ActionCode result = kStay;
    if (IEvent* current = CurrentEvent()) {
        if (!current->IsActive()) {
            result = kNext;  // passed over: one inactive event per frame
        } else if (current->IsResident()) {
            resident.push_back(current);
            result = kNext;
        } else {
            if (!skipping && current != onTop) current->HandleInput(&owner, project, set, *this);
            CountEventRun();
            result = current->Run(project, set, *this);
        }
        if (result == kNext || result == kBack) CountMove();
    }

    // Resident pass, oldest first; an event appended above runs in it too.
    // A jump ends it, into another chapter too: the later entries belong to
    // a sequence no longer shown, and pictures they begin would take layers
    // of the one that is (a title button's idle picture on the option screen).
    {
        ScopedFlag residentPass(state.ResidentPass);
        for (auto it = resident.begin(); it != resident.end();) {
            if (set.currentSequence != name0 || project.CurrentChapterName() != chapter0) break;
            IEvent* event = *it;
            const unsigned epoch = residentEpoch_;
            CountEventRun();
            const ActionCode code = event->Run(project, set, *this);
            if (code == kStopFrame) return kStopFrame;
            // The event jumped or looped and emptied the list under us.
            if (epoch != residentEpoch_) break;
            if (code == kNext || code == kBack) {
                it = resident.erase(it);
                continue;
            }
            Apply(code, set, event);
            if (code == kStopResidents) break;
            ++it;
        }
    }

    if (skipping) {
        const Mouse* mouse = Mouse::Instance();
        if (mouse != nullptr && mouse->leftCount == 1) state.SkipMode = false;
    }

    if (Sequence* shown = project.CurrentSequence()) {
        DrawLayers(shown->layers);
        StartSound(shown->sound);
    }
    return result;
}

void Sequence::BeginCurrentIfActive() {
    IEvent* current = CurrentEvent();
    if (current == nullptr || !current->IsActive()) return;
    LookAhead(*this);
    current->Begin(false);
}

void Sequence::Next() {
    if (Events().empty()) {
        ScCounter = 0;
        return;
    }
    ScCounter += 1;
    if (ScCounter >= static_cast<int>(events_.size())) {
        // The sequence loops: event 0 is begun before and after the clean-up.
        ScCounter = 0;
        DropOpenBlocks(*this);
        BeginCurrentIfActive();
        StopAllBgm(sound);
        ClearLayers(layers);
    }
    BeginCurrentIfActive();
}

void Sequence::Back() {
    ScCounter = std::max(ScCounter - 1, 0);
    BeginCurrentIfActive();
}

void Sequence::SetCounter(int counter) {
    if (counter == 0) ClearResident();
    ScCounter = counter;
}

}  // namespace sorivane::engine
