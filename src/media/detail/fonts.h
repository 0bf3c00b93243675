// The font handles made by CreateFont and the default font. Font handles
// have their own numbers (from 1, never reused in the process), apart from
// pictures and sounds.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <utility>

#include "media/detail/glyph_font.h"

namespace sorivane::media::detail {

constexpr int kDefaultFontStartSize = 16;
// Default fonts kept open for sizes and types a script switched between;
// beyond this the others are closed and opened again when asked for.
constexpr std::size_t kDefaultFontsKept = 8;

// What CreateFont makes of its size, thickness, type and edge values.
struct FontShape {
    int size = kDefaultFontStartSize;
    bool bold = false;
    int edge = 0;  // 0: no edge
    bool operator==(const FontShape&) const = default;
};
FontShape ShapeOf(int size, int thickness, int fontType, int edgeSize);

class FontTable {
public:
    int Add(std::unique_ptr<GlyphFont> font);
    GlyphFont* Find(int handle);
    void Remove(int handle);

    void SetDefaultSize(int size);
    void SetDefaultEdged(bool edged) { defaultEdged_ = edged; }
    int DefaultSize() const { return defaultSize_; }
    bool DefaultEdged() const { return defaultEdged_; }
    // The default font in its current size and type, opened on first use;
    // null only when no font file can be found at all.
    GlyphFont* Default();
    // The default font in a given size and type, whatever the script chose.
    GlyphFont* DefaultOf(int size, bool edged);
    // A font handle, or the default font for kDefaultFont and unknown handles.
    GlyphFont* FindOrDefault(int handle);

    // Forgets every glyph texture; they are rendered again when drawn.
    void DropTextures();
    // Frees every font (MediaEnd); numbering goes on.
    void Reset();

private:
    std::map<int, std::unique_ptr<GlyphFont>> fonts_;
    std::map<std::pair<int, bool>, std::unique_ptr<GlyphFont>> defaults_;  // (size, edged)
    int next_ = 1;
    int defaultSize_ = kDefaultFontStartSize;
    bool defaultEdged_ = false;
};

FontTable& Fonts();

}  // namespace sorivane::media::detail
