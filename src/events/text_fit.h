// Shortening a line of layer text to the room it has, for texts the author
// cannot know in advance (a save slot's last message).
#pragma once

#include <string>

namespace sorivane::events {

// The line as it is when it is at most width pixels wide in font; otherwise
// its longest start (never splitting a Shift-JIS character) followed by "…"
// that fits in width, or "" when not even "…" fits.
std::string FitTextToWidth(const std::string& sjisLine, int width, int font);

}  // namespace sorivane::events
