// One opened font at one size, with its glyph cache: each glyph is rendered
// once, in white, into a small texture (and an edge texture for edged fonts)
// and then drawn in any colour through the texture's colour modulation.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sorivane::media::detail {

class GlyphFont {
public:
    // edgeSize 0 = no edge. Null when the file cannot be opened.
    static std::unique_ptr<GlyphFont> Open(const std::string& file, int size, bool bold,
                                           int edgeSize);
    GlyphFont(const GlyphFont&) = delete;
    GlyphFont& operator=(const GlyphFont&) = delete;
    ~GlyphFont();

    int Size() const { return size_; }
    bool Edged() const { return edgeSize_ > 0; }

    // Whether the face draws ink for every character of UTF-8 text that it
    // claims to have, and has at least one: a file cut short or with damaged
    // glyph tables opens, then draws nothing.
    bool DrawsInk(std::string_view utf8);
    // Sum of the glyph advances of UTF-8 text.
    int TextWidth(std::string_view utf8);
    // Draws UTF-8 text with its top-left corner at (x, y) onto the
    // renderer's current target: every edge first, then the glyphs, so an
    // edge never covers the neighbouring glyph.
    void Draw(SDL_Renderer* renderer, int x, int y, std::string_view utf8, SDL_Color colour,
              SDL_Color edgeColour, Uint8 alpha);
    // Drops the textures (they belong to a renderer about to go away).
    void DropTextures();
    int CachedGlyphs() const { return static_cast<int>(glyphs_.size()); }

private:
    struct Glyph {
        char32_t drawn = 0;  // what is shown: the character, '?', or 0 for nothing
        int advance = 0;
        bool rendered = false;
        SDL_Texture* fill = nullptr;
        SDL_Rect fillRect{};  // relative to the pen position at the line's top
        SDL_Texture* edge = nullptr;
        SDL_Rect edgeRect{};
        std::uint64_t lastUse = 0;
    };

    GlyphFont(TTF_Font* face, TTF_Font* outline, int size, int edgeSize);
    // The code point actually drawn: '?' for one the font lacks.
    char32_t Printable(char32_t c);
    // The cached glyph for a character (rendered on first draw only).
    Glyph& Metrics(char32_t c);
    Glyph& Rendered(SDL_Renderer* renderer, char32_t c);
    // Makes room for one more glyph when the cache is full: the least
    // recently used half goes.
    void Trim();

    TTF_Font* face_;
    TTF_Font* outline_;  // the same face stroked by edgeSize_; null without edge
    int size_;
    int edgeSize_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::uint64_t uses_ = 0;
};

}  // namespace sorivane::media::detail
