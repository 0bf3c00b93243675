// Parameters against the table of what each record kind reads.
#include <algorithm>
#include <cctype>

#include "check/checks.h"
#include "check/param_table.h"
#include "engine/texts.h"
#include "platform/numbers.h"

namespace sorivane::check {

namespace {

// Gives messages the tag as the engine's own list spells it, or "?" for a code without one.
std::string TagOf(engine::EventKindCode code) {
    for (const engine::RecordTag& tag : engine::kRecordTags) {
        if (tag.code == code) return std::string(tag.tag);
    }
    return "?";
}

// An empty value means that the name alone counts. When a parameter is repeated, one matching
// occurrence is enough.
bool Has(const Record& record, std::string_view name, std::string_view value = {}) {
    return std::any_of(record.params.begin(), record.params.end(), [&](const Param& p) {
        return p.param.name == name && (value.empty() || p.param.value == value);
    });
}

// Takes the first occurrence of a repeated parameter, where Has looks at all of them. The pointer
// is good only while the record's parameters stay unchanged.
const std::string* ValueOf(const Record& record, std::string_view name) {
    for (const Param& p : record.params) {
        if (p.param.name == name) return &p.param.value;
    }
    return nullptr;
}

// A branch opener that asks whether a save slot holds a game, the way the
// player's branch reads its "VarName".
bool IsSlotTest(const Record& record) {
    const std::string* name = ValueOf(record, "VarName");
    // A name shorter than four characters compares unequal, while "save" itself and "save01" both
    // count as slot tests.
    return name != nullptr && name->compare(0, 4, "save") == 0;
}

// One known name is enough to have all lines of the message record checked as parameters.
bool IsWindowCommand(const Record& record) {
    for (std::string_view name : kWindowCommandNames) {
        if (Has(record, name)) return true;
    }
    return false;
}

// Commas stand between the words except before the final one: three words joined with "or" read
// "A", "B" or "C", and a single word stands alone.
std::string Join(const std::vector<std::string_view>& words, std::string_view last) {
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) out += i + 1 == words.size() ? std::string(" ") + std::string(last) + " " : ", ";
        out += Quoted(words[i]);
    }
    return out;
}

// Empty when the text reads whole as the player reads numbers; else why not.
std::string NumberProblem(std::string_view text) {
    // Leading blanks and one sign are allowed, blanks after the digits are not: " -12" passes, "12
    // " and "12px" do not. The returned texts begin with a space because they are put straight
    // after the quoted value.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t digits = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    // No digit was passed, which covers empty text and a lone sign.
    if (i == digits) return " is not a number; the player reads 0";
    if (i < text.size()) {
        // The number comes from the platform's own parser, so the message shows what is really
        // read from the text.
        return " has text after its number; the player reads " + std::to_string(platform::ParseInt(text));
    }
    return {};
}

