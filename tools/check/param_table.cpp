/*
 * Keeps the rules for each record kind in one table and finds them by linear search. A caller gets
 * the rules of a record's code from RulesFor and hands them to FindRule for each parameter name;
 * null means no rules or an unknown name. The table is built on the first lookup and never
 * changed, so the returned pointers stay good while the program runs. Names and words are held as
 * views, so whatever is added must point at text that lasts as long, as a literal does.
 */
#include "check/param_table.h"

#include <string>

#include "engine/texts.h"

namespace sorivane::check {

namespace {

using engine::EventKindCode;
using V = ValueKind;

// "Value" is plain text here because its form depends on "Kind"; CheckRecord tests it as a number
// when that is "CONST". Table copies this list on its first call, so no static initialiser
// elsewhere may look up rules.
const std::vector<ParamRule> kConditionParams = {
    {"VarName"},
    {"GVarName"},
    {"Term", V::kWords, {"EQU", "LESS", "GREATER"}},
    {"Kind", V::kWords, {"CONST", "VAR", "GVAR"}},
    {"Value"},
    {"Result"},
};

// The kind's own rules come first, and FindRule takes the first match, so they win over a shared
// rule of the same name.
std::vector<ParamRule> With(std::vector<ParamRule> own, const std::vector<ParamRule>& more) {
    own.insert(own.end(), more.begin(), more.end());
    return own;
}

// Four separate requirements that apply only when marker has the value opener: an opener with a
// variable, "Term" and "Kind" but no "Value" gives one finding. The first needs no slot exception,
// since a slot test holds "VarName" itself.
std::vector<Requirement> Condition(std::string_view marker, std::string_view opener, bool slotTest) {
    return {{{"VarName", "GVarName"}, marker, opener},
            {{"Term"}, marker, opener, slotTest},
            {{"Kind"}, marker, opener, slotTest},
            {{"Value"}, marker, opener, slotTest}};
}

// The same for requirements; here order does not decide anything, as CheckRecord tests each one by
// itself.
std::vector<Requirement> With(std::vector<Requirement> own, const std::vector<Requirement>& more) {
    own.insert(own.end(), more.begin(), more.end());
    return own;
}

const std::vector<KindRules>& Table() {
    // Each entry is code, parameters, requirements and anyName, and what is left out takes its
    // default, so {"VarName"} is free text tied to no pack. Names inside one requirement are
    // alternatives, separate requirements must all be met: kCodeBgmSe needs "BGM" or "SE",
    // kCodeImport needs both its names. A second string is the condition: in kCodeVar a variable
    // asks for "Operation", and "Operation" asks for a variable.
    static const std::vector<KindRules> table = {
        {engine::kCodeMes,
         {{"MessageLayer", V::kNumber},
          {"NameLayer", V::kNumber},
          {"Enable", V::kWords, {"TRUE", "FALSE"}},
          {"AutoSkip", V::kWords, {"TRUE", "FALSE", "CHANGE"}},
          {"Wait", V::kNumberOrWords, {"UP", "DOWN"}}},
         {}},
        {engine::kCodeImg,
         {{"ImgNum", V::kNumber},
          {"ImgName", V::kText, {}, "img"},
          {"X", V::kNumber},
          {"Y", V::kNumber},
          {"DX", V::kNumber},
          {"DY", V::kNumber},
          {"SHOW", V::kWords, {"SHOW", "HIDE"}}},
         {{{"ImgNum"}}}},
        {engine::kCodeImm,
         {{"ImgNum", V::kNumberOrWords, {"ALL"}},
          {"ImgDelete", V::kPresence},
          {"MoveWait", V::kNumber},
          {"Fade", V::kWords, {"FADEIN", "FADEOUT"}},
          {"X", V::kNumber},
          {"Y", V::kNumber},
          {"Wait", V::kWords, {"SOFT", "HARD"}},
          {"Layer", V::kWords, {"CLEAN"}},
          {"ImgName", V::kText, {}, "img"},
          {"InnerX", V::kNumber},
          {"InnerY", V::kNumber},
          {"Text"},
          {"TextX", V::kNumberOrWords, {"CENTER"}},
          {"TextY", V::kNumberOrWords, {"CENTER"}},
          {"TextFont"},
          {"TextSize", V::kNumber},
          {"TextThick", V::kNumber},
          {"TextEdge", V::kNumber},
          {"TextColor", V::kHex}},
         {}},
        {engine::kCodeBgmSe,
         {{"BGM", V::kText, {}, "bgm"}, {"SE", V::kText, {}, "se"}},
         {{{"BGM", "SE"}}}},
        {engine::kCodeSelect,
         {{engine::texts::kBlockOpen, V::kWords, {"SELECTSTART", "SELECTSTARTIMG"}}, {"Mode"}},
         {{{engine::texts::kBlockOpen}}},
         true},
        {engine::kCodeVar,
         {{"INIT", V::kPresence},
          {"VarName"},
          {"GVarName"},
          {"Operation", V::kWords, {"EQU", "ADD", "SUB", "MUL", "DIV", "MOD", "AND", "OR", "XOR", "REVERS"}},
          {"Kind", V::kWords, {"CONST", "VAR", "GVAR"}},
          {"Value"}},
         {{{"INIT", "Operation"}},
          {{"VarName", "GVarName"}, "Operation"},
          {{"Operation"}, "VarName"},
          {{"Operation"}, "GVarName"}}},
        {engine::kCodeBranch,
         With({{engine::texts::kBlockOpen, V::kWords, {"BRANCHSTART"}},
               {engine::texts::kBlockCase},
               {engine::texts::kBlockClose, V::kWords, {"BRANCHEND"}}},
              kConditionParams),
         With({{{engine::texts::kBlockOpen, engine::texts::kBlockCase, engine::texts::kBlockClose}}},
              Condition(engine::texts::kBlockOpen, "BRANCHSTART", true))},
        {engine::kCodeWait, {{"WaitTime", V::kNumberOrWords, {"INFINITY"}}}, {}},
        {engine::kCodeControl,
         With({{engine::texts::kBlockOpen, V::kWords, {"CONTROL-WHILE", "CONTROL-BREAK"}},
               {engine::texts::kBlockClose, V::kWords, {"CONTROLEND"}}},
              kConditionParams),
         With({{{engine::texts::kBlockOpen, engine::texts::kBlockClose}}},
              Condition(engine::texts::kBlockOpen, "CONTROL-WHILE", false))},
        {engine::kCodeMove,
         {{"ToChapterName"},
          {"ToSequenceName"},
          {"ToScCounter", V::kNumber},
          {"Mode"},
          {"BACKREFERENCE", V::kPresence}},
         {{{"ToChapterName", "BACKREFERENCE"}},
          {{"ToSequenceName", "BACKREFERENCE"}},
          {{"ToScCounter"}, "ToSequenceName"}}},
        {engine::kCodeImport, {{"ChapterName"}, {"SequenceName"}}, {{{"ChapterName"}}, {{"SequenceName"}}}},
        {engine::kCodeButton,
         {{"SequenceName"}, {"Type"}, {"InputMiddle"}, {"DELETEBUTTON", V::kPresence}},
         {{{"SequenceName", "DELETEBUTTON"}}}},
        {engine::kCodeSave, {{"Target"}}, {{{"Target"}}}},
        {engine::kCodeCload, {{"Exit", V::kPresence}, {"Target"}}, {{{"Exit", "Target"}}}},
        {engine::kCodeVolume,
         {{"SE", V::kNumberOrWords, {"UP", "UP10", "DOWN", "DOWN10"}},
          {"BGM", V::kNumberOrWords, {"UP", "UP10", "DOWN", "DOWN10"}}},
         {{{"SE", "BGM"}}}},
        {engine::kCodeCBacklog, {{"Layer", V::kNumber}}, {{{"Layer"}}}},
        {engine::kCodeDisplay, {{"WindowMode", V::kWords, {"TRUE", "FALSE"}}}, {{{"WindowMode"}}}},
    };
    return table;
}

}  // namespace

// Callers skip a record whose code has no entry, so a new kind goes unchecked until it is added to
// the table.
const KindRules* RulesFor(EventKindCode code) {
    for (const KindRules& rules : Table()) {
        if (rules.code == code) return &rules;
    }
    return nullptr;
}

// The match is exact and case counts, so "varname" is not found and CheckRecord reports it.
const ParamRule* FindRule(const KindRules& rules, std::string_view name) {
    for (const ParamRule& rule : rules.params) {
        if (rule.name == name) return &rule;
    }
    return nullptr;
}

}  // namespace sorivane::check
