/*
 * Forwards the window's drawing and measuring to the media layer, with the two colours fixed here.
 */
#include "events/message/text_painter.h"

#include "media/text.h"

namespace sorivane::events {

namespace {

constexpr unsigned kTextColour = 0xFFFFFF;
constexpr unsigned kEdgeColour = 0x000000;

class MediaPainter final : public TextPainter {
public:
    void Draw(int x, int y, const char* sjisText, int font) override {
        media::DrawText(x, y, sjisText, kTextColour, font, kEdgeColour);
    }
    int Width(const char* sjisText, int font) override { return media::GetTextWidth(sjisText, font); }
    int FontSize(int font) override { return media::GetFontSize(font); }
};

}  // namespace

// The painter is built on the first call and lasts until the program ends, so a Message can keep
// its address.
TextPainter& MediaTextPainter() {
    static MediaPainter painter;
    return painter;
}

}  // namespace sorivane::events
