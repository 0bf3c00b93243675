// Button definitions: a button finds its picture, effects and actions by
// the position of the records in its definition, so a missing record shifts
// every role after it and a button short of records cannot be pressed or
// removed.
#include <set>

#include "check/checks.h"
#include "engine/texts.h"

namespace sorivane::check {

namespace {

// The roles of a definition's records, by index.
constexpr const char* kRoles[] = {
    "0 base picture", "1 appear effect", "2 idle effect",    "3 hover effect",  "4 press effect",
    "5 second hover", "6 second press",  "7 action",         "8 second action", "9 exit effect",
};
constexpr std::size_t kRecordsOfAButton = std::size(kRoles);

std::string RoleList() {
    std::string list;
    for (const char* role : kRoles) list += std::string(list.empty() ? "" : ", ") + role;
    return list;
}

}  // namespace

void CheckButtonDefinitions(const Game& game, Report* report) {
    std::set<std::string> used;
    for (const auto& [chapter, files] : game.sequences) {
        for (const auto& [sequence, file] : files) {
            for (const Record& record : file.records) {
                if (record.code != engine::kCodeButton) continue;
                for (const Param& p : record.params) {
                    if (p.param.name == "SequenceName") used.insert(p.param.value);
                }
            }
        }
    }
    for (const std::string& name : used) {
        const SequenceFile* definition = game.Find(engine::texts::kButtonChapter, name);
        if (definition == nullptr || definition->records.size() == kRecordsOfAButton) continue;
        const std::size_t count = definition->records.size();
        const int line = definition->records.empty() ? 1 : definition->records.back().line;
        report->Add(definition->file, line,
                    "the button definition " + Quoted(name) + " has " + std::to_string(count) +
                        (count == 1 ? " record" : " records") + "; a button uses exactly " +
                        std::to_string(kRecordsOfAButton) + ", one per role (" + RoleList() +
                        "); put a <<WAIT>> with WaitTime:0 where a role does nothing");
    }
}

}  // namespace sorivane::check
