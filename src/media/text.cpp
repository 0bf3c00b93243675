// Fonts and text drawing over SDL_ttf, from the glyph cache.
#include <SDL.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "media/detail/draw_queue.h"
#include "media/detail/font_files.h"
#include "media/detail/font_opening.h"
#include "media/detail/frame_print.h"
#include "media/detail/fonts.h"
#include "media/detail/video.h"
#include "media/text.h"
#include "platform/sjis.h"

namespace sorivane::media {

namespace {

// Text in UTF-8. ASCII, the bulk of what scripts draw, needs no conversion;
// `storage` holds the converted text otherwise.
std::string_view ToUtf8(const char* sjis, std::string& storage) {
    // The returned view points either into sjis or into storage, so both must outlive it.
    std::string_view text(sjis);
    for (char c : text) {
        // A single byte of 0x80 or above sends the whole text through the conversion, not just the
        // part from that byte on.
        if (static_cast<unsigned char>(c) >= 0x80) {
            storage = platform::SjisToUtf8(text);
            return storage;
        }
    }
    return text;
}

// Splits 0xRRGGBB by keeping the low byte of each shift: 0xFF8040 gives 0xFF, then 0x80 out of
// 0xFF80, then 0x40. Alpha is fixed at 255 here; DrawText hands its own alpha to Draw separately.
SDL_Color ColourOf(unsigned rgb) {
    return SDL_Color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                     static_cast<Uint8>(rgb), 255};
}

}  // namespace

int RegisterFontFile(const char* sjisPath) {
    if (!sjisPath) return -1;
    // Family names already read ahead for this path are moved into the registration; without them
    // Register gets only the path.
    if (auto names = detail::FontAhead().TakeFamilyNames(sjisPath)) {
        return detail::RegisteredFonts().Register(sjisPath, std::move(*names)) ? 0 : -1;
    }
    return detail::RegisteredFonts().Register(sjisPath) ? 0 : -1;
}

void UnregisterFontFile(const char* sjisPath) {
    if (sjisPath) detail::RegisteredFonts().Unregister(sjisPath);
}

// Does nothing once media has started. The shape goes through the same ShapeOf as in CreateFont,
// so equal arguments there ask TakeFace for the same shape.
void OpenFontFileAhead(const char* sjisPath, int size, int thickness, int fontType, int edgeSize) {
    if (!sjisPath || detail::Started()) return;
    detail::FontAhead().Begin(sjisPath, detail::ShapeOf(size, thickness, fontType, edgeSize));
}

int CreateFont(const char* sjisFace, int size, int thickness, int fontType, int edgeSize) {
    if (!detail::Started()) return -1;
    std::string storage;
    // A null face is resolved as an empty name.
    const std::string face(ToUtf8(sjisFace ? sjisFace : "", storage));
    const detail::FontShape shape = detail::ShapeOf(size, thickness, fontType, edgeSize);
    const std::string file = detail::RegisteredFonts().Resolve(face);
    // A face opened ahead for this file and shape is used up first; otherwise the file is opened
    // now, on the calling thread.
    auto font = detail::FontAhead().TakeFace(file, shape);
    if (!font) font = detail::GlyphFont::Open(file, shape.size, shape.bold, shape.edge);
    if (!font) return -1;
    return detail::Fonts().Add(std::move(font));
}

// Queued text holds its font: the font stays until the queue has run.
void DeleteFont(int font) {
    detail::RunQueuedDrawing();
    detail::Fonts().Remove(font);
}

void SetDefaultFontSize(int size) {
    // Default-font text already queued must be drawn at the size in force when it was asked for,
    // so the queue runs before the change.
    detail::RunQueuedDrawing();
    detail::Fonts().SetDefaultSize(size);
}

void SetDefaultFontType(int edged) {
    detail::RunQueuedDrawing();
    detail::Fonts().SetDefaultEdged(edged != 0);
}

void DrawText(int x, int y, const char* sjisText, unsigned colour, int font, unsigned edgeColour) {
    if (!detail::Started() || !sjisText || !*sjisText) return;
    detail::GlyphFont* glyphs = detail::Fonts().FindOrDefault(font);
    if (!glyphs) return;
    // The print must take in whatever affects the pixels: FlipScreen skips a frame whose print is
    // unchanged, so a value left out here could change without being shown.
    std::uint64_t command = detail::Mix(0x54455854, static_cast<std::uint64_t>(font));
    // Going through 32 bits first stops a negative y from sign-extending over x: x = 1, y = -1
    // packs to 0x00000001FFFFFFFF.
    command = detail::Mix(command, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
                                       static_cast<std::uint32_t>(y));
    command = detail::Mix(command, (static_cast<std::uint64_t>(colour) << 32) | edgeColour);
    command = detail::Mix(command, detail::DrawAlpha());
    // The default font keeps one handle whatever its settings, so they are mixed in too: size 16
    // with edges adds 33.
    if (font == kDefaultFont) {
        command = detail::Mix(command, static_cast<std::uint64_t>(detail::Fonts().DefaultSize()) << 1 |
                                           (detail::Fonts().DefaultEdged() ? 1 : 0));
    }
    detail::NoteDraw(detail::MixText(command, sjisText));
    // Read now, since the draw alpha may have changed by the time the queue runs.
    const Uint8 alpha = detail::DrawAlpha();
    // Converted when the draw runs: a frame that changes nothing, or one
    // skipped over, drops its commands unconverted.
    detail::Queue().Add(0, [glyphs, x, y, sjis = std::string(sjisText), colour, edgeColour, alpha] {
        std::string storage;
        glyphs->Draw(detail::VideoState().renderer, x, y, ToUtf8(sjis.c_str(), storage), ColourOf(colour),
                     ColourOf(edgeColour), alpha);
    });
}

// Measures at once, without touching the queue; 0 also stands for a missing font.
int GetTextWidth(const char* sjisText, int font) {
    if (!detail::Started() || !sjisText) return 0;
    detail::GlyphFont* glyphs = detail::Fonts().FindOrDefault(font);
    if (!glyphs) return 0;
    std::string storage;
    return glyphs->TextWidth(ToUtf8(sjisText, storage));
}

int GetFontSize(int font) {
    // Answered from the setting, so the default font need not be opened.
    if (font == kDefaultFont) return detail::Fonts().DefaultSize();
    detail::GlyphFont* glyphs = detail::Fonts().Find(font);
    return glyphs ? glyphs->Size() : -1;
}

// Text still queued has not been drawn when this counts.
int CachedGlyphCount(int font) {
    detail::GlyphFont* glyphs =
        font == kDefaultFont ? detail::Fonts().Default() : detail::Fonts().Find(font);
    return glyphs ? glyphs->CachedGlyphs() : -1;
}

}  // namespace sorivane::media
