/*
 * Decides conditions for block openers and looks up the block that a label or closer belongs to.
 * An opener's outcome is kept as a "Result" parameter on the EventStack, where FindOpenBlock and
 * BlockResult find it again, so labels and closers never evaluate the condition a second time.
 */
#include "vars/condition.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/texts.h"
#include "platform/numbers.h"
#include "vars/global_vars.h"
#include "vars/local_vars.h"
#include "vars/operations.h"

namespace sorivane::vars {

namespace {

// BlockResult returns a reference, so its empty answer must outlive the call.
const std::string kNoResult;

int RightSide(const engine::Event& event) {
    const std::string& kind = event.GetParam("Kind");
    const std::string& value = event.GetParam("Value");
    if (kind == "CONST") return value == "RAND" ? DrawRandomValue() : platform::ParseInt(value);
    if (kind == "VAR") return GetLocal(value);
    if (kind == "GVAR") return GetGlobal(value);
    return 0;
}

}  // namespace

ConditionResult EvaluateCondition(const engine::Event& event) {
    if (!event.HasParam("VarName") && !event.HasParam("GVarName")) return ConditionResult::NotEvaluable;
    if (!event.HasParam("Term") || !event.HasParam("Kind") || !event.HasParam("Value")) {
        return ConditionResult::NotEvaluable;
    }
    int left = 0;
    // Tested first, so the draw is used even when a GVarName is present as well.
    if (event.ParamIs("VarName", "RAND")) {
        left = DrawRandomValue();
    } else {
        if (event.HasParam("VarName")) left = GetLocal(event.GetParam("VarName"));
        if (event.HasParam("GVarName")) left = GetGlobal(event.GetParam("GVarName"));
    }
    const int right = RightSide(event);
    const std::string& term = event.GetParam("Term");
    // An unknown term leaves this false: the answer is then False and not NotEvaluable, so the
    // opener still pushes a result.
    bool holds = false;
    if (term == "EQU") holds = left == right;
    if (term == "LESS") holds = left < right;
    if (term == "GREATER") holds = left > right;
    return holds ? ConditionResult::True : ConditionResult::False;
}

engine::IEvent* FindOpenBlock(const engine::IEvent& event) {
    for (engine::IEvent* element : engine::State().EventStack) {
        if (element->ChapterName() == event.ChapterName() &&
            element->SequenceName() == event.SequenceName()) {
            return element;
        }
    }
    return nullptr;
}

void RemoveFromStack(const engine::IEvent* element) {
    auto& stack = engine::State().EventStack;
    const auto found = std::find(stack.begin(), stack.end(), element);
    if (found != stack.end()) stack.erase(found);
}

const std::string& BlockResult(const engine::IEvent& element) {
    for (const engine::EventParam& param : element.Params()) {
        if (param.name == "Result") return param.value;
    }
    return kNoResult;
}

void ApplyCaseLabel(const engine::Event& label) {
    // A block with "FALSE" stops the flow at a TRUE label and starts it at a FALSE one.
    // "FalseBranch" equals neither, so a branch opened in skipped flow runs none of its cases.
    const engine::IEvent* block = FindOpenBlock(label);
    engine::State().FlowActive =
        block == nullptr || BlockResult(*block) == label.GetParam(engine::texts::kBlockCase);
}

}  // namespace sorivane::vars
