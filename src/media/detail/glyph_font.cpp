/*
 * Draws text glyph by glyph through a cache that holds each character's advance and, once it has
 * been drawn, its textures. Metrics fills in the advance without a renderer, which is enough for
 * TextWidth; Rendered builds on it and makes the fill and edge textures the first time Draw needs
 * them. Textures are white and tinted at draw time, so one set serves all colours. Trim keeps the
 * cache bounded, and DropTextures empties it of textures but keeps the advances.
 */
#include "media/detail/glyph_font.h"

#include <algorithm>
#include <vector>

#include "media/detail/utf8_walk.h"
#include "media/text.h"

namespace sorivane::media::detail {

namespace {

// Bounding box of the pixels with any coverage; empty for a blank glyph.
SDL_Rect InkBox(SDL_Surface* surface) {
    // The box starts inside out, so the first inked pixel sets all four sides; right stays -1 when
    // there is none. Ink in columns 3 to 5 gives left 3 and width 5 - 3 + 1 = 3.
    int left = surface->w, top = surface->h, right = -1, bottom = -1;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            // The top byte is alpha only in ARGB8888, which is why RenderWhite converts other
            // formats.
            if ((row[x] >> 24) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    SDL_UnlockSurface(surface);
    if (right < 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

// A white glyph as a 32-bit surface with alpha, or null for a blank one.
SDL_Surface* RenderWhite(TTF_Font* font, char32_t c) {
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    if (rendered->format->format == SDL_PIXELFORMAT_ARGB8888) return rendered;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    // Freed whether or not the conversion worked; a failed one returns null and is treated like a
    // blank glyph. The caller owns the surface it gets.
    SDL_FreeSurface(rendered);
    return converted;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void DrawGlyphTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& place, int x,
                      int y, SDL_Color colour, Uint8 alpha) {
    if (!texture) return;
    // Colour and alpha are state of the shared cached texture, so they are set again before each
    // copy.
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, alpha);
    const SDL_Rect target{x + place.x, y + place.y, place.w, place.h};
    SDL_RenderCopy(renderer, texture, nullptr, &target);
}

}  // namespace

std::unique_ptr<GlyphFont> GlyphFont::Open(const std::string& file, int size, bool bold,
                                           int edgeSize) {
    TTF_Font* face = TTF_OpenFont(file.c_str(), size);
    if (!face) return nullptr;
    TTF_Font* outline = nullptr;
    if (edgeSize > 0) {
        // The outline is a setting of the whole TTF_Font, so the edge needs a second face of the
        // same file beside the plain one.
        outline = TTF_OpenFont(file.c_str(), size);
        if (!outline) {
            TTF_CloseFont(face);
            return nullptr;
        }
        TTF_SetFontOutline(outline, edgeSize);
    }
    if (bold) {
        TTF_SetFontStyle(face, TTF_STYLE_BOLD);
        // The outline face must be bold too, or the stroke would follow a thinner glyph than the
        // fill.
        if (outline) TTF_SetFontStyle(outline, TTF_STYLE_BOLD);
    }
    return std::unique_ptr<GlyphFont>(new GlyphFont(face, outline, size, edgeSize));
}

GlyphFont::GlyphFont(TTF_Font* face, TTF_Font* outline, int size, int edgeSize)
    : face_(face), outline_(outline), size_(size), edgeSize_(outline ? edgeSize : 0) {}

GlyphFont::~GlyphFont() {
    DropTextures();
    TTF_CloseFont(face_);
    if (outline_) TTF_CloseFont(outline_);
}

// SDL_DestroyRenderer frees the textures made with it, so this must run before the renderer goes.
// Clearing rendered makes the next draw build them again.
void GlyphFont::DropTextures() {
    for (auto& [c, glyph] : glyphs_) {
        if (glyph.fill) SDL_DestroyTexture(glyph.fill);
        if (glyph.edge) SDL_DestroyTexture(glyph.edge);
        glyph.fill = nullptr;
        glyph.edge = nullptr;
        glyph.rendered = false;
    }
}

char32_t GlyphFont::Printable(char32_t c) {
    if (c < 0x20 || c == 0x7F) return 0;  // control characters take no room
    if (TTF_GlyphIsProvided32(face_, c)) return c;
    return U'?';
}

void GlyphFont::Trim() {
    if (glyphs_.size() < static_cast<std::size_t>(kGlyphCacheLimit)) return;
    std::vector<std::uint64_t> uses;
    uses.reserve(glyphs_.size());
    for (const auto& [c, glyph] : glyphs_) uses.push_back(glyph.lastUse);
    auto middle = uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 2);
    // Finds the median last use without a full sort. With uses 1 to 8 the middle is index 4, value
    // 5: entries 1 to 4 go and 5 to 8 stay.
    std::nth_element(uses.begin(), middle, uses.end());
    const std::uint64_t oldestKept = *middle;
    for (auto it = glyphs_.begin(); it != glyphs_.end();) {
        if (it->second.lastUse < oldestKept) {
            if (it->second.fill) SDL_DestroyTexture(it->second.fill);
            if (it->second.edge) SDL_DestroyTexture(it->second.edge);
            it = glyphs_.erase(it);
        } else {
            ++it;
        }
    }
}

GlyphFont::Glyph& GlyphFont::Metrics(char32_t c) {
    auto found = glyphs_.find(c);
    if (found != glyphs_.end()) {
        found->second.lastUse = ++uses_;
        return found->second;
    }
    // Trimming comes before the insertion, so the new entry cannot be dropped. It can erase
    // others, so a Glyph reference must not be kept across a later call that may miss the cache.
    Trim();
    Glyph glyph;
    glyph.lastUse = ++uses_;
    glyph.drawn = Printable(c);
    int advance = 0;
    if (glyph.drawn != 0 &&
        TTF_GlyphMetrics32(face_, glyph.drawn, nullptr, nullptr, nullptr, nullptr, &advance) == 0) {
        glyph.advance = advance;
    }
    // Filed under the character asked for, not the one drawn, so a missing character is found here
    // next time without asking the font again.
    return glyphs_.emplace(c, glyph).first->second;
}

GlyphFont::Glyph& GlyphFont::Rendered(SDL_Renderer* renderer, char32_t c) {
    Glyph& glyph = Metrics(c);
    if (glyph.rendered) return glyph;
    // Set before the work, so a blank or failed glyph is not rendered again on each draw, only
    // after DropTextures.
    glyph.rendered = true;
    c = glyph.drawn;
    if (c == 0) return glyph;
    SDL_Surface* fill = RenderWhite(face_, c);
    if (!fill) return glyph;
    // A single glyph's surface starts left of the pen when the glyph has a
    // negative left bearing, and above the line when it is taller than the
    // font's ascent; undo both so every glyph sits on the same baseline.
    int minX = 0, maxY = 0;
    TTF_GlyphMetrics32(face_, c, &minX, nullptr, nullptr, &maxY, nullptr);
    // With minX -2 the surface starts 2 pixels left of the pen, so fillRect.x becomes -2; with
    // maxY 20 and ascent 18, fillRect.y becomes -2.
    const int penX = std::max(0, -minX);
    const int lineTop = std::max(0, maxY - TTF_FontAscent(face_));
    glyph.fillRect = SDL_Rect{-penX, -lineTop, fill->w, fill->h};
    const SDL_Rect fillInk = InkBox(fill);
    if (fillInk.w > 0) glyph.fill = MakeTexture(renderer, fill);
    if (outline_ && fillInk.w > 0) {
        if (SDL_Surface* edge = RenderWhite(outline_, c)) {
            // The stroke grows the glyph by edgeSize_ on every side; placing
            // it by its ink box keeps it centred whatever padding the
            // outline surface carries.
            const SDL_Rect edgeInk = InkBox(edge);
            if (edgeInk.w > 0) {
                glyph.edge = MakeTexture(renderer, edge);
                // With fillRect.x 0, fill ink at 1, edgeSize_ 2 and edge ink at 0, x is 0 + 1 - 2
                // - 0 = -1: the stroke begins 2 pixels left of the fill's ink.
                glyph.edgeRect = SDL_Rect{glyph.fillRect.x + fillInk.x - edgeSize_ - edgeInk.x,
                                          glyph.fillRect.y + fillInk.y - edgeSize_ - edgeInk.y,
                                          edge->w, edge->h};
            }
            SDL_FreeSurface(edge);
        }
    }
    SDL_FreeSurface(fill);
    return glyph;
}

bool GlyphFont::DrawsInk(std::string_view utf8) {
    bool provided = false;
    bool inked = true;
    ForEachCodePoint(utf8, [&](char32_t c) {
        // Characters the font lacks are passed over; the first provided one without ink, even a
        // space, settles the answer as false.
        if (!inked || !TTF_GlyphIsProvided32(face_, c)) return;
        provided = true;
        SDL_Surface* surface = RenderWhite(face_, c);
        inked = surface && InkBox(surface).w > 0;
        if (surface) SDL_FreeSurface(surface);
    });
    // Text with no provided character, empty text included, gives false.
    return provided && inked;
}

int GlyphFont::TextWidth(std::string_view utf8) {
    int width = 0;
    // The same advances move the pen in Draw, so the width matches where drawing ends; the edge's
    // overhang is not counted.
    ForEachCodePoint(utf8, [&](char32_t c) { width += Metrics(c).advance; });
    return width;
}

void GlyphFont::Draw(SDL_Renderer* renderer, int x, int y, std::string_view utf8,
                     SDL_Color colour, SDL_Color edgeColour, Uint8 alpha) {
    // All edges are drawn before any fill, so the edge of one glyph never covers the fill of its
    // neighbour. Both passes start at x and step by the same advances, which keeps them aligned.
    if (outline_) {
        int pen = x;
        ForEachCodePoint(utf8, [&](char32_t c) {
            const Glyph& glyph = Rendered(renderer, c);
            DrawGlyphTexture(renderer, glyph.edge, glyph.edgeRect, pen, y, edgeColour, alpha);
            pen += glyph.advance;
        });
    }
    int pen = x;
    ForEachCodePoint(utf8, [&](char32_t c) {
        const Glyph& glyph = Rendered(renderer, c);
        DrawGlyphTexture(renderer, glyph.fill, glyph.fillRect, pen, y, colour, alpha);
        pen += glyph.advance;
    });
}

}  // namespace sorivane::media::detail
