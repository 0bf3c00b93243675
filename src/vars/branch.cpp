#include "vars/branch.h"

#include <string_view>

#include "engine/engine_state.h"
#include "engine/texts.h"
#include "flow/slot_summary.h"
#include "media/image.h"
#include "vars/condition.h"

namespace sorivane::vars {

namespace {

constexpr std::string_view kSlotPrefix = "save";

// Whether the slot holds a saved game whose thumbnail can be read.
bool SlotHoldsAGame(const std::string& slot) {
    flow::SaveSlotSummary summary;
    summary.thumbnail = -1;
    flow::ReadSlotSummary(slot, summary);
    media::SetBlendMode(media::BlendMode::Alpha, 255);
    if (summary.thumbnail == -1) return false;
    // Only the answer is wanted; the picture would stay behind every time
    // the opener runs.
    media::DeleteHandle(summary.thumbnail);
    return true;
}

}  // namespace

void Branch::Begin(bool restoring) {
    Event::Begin(restoring);
    SetResident(false);
}

engine::ActionCode Branch::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) {
    engine::EngineState& state = engine::State();
    if (ParamIs(engine::texts::kBlockOpen, "BRANCHSTART")) {
        if (!state.FlowActive) {
            PushResult(kResultFalseBranch);
            return engine::kNext;
        }
        if (HasParam("VarName") && GetParam("VarName").starts_with(kSlotPrefix)) {
            PushResult(SlotHoldsAGame(GetParam("VarName")) ? kResultTrue : kResultFalse);
        }
        const ConditionResult condition = EvaluateCondition(*this);
        if (condition == ConditionResult::NotEvaluable) return engine::kNext;
        PushResult(condition == ConditionResult::True ? kResultTrue : kResultFalse);
        state.FlowActive = false;
        return engine::kNext;
    }
    if (HasParam(engine::texts::kBlockCase)) {
        ApplyCaseLabel(*this);
        return engine::kNext;
    }
    if (ParamIs(engine::texts::kBlockClose, "BRANCHEND")) {
        if (state.EventStack.empty()) {
            state.FlowActive = true;
            return engine::kNext;
        }
        engine::IEvent* block = FindOpenBlock(*this);
        // A loop of this sequence is open inside: it is not this closer's.
        if (block == nullptr || (block->Kind() & engine::kind::kBranch) == 0) return engine::kNext;
        if (BlockResult(*block) != "FalseBranch") state.FlowActive = true;
        RemoveFromStack(block);
    }
    return engine::kNext;
}

}  // namespace sorivane::vars
