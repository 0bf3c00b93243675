// Variables that the game reads but never sets: they are always 0, which is
// almost always a misspelt name.
#include <set>

#include "check/checks.h"

namespace sorivane::check {

namespace {

struct Use {
    // Points into the Game being checked, so a Use must not outlive it.
    const SequenceFile* file;
    int line;
    std::string name;
    bool global;
};

const std::string* ValueOf(const Record& record, std::string_view name) {
    for (const Param& p : record.params) {
        if (p.param.name == name) return &p.param.value;
    }
    return nullptr;
}

// "RAND" draws a number; names starting with "save" ask about a save slot.
bool IsSpecialOperand(const std::string& name) { return name == "RAND" || name.compare(0, 4, "save") == 0; }

// Sorts one record's variables into names set and names read. The set array is indexed by the
// global flag, so a local and a global of the same name stay apart.
void CollectRecord(const SequenceFile& file, const Record& record, std::set<std::string> set[2],
                   std::vector<Use>* reads) {
    const bool var = record.code == engine::kCodeVar;
    const bool condition = record.code == engine::kCodeBranch || record.code == engine::kCodeControl;
    if (!var && !condition) return;
    const std::string* kind = ValueOf(record, "Kind");
    for (const Param& p : record.params) {
        const bool global = p.param.name == "GVarName";
        if (global || p.param.name == "VarName") {
            // A variable record counts as setting its variable when it has an "Operation"; in a
            // branch or control record the same parameter is a read.
            if (var && ValueOf(record, "Operation") != nullptr) {
                set[global].insert(p.param.value);
            } else if (condition && !IsSpecialOperand(p.param.value)) {
                reads->push_back({&file, p.line, p.param.value, global});
            }
        } else if (p.param.name == "Value" && kind != nullptr && (*kind == "VAR" || *kind == "GVAR") &&
                   !IsSpecialOperand(p.param.value)) {
            reads->push_back({&file, p.line, p.param.value, *kind == "GVAR"});
        }
    }
}

}  // namespace

void CheckVariables(const Game& game, Report* report) {
    std::set<std::string> set[2];  // [0] local, [1] global
    std::vector<Use> reads;
    for (const auto& [chapter, files] : game.sequences) {
        for (const auto& [sequence, file] : files) {
            for (const Record& record : file.records) CollectRecord(file, record, set, &reads);
        }
    }
    // Judged after all records are collected, because a variable may be set in a sequence that
    // comes later than the one reading it.
    for (const Use& use : reads) {
        if (set[use.global].count(use.name) != 0) continue;
        std::string message = std::string(use.global ? "global variable " : "variable ") + Quoted(use.name) +
                              " is read here but set nowhere in the game, so it is always 0";
        // Near misses are sought among names of the same scope.
        message += DidYouMean(use.name, std::vector<std::string>(set[use.global].begin(), set[use.global].end()));
        report->Add(use.file->file, use.line, message);
    }
}

}  // namespace sorivane::check
