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

// Makes a font file available to CreateFont under its family name, for this
// process only. 0 on success.
int RegisterFontFile(const char* sjisPath);
void UnregisterFontFile(const char* sjisPath);

// Face is looked up among registered files, then through fontconfig, then the
// most recently registered file or the fallback font, so text always shows.
// size and thickness -1 take the defaults; edgeSize -1 takes 1.
int CreateFont(const char* sjisFace, int size, int thickness, int fontType, int edgeSize);
void DeleteFont(int font);

void SetDefaultFontSize(int size);
// 0 plain, 1 with an edge.
void SetDefaultFontType(int edged);

void DrawText(int x, int y, const char* sjisText, unsigned colour, int font, unsigned edgeColour);
int GetTextWidth(const char* sjisText, int font);
int GetFontSize(int font);

}  // namespace sorivane::media
