// Splitting a file's bytes into lines the way the project files are read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorivane::project {

// The pieces between LF bytes, the LF itself left out; the piece after the
// last LF is included (empty when the text ends in LF).
std::vector<std::string_view> SplitLines(std::string_view text);

// The line without its CR, when it ends in one.
std::string_view WithoutCr(std::string_view line);

}  // namespace sorivane::project