std::string HexProblem(std::string_view text) {
    std::string_view digits = text;
    // The prefix goes only when something follows it, so a bare "0x" keeps its x and fails below.
    // "0xFFFFFF" leaves 6 digits; more than 8 would not fit 32 bits.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits.remove_prefix(2);
    const bool ok = !digits.empty() && digits.size() <= 8 &&
                    std::all_of(digits.begin(), digits.end(),
                                [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    return ok ? std::string() : " is not a colour (hexadecimal, like 0xFFFFFF)";
}

// Gives at most one finding per parameter, at that parameter's own line; an empty problem means
// the value passed.
void CheckValue(const ParamRule& rule, const Param& p, const std::string& file, Report* report) {
    const std::string& value = p.param.value;
    const std::string what = Quoted(p.param.name) + " value " + Quoted(value);
    const bool isWord = std::find(rule.words.begin(), rule.words.end(), value) != rule.words.end();
    std::string problem;
    switch (rule.kind) {
        case ValueKind::kText:
        case ValueKind::kPresence:
            return;
        case ValueKind::kNumber:
            problem = NumberProblem(value);
            break;
        case ValueKind::kWords:
            if (!isWord) problem = " is not " + Join(rule.words, "or");
            break;
        case ValueKind::kNumberOrWords:
            // The reason from NumberProblem is dropped here, since a word would have done as well.
            if (!isWord && !NumberProblem(value).empty()) {
                problem = " is neither a number nor " + Join(rule.words, "or");
            }
            break;
        case ValueKind::kHex:
            problem = HexProblem(value);
            break;
    }
    if (!problem.empty()) report->Add(file, p.line, what + problem);
}

// Works in three passes: each parameter against its rule, then the constant operand, then the
// requirements. A record can give findings in all three.
void CheckRecord(const Record& record, const std::string& file, Report* report) {
    const KindRules* rules = RulesFor(record.code);
    if (rules == nullptr) return;
    // A message's lines are its speaker and text, not parameters.
    if (record.code == engine::kCodeMes && !IsWindowCommand(record)) return;
    const std::string tag = TagOf(record.code);

    for (const Param& p : record.params) {
        const ParamRule* rule = FindRule(*rules, p.param.name);
        if (rule == nullptr) {
            const auto& tagLike = record.tagLikeLines;
            // In a choice block an unknown name is a choice text, and a mistyped tag was already
            // reported while reading, so neither is reported as unknown.
            if (rules->anyName || std::find(tagLike.begin(), tagLike.end(), p.line) != tagLike.end()) continue;
            std::vector<std::string> known;
            for (const ParamRule& r : rules->params) known.emplace_back(r.name);
            std::string message = tag + " has no parameter " + Quoted(p.param.name);
            message += DidYouMean(p.param.name, known);
            report->Add(file, p.line, message);
            continue;
        }
        CheckValue(*rule, p, file, report);
    }
    // A constant operand of a calculation or a condition is a number.
    const std::string* kind = ValueOf(record, "Kind");
    // The table cannot express this rule, because the form of "Value" hangs on another parameter.
    // With "Kind" as "CONST", a "Value" of 5 passes and "abc" is reported; with "VAR" or "GVAR"
    // neither is looked at.
    if ((record.code == engine::kCodeVar || record.code == engine::kCodeBranch ||
         record.code == engine::kCodeControl) &&
        kind != nullptr && *kind == "CONST") {
        for (const Param& p : record.params) {
            // "RAND" is accepted as a constant although it is no number.
            if (p.param.name != "Value" || p.param.value == "RAND") continue;
            const std::string problem = NumberProblem(p.param.value);
            if (!problem.empty()) {
                report->Add(file, p.line, Quoted("Value") + " value " + Quoted(p.param.value) + problem);
            }
        }
    }

    for (const Requirement& need : rules->required) {
        // A requirement without a condition always applies. With one, it is passed over unless the
        // record holds that parameter, and with that value if one is given.
        if (!need.whenName.empty() && !Has(record, need.whenName, need.whenValue)) continue;
        if (need.exceptSlotTest && IsSlotTest(record)) continue;
        const bool met = std::any_of(need.anyOf.begin(), need.anyOf.end(),
                                     [&](std::string_view name) { return Has(record, name); });
        if (met) continue;
        std::string message = tag + " needs " + (need.anyOf.size() == 1 ? "the parameter " : "one of ") +
                              Join(need.anyOf, "or");
        if (!need.whenName.empty()) {
            message += " with " + Quoted(need.whenName);
            if (!need.whenValue.empty()) message += ":" + Quoted(need.whenValue);
        }
        // A parameter that is absent has no line of its own, so the finding points at the record's
        // tag.
        report->Add(file, record.line, message);
    }
}

}  // namespace

// Relies on ReadGame having filled each record's parameters, their lines and its tagLikeLines.
void CheckParams(const Game& game, Report* report) {
    for (const auto& [chapter, files] : game.sequences) {
        for (const auto& [sequence, file] : files) {
            for (const Record& record : file.records) CheckRecord(record, file.file, report);
        }
    }
}

}  // namespace sorivane::check
