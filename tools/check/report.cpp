/*
 * Collects findings in the order the checks make them and sorts a copy for printing, so Findings()
 * keeps the order of discovery.
 */
#include "check/report.h"

#include <algorithm>

namespace sorivane::check {

void Report::Add(const std::string& file, int line, const std::string& message) {
    findings_.push_back({file, line, message});
}

void Report::Print(std::ostream& out) const {
    std::vector<Finding> sorted = findings_;
    // A stable sort keeps findings on the same line of a file in the order they were added.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Finding& a, const Finding& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    for (const Finding& f : sorted) out << f.file << ':' << f.line << ": " << f.message << '\n';
    if (sorted.empty()) {
        out << "no problems found\n";
    } else {
        out << sorted.size() << (sorted.size() == 1 ? " problem" : " problems") << " found\n";
    }
}

}  // namespace sorivane::check
