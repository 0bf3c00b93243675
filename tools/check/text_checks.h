// Checks on the text of the game files: Shift-JIS that the player can show,
// and messages that fit their window.
#pragma once

#include <string>
#include <string_view>

#include "check/game.h"
#include "check/report.h"

namespace sorivane::check {

// Reports a line that holds a byte no Shift-JIS character starts with, or a
// lead byte without its trail byte.
void CheckSjisLine(std::string_view line, const std::string& file, int lineNo, Report* report);

// Reports message lines wider or messages taller than the message window
// they are shown in (the picture of the layer a "MessageLayer" command names).
void CheckMessageSizes(const Game& game, Report* report);

}  // namespace sorivane::check
