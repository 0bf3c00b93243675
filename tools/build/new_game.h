// sorivane-build --new DIR: a small working game's sources to start from.
#pragma once

#include <filesystem>
#include <ostream>

namespace sorivane::tools {

// Writes the template into dir, which must not exist yet or be empty, and
// says what to do next. Returns an exit code (0 written, 2 refused).
int WriteNewGame(const std::filesystem::path& dir, std::ostream& out, std::ostream& err);

}  // namespace sorivane::tools
