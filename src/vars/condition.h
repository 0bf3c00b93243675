// What the block events share: the condition of an opener, the open
// blocks of a sequence on the EventStack, and the case-label rule.
#pragma once

#include "engine/event.h"

namespace sorivane::vars {

enum class ConditionResult { NotEvaluable, True, False };

// What an opener records with PushResult: "FALSE", "TRUE", "FalseControl"
// (a loop opened where the flow is skipped), "FalseBranch" (the same for a
// branch).
enum PushedResult : int { kResultFalse = 0, kResultTrue = 1, kResultFalseControl = 2, kResultFalseBranch = 3 };

// Reads "VarName" or "GVarName" (the left side; a global name wins, and
// "VarName" "RAND" is a random draw), "Term" ("EQU", "LESS", "GREATER"),
// "Kind" ("CONST", "VAR", "GVAR") and "Value". NotEvaluable when a part is
// missing. A missing local variable reads as 0 and is not created.
ConditionResult EvaluateCondition(const engine::Event& event);

// The newest EventStack element placed in the same chapter and sequence as
// event, or null. Elements of other sequences are passed over.
engine::IEvent* FindOpenBlock(const engine::IEvent& event);

// Erases that one element (its newest entry) from the EventStack.
void RemoveFromStack(const engine::IEvent* element);

// The value of the element's first "Result" parameter; empty when none.
const std::string& BlockResult(const engine::IEvent& element);

// A case label ("□"): the flow runs when the newest open block of the
// label's sequence has the "Result" the label names, or when there is none.
void ApplyCaseLabel(const engine::Event& label);

}  // namespace sorivane::vars
