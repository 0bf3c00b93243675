// The one table of what each record kind reads: its parameters, the values
// they take, the pack a name is looked up in, and which parameters it needs.
#pragma once

#include <string_view>
#include <vector>

#include "engine/event_kind.h"

namespace sorivane::check {

enum class ValueKind {
    kText,      // any text (names, labels)
    kPresence,  // only its presence counts
    kNumber,    // a decimal number, optional sign
    kWords,     // exactly one of the words
    kNumberOrWords,
    kHex,       // a colour, optional "0x"
};

struct ParamRule {
    std::string_view name;
    ValueKind kind = ValueKind::kText;
    std::vector<std::string_view> words = {};
    // The pack category the value names ("img", "bgm", "se"), or empty.
    std::string_view pack = {};
};

// At least one of anyOf must be there, when whenName is there (with the
// value whenValue, unless that is empty); always when whenName is empty.
struct Requirement {
    std::vector<std::string_view> anyOf;
    std::string_view whenName = {};
    std::string_view whenValue = {};
    // Not needed by a branch opener that tests a save slot ("VarName" starting
    // with "save"): the test alone decides the branch.
    bool exceptSlotTest = false;
};

struct KindRules {
    engine::EventKindCode code;
    std::vector<ParamRule> params;
    std::vector<Requirement> required;
    // Every other name is a choice text (a choice block's records).
    bool anyName = false;
};

// The rules of the kind; null for kCodeNone.
const KindRules* RulesFor(engine::EventKindCode code);
const ParamRule* FindRule(const KindRules& rules, std::string_view name);

// The names of the message window commands: a message record holding one
// of them is a command, and its lines are parameters.
inline constexpr std::string_view kWindowCommandNames[] = {"MessageLayer", "NameLayer", "Enable",
                                                          "AutoSkip", "Wait"};

}  // namespace sorivane::check
