// Fonts and text drawing. Text is Shift-JIS; it is converted to UTF-8 here
// and drawn from a glyph cache.
#pragma once

namespace sorivane::media {

constexpr int kDefaultFont = -1;

// Font types as the scripts' font options name them.
constexpr int kFontTypeNormal = 0;
constexpr int kFontTypeEdge = 1;
constexpr int kFontTypeAntialias8x8 = 0x22;      // message font
constexpr int kFontTypeAntialiasEdge4x4 = 0x13;  // layer text

// Sizes a script can ask for are held to these: no 800x600 screen needs a
// glyph taller than itself, nor an edge wider than a tenth of that, and
// larger ones cost memory by the hundred megabytes.
constexpr int kLargestFontSize = 600;
constexpr int kLargestEdgeSize = 60;
// Each font keeps at most this many glyphs; the least recently drawn go
// first (they are rendered again when next drawn).
constexpr int kGlyphCacheLimit = 1024;

// Makes a font file available to CreateFont under its family name, for this
// process only. 0 on success.
int RegisterFontFile(const char* sjisPath);
void UnregisterFontFile(const char* sjisPath);

// Face is looked up among registered files (by family name or by the file
// name without its extension), then through fontconfig, then the most
// recently registered file or the fallback font, so text always shows.
// size and thickness -1 take the defaults (16 and 6); thickness 7 and above
// is bold. Size and edge beyond the largest above are held to them. A fontType with bit 0x01 set (kFontTypeEdge,
// kFontTypeAntialiasEdge4x4) draws an edge of edgeSize pixels in the edge
// colour under each glyph; edgeSize -1 takes 1. -1 before MediaInit.
int CreateFont(const char* sjisFace, int size, int thickness, int fontType, int edgeSize);
void DeleteFont(int font);
// Opening a font file for the first time in a process takes milliseconds
// (the font engine's first use, the file's tables). For a font needed at
// the start (the player's message font): begins opening the file on a
// thread of its own, as FontFileDraws, RegisterFontFile and CreateFont with
// these values would, and those then take what it found instead of opening
// the file again. Called before MediaInit, which waits for it before it
// starts the font engine itself; does nothing once MediaInit ran.
void OpenFontFileAhead(const char* sjisPath, int size, int thickness, int fontType, int edgeSize);

void SetDefaultFontSize(int size);
// 0 plain, 1 with an edge.
void SetDefaultFontType(int edged);

// Draws with the text's top-left corner at (x, y), on the current render
// target, with the current blend opacity. Unknown font handles draw in the
// default font; characters that cannot be shown draw as '?'.
void DrawText(int x, int y, const char* sjisText, unsigned colour, int font, unsigned edgeColour);
// The sum of the characters' advances in pixels.
int GetTextWidth(const char* sjisText, int font);
// The size the font was made with (after the limit above); -1 for an
// unknown handle.
int GetFontSize(int font);
// How many glyphs the font holds in its cache; -1 for an unknown handle.
// For tests of the cache's bound.
int CachedGlyphCount(int font);

}  // namespace sorivane::media
