// Strict UTF-8 to Shift-JIS conversion for the authoring tools. The player's
// own conversion never fails (it writes '?' for what it cannot convert); a
// tool that writes game files must refuse instead, or a resource name or a
// script line would silently change.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sorivane::tools {

struct SjisConversion {
    bool ok = false;
    std::string sjis;     // the converted text when ok
    std::string problem;  // why not, naming the offending character, when not ok
};

SjisConversion Utf8ToSjisStrict(std::string_view utf8);

// The other way, refusing bytes that are no Shift-JIS: the result's sjis
// field then holds the UTF-8 text.
SjisConversion SjisToUtf8Strict(std::string_view sjis);

// Whether the bytes are well-formed UTF-8 (plain ASCII is).
bool IsUtf8(std::string_view bytes);

// True when the Shift-JIS text, turned back into UTF-8 the way the player
// turns names into file-system paths, gives the original UTF-8 again. Some
// characters share one Shift-JIS code with a look-alike (the wave dash and
// the full-width tilde), so a folder or file named with one of them cannot be
// found by the player.
bool SurvivesRoundTrip(std::string_view utf8, std::string_view sjis);

}  // namespace sorivane::tools
