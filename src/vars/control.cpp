#include "vars/control.h"

#include "engine/engine_state.h"
#include "engine/project.h"
#include "engine/texts.h"
#include "vars/condition.h"

namespace sorivane::vars {

void Control::Begin(bool restoring) {
    Event::Begin(restoring);
    SetResident(false);
}

engine::ActionCode Control::Run(engine::Project& project, engine::SequenceSet&, engine::Sequence&) {
    engine::EngineState& state = engine::State();
    if (ParamIs(engine::texts::kBlockOpen, "CONTROL-BREAK")) {
        state.FlowActive = false;
        return engine::kNext;
    }
    if (ParamIs(engine::texts::kBlockOpen, "CONTROL-WHILE")) {
        if (!state.FlowActive) {
            PushResult(kResultFalseControl);
            return engine::kNext;
        }
        const ConditionResult condition = EvaluateCondition(*this);
        if (condition == ConditionResult::NotEvaluable) return engine::kNext;
        const bool holds = condition == ConditionResult::True;
        PushResult(holds ? kResultTrue : kResultFalse);
        state.FlowActive = holds;
        return engine::kNext;
    }
    if (!ParamIs(engine::texts::kBlockClose, "CONTROLEND")) return engine::kNext;

    if (state.EventStack.empty()) {
        state.FlowActive = true;
        return engine::kNext;
    }
    engine::IEvent* loop = FindOpenBlock(*this);
    // A branch of this sequence is open inside: it is not this closer's.
    if (loop == nullptr || (loop->Kind() & engine::kind::kControl) == 0) return engine::kNext;
    const std::string& result = BlockResult(*loop);
    if (result == "FALSE") state.FlowActive = true;
    if (result != "TRUE") {
        // "FalseControl" keeps the flow skipped; any other text just closes.
        RemoveFromStack(loop);
        return engine::kNext;
    }
    if (state.FlowActive) JumpBackTo(project, *loop);
    state.FlowActive = true;
    RemoveFromStack(loop);
    // The cursor stays: after a jump it stands on the opener, after a break
    // this closer runs again for the next open block.
    return engine::kStay;
}

void Control::JumpBackTo(engine::Project& project, const engine::IEvent& opener) {
    project.SelectChapter(opener.ChapterName());
    engine::Chapter* chapter = project.FindChapter(opener.ChapterName());
    if (chapter == nullptr) return;
    chapter->sequences.SelectSequence(opener.SequenceName());
    engine::Sequence* sequence = chapter->sequences.FindSequence(opener.SequenceName());
    if (sequence == nullptr || opener.Index() < 0 ||
        opener.Index() >= static_cast<int>(sequence->Events().size())) {
        return;
    }
    sequence->SetCounter(opener.Index());
}

}  // namespace sorivane::vars
