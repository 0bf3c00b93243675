#include "media/font_check.h"

#include <SDL_ttf.h>

#include <optional>
#include <string>

#include "media/detail/font_opening.h"
#include "media/detail/fonts.h"
#include "media/detail/glyph_font.h"
#include "platform/paths.h"

namespace sorivane::media {

namespace {

// A Latin letter and a kana: a message font has at least one of them, and
// every one it claims must show.
constexpr const char* kTestText = "A\xE3\x81\x82";  // A あ (UTF-8)
constexpr int kTestSize = 26;

}  // namespace

namespace detail {

bool FileDrawsTestText(const std::string& file) {
    auto font = GlyphFont::Open(file, kTestSize, false, 0);
    return font && font->DrawsInk(kTestText);
}

}  // namespace detail

bool FontFileDraws(const char* sjisPath) {
    if (!sjisPath) return false;
    if (std::optional<bool> draws = detail::FontAhead().Draws(sjisPath)) return *draws;
    const bool started = TTF_WasInit() > 0;
    if (!started && TTF_Init() != 0) return false;
    const bool draws = detail::FileDrawsTestText(platform::NativePath(sjisPath));
    if (!started) TTF_Quit();
    return draws;
}

bool FontDraws(int font) {
    detail::GlyphFont* glyphs = detail::Fonts().Find(font);
    return glyphs && glyphs->DrawsInk(kTestText);
}

}  // namespace sorivane::media
