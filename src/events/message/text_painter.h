// Where the message window's text goes: the media layer's text drawing in
// play, a recorder in tests that check the layout.
#pragma once

namespace sorivane::events {

class TextPainter {
public:
    virtual ~TextPainter() = default;
    // White text with a black edge at (x, y) of the current render target.
    virtual void Draw(int x, int y, const char* sjisText, int font) = 0;
    virtual int Width(const char* sjisText, int font) = 0;
    virtual int FontSize(int font) = 0;
};

// Draws through the media layer (from its glyph cache).
TextPainter& MediaTextPainter();

}  // namespace sorivane::events
