#include "media/detail/fonts.h"

#include <algorithm>

#include "media/detail/font_files.h"
#include "media/text.h"

namespace sorivane::media::detail {

namespace {
// The default font's edge, as thin as an edge can be.
constexpr int kDefaultEdgeSize = 1;
constexpr int kDefaultThickness = 6;
constexpr int kBoldThickness = 7;  // from here on the face is drawn bold
constexpr int kFontTypeEdgeBit = 0x01;
}  // namespace

FontShape ShapeOf(int size, int thickness, int fontType, int edgeSize) {
    if (size <= 0) size = kDefaultFontStartSize;
    if (thickness < 0) thickness = kDefaultThickness;
    if (edgeSize <= 0) edgeSize = 1;
    const bool edged = (fontType & kFontTypeEdgeBit) != 0;
    return FontShape{std::min(size, kLargestFontSize), thickness >= kBoldThickness,
                     edged ? std::min(edgeSize, kLargestEdgeSize) : 0};
}

int FontTable::Add(std::unique_ptr<GlyphFont> font) {
    const int handle = next_++;
    fonts_[handle] = std::move(font);
    return handle;
}

GlyphFont* FontTable::Find(int handle) {
    auto found = fonts_.find(handle);
    return found == fonts_.end() ? nullptr : found->second.get();
}

void FontTable::Remove(int handle) { fonts_.erase(handle); }

void FontTable::SetDefaultSize(int size) {
    defaultSize_ = size > 0 ? std::min(size, kLargestFontSize) : kDefaultFontStartSize;
}

GlyphFont* FontTable::Default() { return DefaultOf(defaultSize_, defaultEdged_); }

GlyphFont* FontTable::DefaultOf(int size, bool edged) {
    const auto key = std::make_pair(size, edged);
    auto found = defaults_.find(key);
    if (found != defaults_.end()) return found->second.get();
    // Nobody holds a default font across calls, so the others may go.
    if (defaults_.size() >= kDefaultFontsKept) defaults_.clear();
    auto font = GlyphFont::Open(FallbackFontFile(), size, false, edged ? kDefaultEdgeSize : 0);
    GlyphFont* opened = font.get();
    if (font) defaults_[key] = std::move(font);
    return opened;
}

GlyphFont* FontTable::FindOrDefault(int handle) {
    GlyphFont* font = Find(handle);
    return font ? font : Default();
}

void FontTable::DropTextures() {
    for (auto& [handle, font] : fonts_) font->DropTextures();
    for (auto& [key, font] : defaults_) font->DropTextures();
}

void FontTable::Reset() {
    fonts_.clear();
    defaults_.clear();
    // Numbering goes on, so a font handle kept from an earlier media session
    // never names a font of the next one.
    defaultSize_ = kDefaultFontStartSize;
    defaultEdged_ = false;
}

}  // namespace sorivane::media::detail
