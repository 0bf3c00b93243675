#include "flow/move.h"

#include <algorithm>
#include <vector>

#include "engine/engine_state.h"
#include "engine/layers.h"
#include "engine/project.h"
#include "engine/runner.h"
#include "media/debug.h"

namespace sorivane::flow {

namespace {

// The sequence named by chapter and sequence, or null.
engine::Sequence* FindPlace(engine::Project& project, const std::string& chapter,
                            const std::string& sequence) {
    engine::Chapter* found = project.FindChapter(chapter);
    return found == nullptr ? nullptr : found->sequences.FindSequence(sequence);
}

void SelectPlace(engine::Project& project, const std::string& chapter, const std::string& sequence) {
    project.SelectChapter(chapter);
    project.ChapterSequences(chapter).SelectSequence(sequence);
}

// What the player sees and what runs beside the script moves from `from` to
// `to`; `from` is left with no visible layer, owner or resident event.
void CarryDisplay(engine::Sequence& from, engine::Sequence& to) {
    std::vector<engine::Layer> visible;
    engine::CollectLayers(from.layers, visible);
    engine::ClearLayers(to.layers);
    for (const engine::Layer& layer : visible) engine::PutLayer(to.layers, layer);
    engine::ClearLayers(from.layers);
    to.layerOwners = from.layerOwners;
    from.layerOwners.clear();
    to.ReplaceResident(from.resident);
    from.ClearResident();
}

// The newest calling Move on the stack, or null.
engine::IEvent* NewestCall() {
    for (engine::IEvent* entry : engine::State().EventStack) {
        if ((entry->Kind() & engine::kind::kMove) != 0) return entry;
    }
    return nullptr;
}

void RemoveEntry(const engine::IEvent* entry) {
    auto& stack = engine::State().EventStack;
    const auto found = std::find(stack.begin(), stack.end(), entry);
    if (found != stack.end()) stack.erase(found);
}

}  // namespace

engine::ActionCode Move::Run(engine::Project& project, engine::SequenceSet&, engine::Sequence& sequence) {
    if (!engine::State().FlowActive) return engine::kNext;
    if (HasParam("ToChapterName") && HasParam("ToSequenceName")) return Jump(project, sequence);
    if (HasParam("BACKREFERENCE")) return Return(project, sequence);
    return engine::kNext;
}

engine::ActionCode Move::Jump(engine::Project& project, engine::Sequence& current) {
    const std::string& chapter = GetParam("ToChapterName");
    const std::string& name = GetParam("ToSequenceName");
    engine::Sequence* target = FindPlace(project, chapter, name);
    // A missing ToScCounter reads as 0: the start of the target.
    const int counter = GetNumber("ToScCounter");
    // A target that does not exist is passed over; the script goes on.
    if (target == nullptr || counter < 0 || counter >= static_cast<int>(target->Events().size())) {
        return engine::kNext;
    }
    const bool calls = !ParamIs("Mode", "JUMP");
    if (calls) {
        // Scripts that call where they mean to jump never return: the
        // oldest entry goes so the stack (and every save) stays bounded,
        // and the call is made as written.
        auto& stack = engine::State().EventStack;
        if (stack.size() >= kMaxStackDepth) {
            stack.resize(kMaxStackDepth - 1);
            media::DebugPrint("MOVE: %zu entries on the stack, the oldest dropped\n", kMaxStackDepth);
        }
        PushResult(4);  // the return address; "Result" stays as it is
    }
    SelectPlace(project, chapter, name);
    target->SetCounter(counter);
    target->layerOwners.clear();
    target->ClearResident();
    engine::ClearLayers(target->layers);
    engine::StopAllBgm(target->sound);
    if (ParamIs("Mode", "ALIVE")) {
        // Into its own sequence this carries nothing: it was cleared above.
        CarryDisplay(current, *target);
        engine::StopAllBgm(target->sound);
    }
    target->Events()[counter]->Begin(false);
    return engine::kStay;
}

engine::ActionCode Move::Return(engine::Project& project, engine::Sequence& current) {
    engine::IEvent* call = NewestCall();
    if (call == nullptr) return engine::kNext;
    engine::Sequence* caller = FindPlace(project, call->ChapterName(), call->SequenceName());
    if (caller == nullptr || caller->Events().empty()) {
        // An entry no return can reach would hold every later return.
        RemoveEntry(call);
        return engine::kNext;
    }
    int counter = call->Index() + 1;
    // The call was the last event of its sequence: go on at its start.
    if (counter < 0 || counter >= static_cast<int>(caller->Events().size())) counter = 0;
    SelectPlace(project, call->ChapterName(), call->SequenceName());
    // Set directly: going on at 0 after a last-event call must not empty the
    // caller's resident events, which the return promises to give back.
    caller->ScCounter = counter;
    bool alive = false;
    for (const engine::EventParam& param : call->Params()) {
        if (param.name == "Mode") {
            alive = param.value == "ALIVE";
            break;
        }
    }
    // A return within one sequence finds the display already in place;
    // carrying it onto itself would wipe it.
    if (alive && caller != &current) {
        CarryDisplay(current, *caller);
        engine::StopAllBgm(current.sound);
    }
    caller->Events()[counter]->Begin(false);
    RemoveEntry(call);
    return engine::kStay;
}

}  // namespace sorivane::flow
