// The findings of one check run, printed the way compilers print theirs
// ("file:line: message") so that editors can jump to each one.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sorivane::check {

struct Finding {
    std::string file;  // UTF-8, relative to the game folder, with '/'
    int line = 0;      // 1-based
    std::string message;
};

class Report {
public:
    void Add(const std::string& file, int line, const std::string& message);
    const std::vector<Finding>& Findings() const { return findings_; }
    // Every finding in file and line order, then the summary line.
    void Print(std::ostream& out) const;

private:
    std::vector<Finding> findings_;
};

}  // namespace sorivane::check
