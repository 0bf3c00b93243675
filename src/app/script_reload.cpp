/*
 * Reads the scripts into a second project, notes where the running game stands as chapter,
 * sequence and index, swaps the projects, and finds the events again by those places. Pointers to
 * old events have to become places before the swap, since the new sequence must hold none of them.
 * Each refusal returns before the swap, leaving system.project in place.
 */
#include "app/script_reload.h"

#include <vector>

#include "app/system.h"
#include "engine/engine_state.h"
#include "engine/event.h"
#include "engine/event_kind.h"
#include "engine/look_ahead.h"
#include "engine/project.h"
#include "engine/quiet_frame.h"
#include "platform/sjis.h"
#include "project/load.h"
#include "vars/condition.h"

namespace sorivane::app {

namespace {

// An event by where the loader put it.
struct Place {
    std::string chapter;
    std::string sequence;
    int index = 0;
    int result = 4;  // for a stack entry: what its "Result" says (4: none)
};

Place PlaceOf(const engine::IEvent& event) { return {event.ChapterName(), event.SequenceName(), event.Index()}; }

// Null when the chapter, the sequence or the index no longer exists. A place matches by position
// alone: after one event is inserted at the front, index 5 finds what used to be at index 4.
engine::IEvent* EventAt(engine::Project& project, const Place& place) {
    engine::Chapter* chapter = project.FindChapter(place.chapter);
    engine::Sequence* sequence = chapter ? chapter->sequences.FindSequence(place.sequence) : nullptr;
    if (!sequence || place.index < 0 || place.index >= static_cast<int>(sequence->Events().size())) return nullptr;
    return sequence->Events()[static_cast<std::size_t>(place.index)].get();
}

// The code is the text's position in kResultTexts, 0 to 3; a text that matches none gives 4, the
// value Place uses for no result.
int ResultCode(const std::string& text) {
    for (int code = 0; code < 4; ++code) {
        if (text == engine::kResultTexts[code]) return code;
    }
    return 4;
}

}  // namespace

std::string ReloadScripts(System& system, std::unique_ptr<engine::Project>* retired) {
    engine::Project fresh;
    project::Load load(&system.img, &system.cg, &system.bg, &system.bgm, &system.se, &fresh, &system,
                       system.message.get());
    if (!load.ReadProject()) return load.Error();

    engine::Sequence* old = system.project.CurrentSequence();
    if (old == nullptr) return "the game shows no sequence to start again";
    const std::string chapter = system.project.CurrentChapterName();
    const std::string sequenceName = old->name;
    engine::Chapter* newChapter = fresh.FindChapter(chapter);
    // target points into fresh and is still used after fresh has been moved into system.project,
    // so moving a Project must leave its sequences at their addresses.
    engine::Sequence* target = newChapter ? newChapter->sequences.FindSequence(sequenceName) : nullptr;
    if (target == nullptr) {
        return "the scripts no longer hold sequence " + platform::SjisToUtf8(sequenceName) + " of chapter " +
               platform::SjisToUtf8(chapter);
    }

    // What refers to the old scripts' events, by place.
    std::vector<Place> buttons;
    for (engine::IEvent* event : old->resident) {
        if ((event->Kind() & engine::kind::kButton) != 0) buttons.push_back(PlaceOf(*event));
    }
    std::vector<Place> stack;  // oldest first
    engine::EngineState& state = engine::State();
    // The front of the stack is the newest entry, so walking it backwards lists the blocks in the
    // order they were opened, which is the order they are begun again below.
    for (auto it = state.EventStack.rbegin(); it != state.EventStack.rend(); ++it) {
        Place place = PlaceOf(**it);
        place.result = ResultCode(vars::BlockResult(**it));
        stack.push_back(place);
    }
    std::map<int, Place> owners;
    for (const auto& [key, event] : old->layerOwners) owners[key] = PlaceOf(*event);

    // The screen and the music go over as they are.
    target->layers = std::move(old->layers);
    target->sound = old->sound;
    // Keeps the position only if the new sequence reaches that far: counter 12 stays 12 with 13
    // events, but becomes 0 with 10.
    const int counter = old->ScCounter < static_cast<int>(target->Events().size()) ? old->ScCounter : 0;
    // The entries point at events of the project about to be retired; their places and results are
    // already in the local list.
    state.EventStack.clear();
    *retired = std::make_unique<engine::Project>(std::move(system.project));
    engine::ForgetQuietFrame();
    system.project = std::move(fresh);

    system.project.SelectChapter(chapter);
    system.project.ChapterSequences(chapter).SelectSequence(sequenceName);
    // Set after the selection, so that this position holds whatever selecting a sequence does to
    // the counter.
    target->ScCounter = counter;
    for (const auto& [key, place] : owners) {
        if (engine::IEvent* owner = EventAt(system.project, place)) target->layerOwners[key] = owner;
    }
    for (const Place& place : buttons) {
        engine::IEvent* button = EventAt(system.project, place);
        // An edited script may have another kind of event at this place, and that must not be
        // listed as a button.
        if (button == nullptr || (button->Kind() & engine::kind::kButton) == 0) continue;
        button->Begin(true);
        target->resident.push_back(button);
    }
    for (const Place& place : stack) {
        engine::IEvent* block = EventAt(system.project, place);
        if (block == nullptr) continue;
        block->Begin(false);
        block->PushResult(place.result);
    }
    // Begun last, once the counter, layer owners, buttons and open blocks are back. There may be
    // no current event, as in a sequence that is now empty.
    if (engine::IEvent* current = target->CurrentEvent()) current->Begin(false);
    engine::LookAhead(*target);
    return {};
}

}  // namespace sorivane::app
