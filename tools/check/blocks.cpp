// Branch and loop blocks: each must open and close within its own sequence,
// in the right order, or the player's flow flag stays off (or on) for good.
#include "check/checks.h"
#include "engine/texts.h"

namespace sorivane::check {

namespace {

struct Open {
    engine::EventKindCode code;
    int line;
};

// Anything but a branch is called a loop, which holds because CheckSequence lets only branch and
// control records through.
const char* BlockName(engine::EventKindCode code) {
    return code == engine::kCodeBranch ? "branch" : "loop";
}

// Gives the value of the first parameter with that name, or null when there is none. The pointer
// leads into the record and is good only as long as the record is.
const std::string* Marker(const Record& record, std::string_view name) {
    for (const Param& p : record.params) {
        if (p.param.name == name) return &p.param.value;
    }
    return nullptr;
}

// Keeps the blocks still open on a stack, innermost last. Openers push, closers compare themselves
// with the top, and whatever remains at the end was never closed.
void CheckSequence(const SequenceFile& file, Report* report) {
    std::vector<Open> open;
    for (const Record& record : file.records) {
        if (record.code != engine::kCodeBranch && record.code != engine::kCodeControl) continue;
        const bool branch = record.code == engine::kCodeBranch;
        const std::string* opener = Marker(record, engine::texts::kBlockOpen);
        const std::string* closer = Marker(record, engine::texts::kBlockClose);
        if (opener != nullptr && *opener == (branch ? "BRANCHSTART" : "CONTROL-WHILE")) {
            open.push_back({record.code, record.line});
        } else if (!branch && opener != nullptr && *opener == "CONTROL-BREAK") {
            bool inLoop = false;
            // Looks through the whole stack, not just the top, because a break may stand in a
            // branch that is itself inside the loop.
            for (const Open& o : open) inLoop = inLoop || o.code == engine::kCodeControl;
            if (!inLoop) report->Add(file.file, record.line, "CONTROL-BREAK stands in no loop");
        } else if (branch && Marker(record, engine::texts::kBlockCase) != nullptr) {
            // Unlike a break, a case label must belong to the innermost block: inside a loop
            // nested in a branch it is reported.
            if (open.empty() || open.back().code != engine::kCodeBranch) {
                report->Add(file.file, record.line, "a case label stands in no open branch");
            }
        } else if (closer != nullptr && *closer == (branch ? "BRANCHEND" : "CONTROLEND")) {
            if (open.empty()) {
                report->Add(file.file, record.line, std::string(branch ? "BRANCHEND" : "CONTROLEND") +
                                                        " closes no open " + BlockName(record.code));
            } else if (open.back().code != record.code) {
                report->Add(file.file, record.line,
                            std::string(branch ? "BRANCHEND" : "CONTROLEND") + " closes the " +
                                BlockName(open.back().code) + " opened at line " +
                                std::to_string(open.back().line) + " (blocks must nest)");
                open.pop_back();
            } else {
                open.pop_back();
            }
        }
    }
    for (const Open& o : open) {
        report->Add(file.file, o.line, std::string("this ") + BlockName(o.code) +
                                           " is not closed before the end of its sequence");
    }
}

}  // namespace

// Each sequence starts with an empty stack, so a block opened in one file and closed in another is
// reported in both.
void CheckBlocks(const Game& game, Report* report) {
    for (const auto& [chapter, files] : game.sequences) {
        for (const auto& [sequence, file] : files) CheckSequence(file, report);
    }
}

}  // namespace sorivane::check
