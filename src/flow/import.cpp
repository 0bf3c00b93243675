#include "flow/import.h"

#include "engine/engine_state.h"
#include "engine/game.h"
#include "engine/project.h"
#include "engine/quiet_frame.h"
#include "engine/runner.h"
#include "engine/scoped_flag.h"

namespace sorivane::flow {

namespace {

using Raised = engine::ScopedFlag;

}  // namespace

Import::Import(engine::Game* game, const std::string& chapter, const std::string& sequence) : Event(game) {
    SetSource("ChapterName:" + chapter + "\nSequenceName:" + sequence + "\n");
}

bool Import::NamesImport() const { return HasParam("ChapterName") && HasParam("SequenceName"); }

engine::Sequence* Import::Imported(engine::Project& project) const {
    if (!NamesImport()) return nullptr;
    engine::Chapter* chapter = project.FindChapter(GetParam("ChapterName"));
    return chapter == nullptr ? nullptr : chapter->sequences.FindSequence(GetParam("SequenceName"));
}

engine::IEvent* Import::InnerEvent() const {
    if (events_ == nullptr || innerIndex_ < 0 || innerIndex_ >= static_cast<int>(events_->size())) {
        return nullptr;
    }
    return (*events_)[innerIndex_].get();
}

void Import::Begin(bool restoring) {
    // Reached again through its own imported events: it is already going.
    if (beginning_ || running_) return;
    Raised beginning(beginning_);
    Event::Begin(restoring);
    events_ = nullptr;
    innerIndex_ = 0;
    innerFlow_ = true;
    firstBegun_ = false;
    if (engine::Game* game = LoadedGame()) {
        engine::Sequence* imported = Imported(game->project);
        if (imported != nullptr && !imported->Events().empty()) {
            events_ = &imported->Events();
            imported->Events().front()->Begin(true);
            firstBegun_ = true;
        }
    }
}

int Import::Kind() const {
    if (!NamesImport() || askingKind_) return engine::kind::kImport;
    Raised asking(askingKind_);
    const engine::IEvent* inner = InnerEvent();
    return engine::kind::kImport | (inner == nullptr ? 0 : inner->Kind());
}

engine::InputReport Import::HandleInput(engine::IEvent** taken, engine::Project& project, engine::SequenceSet& set,
                                        engine::Sequence& sequence) {
    if (taken == nullptr || *taken != nullptr || inputting_) return engine::kNoInput;
    Raised inputting(inputting_);
    if (events_ == nullptr) Events(project);
    if (engine::IEvent* inner = InnerEvent()) inner->HandleInput(taken, project, set, sequence);
    return engine::kNoInput;
}

bool Import::OwnsMouse() const {
    if (askingMouse_) return false;
    Raised asking(askingMouse_);
    const engine::IEvent* inner = InnerEvent();
    return inner != nullptr && inner->OwnsMouse();
}

EventList* Import::Events(engine::Project& project) {
    if (!HasParam("SequenceName")) return events_;
    engine::Sequence* imported = Imported(project);
    events_ = imported == nullptr ? nullptr : &imported->Events();
    return events_;
}

engine::ActionCode Import::Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& outer) {
    if (!NamesImport()) {
        engine::StayQuiet();  // holds the script for ever
        return engine::kStay;
    }
    // Met among its own imported events: passed over like a finished event.
    if (running_) return engine::kNext;
    engine::Sequence* imported = Imported(project);
    if (imported == nullptr || imported->Events().empty()) return engine::kNext;
    Raised running(running_);
    // Its own part only hands the frame on: the events it runs, and its
    // cursor moving, decide whether the frame is quiet.
    engine::StayQuiet();
    events_ = &imported->Events();
    const int count = static_cast<int>(events_->size());
    engine::EngineState& state = engine::State();
    const bool outerFlow = state.FlowActive;
    if (!firstBegun_) {
        // Begin found no game to look the events up in.
        firstBegun_ = true;
        if (innerIndex_ == 0) events_->front()->Begin(true);
    }

    for (;;) {
        if (innerIndex_ < 0 || innerIndex_ >= count) return engine::kNext;
        engine::IEvent* event = (*events_)[innerIndex_].get();
        const int indexBefore = innerIndex_;
        state.FlowActive = innerFlow_;
        engine::ActionCode code = engine::kNext;
        if (!event->IsActive()) {
            code = engine::kNext;
        } else if (event->IsResident()) {
            outer.AppendResidentOnce(event);
        } else {
            // An Import in here reports the kind of the event it runs, a block
            // among them; it makes its own sequence current for those itself.
            const int kind = event->Kind();
            const bool block = (kind & engine::kind::kImport) == 0 &&
                               (kind & (engine::kind::kControl | engine::kind::kBranch)) != 0;
            engine::CountEventRun();
            code = block ? RunAsCurrent(*event, project, set, outer, *imported) : event->Run(project, set, outer);
            innerFlow_ = state.FlowActive;
            if (code == engine::kStopFrame) {
                // The outer flow is the outer flow also in a stopped frame.
                state.FlowActive = outerFlow;
                return engine::kStopFrame;
            }
        }
        const bool innerRunning = state.FlowActive;
        state.FlowActive = outerFlow;

        const bool finished = code == engine::kNext || code == engine::kBack;
        if (finished || innerIndex_ != indexBefore) engine::CountMove();
        if (finished) {
            ++innerIndex_;
            if (innerIndex_ >= count) return code;
            event = (*events_)[innerIndex_].get();
            state.FlowActive = innerFlow_;
            if (event->IsActive()) event->Begin(true);
            state.FlowActive = outerFlow;
        } else {
            engine::Apply(code, set, event);
        }
        if (innerRunning && !event->IsResident()) return engine::kStay;
        // An event that neither finished nor moved the index would only run
        // again in this same frame, for ever: it waits for the next frame.
        if (!finished && innerIndex_ == indexBefore) return engine::kStay;
    }
}

engine::ActionCode Import::RunAsCurrent(engine::IEvent& event, engine::Project& project, engine::SequenceSet& set,
                                        engine::Sequence& outer, engine::Sequence& imported) {
    const std::string outerChapter = project.CurrentChapterName();
    const std::string outerName = set.currentSequence;
    const int outerCounter = outer.ScCounter;
    const std::string& chapter = GetParam("ChapterName");
    engine::SequenceSet& importedSet = project.ChapterSequences(chapter);
    const std::string importedSetName = importedSet.currentSequence;
    const int importedCounter = imported.ScCounter;

    project.SelectChapter(chapter);
    importedSet.SelectSequence(GetParam("SequenceName"));
    // The counters are set, not SetCounter'd: a block at index 0 must not
    // empty a resident list, least of all the outer one with the buttons
    // this very block may have added.
    imported.ScCounter = innerIndex_;
    const engine::ActionCode code = event.Run(project, importedSet, imported);
    // A loop closer moved the imported cursor back to its opener.
    if (imported.ScCounter != innerIndex_) innerIndex_ = imported.ScCounter;

    imported.ScCounter = importedCounter;
    importedSet.currentSequence = importedSetName;
    project.SelectChapter(outerChapter);
    set.SelectSequence(outerName);
    outer.ScCounter = outerCounter;
    return code;
}

}  // namespace sorivane::flow
