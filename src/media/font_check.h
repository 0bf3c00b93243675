// Whether a font really draws: a font file cut short after its header, or
// with damaged glyph tables, opens like a good one and then shows no text.
// The player checks its message font at start-up with these.
#pragma once

namespace sorivane::media {

// The font file (a Shift-JIS engine path) opens and draws a test text.
// False for a missing file too. Callable before MediaInit.
bool FontFileDraws(const char* sjisPath);
// A font made by CreateFont draws a test text; false for a handle that
// names no font.
bool FontDraws(int font);

}  // namespace sorivane::media
