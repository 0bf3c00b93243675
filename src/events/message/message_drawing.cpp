/*
 * Paints one frame of the message window into up to two layer surfaces, the speaker's plate and
 * the text window, and puts both records into the sequence's layer table. Each surface is first
 * reset to its picture by StartSurface, so nothing of the previous frame remains under the new
 * text. The records are the shared ones of engine::MessageWindow(), so an alpha changed here
 * carries over to the next frame.
 */
#include "events/message/message_drawing.h"

#include "engine/layers.h"
#include "engine/message_window.h"
#include "events/message/message_text.h"
#include "events/message/text_painter.h"
#include "media/image.h"
#include "media/screen.h"

namespace sorivane::events {

namespace {

constexpr int kOpaque = 255;

// Selects the layer's surface and clears it back to the layer's picture.
// A handle that is not a render target (a stale record from a hand-made
// save, say) is refused by the media layer; the drawing is then skipped
// rather than landing on whatever target was current.
bool StartSurface(const engine::Layer& record) {
    if (media::SetRenderTarget(record.screen) != 0) return false;
    media::ClearScreen();
    media::DrawImage(0, 0, record.image, 1);
    return true;
}

// Centres the name both ways, dropping fractions: a plate 200 wide and a name 81 wide give x = 59.
// A name wider than the plate gets a negative x and overhangs on both sides.
void DrawSpeakerOnPlate(const std::string& speaker, const engine::Layer& plate, int font,
                        TextPainter& painter) {
    const int width = painter.Width(speaker.c_str(), font);
    const int size = painter.FontSize(font);
    const int x = static_cast<int>(plate.width * 0.5 - width * 0.5);
    const int y = static_cast<int>(plate.height * 0.5 - size * 0.5);
    painter.Draw(x, y, speaker.c_str(), font);
}

void DrawBody(std::string_view body, int revealed, int line, const TextGrid& grid, int font,
              TextPainter& painter) {
    const std::size_t end =
        static_cast<std::size_t>(revealed) < body.size() ? static_cast<std::size_t>(revealed) : body.size();
    int column = 0;
    // Room for two bytes and a terminator; the third byte is not written again and stays zero.
    char cell[3] = {};
    for (std::size_t i = 0; i < end;) {
        if (body[i] == '\n') {
            ++line;
            column = 0;
            ++i;
            continue;
        }
        const int length = CharLength(body, i);
        cell[0] = body[i];
        cell[1] = length == 2 ? body[i + 1] : '\0';
        i += static_cast<std::size_t>(length);
        painter.Draw(grid.originX + grid.pitch * column, grid.originY + grid.LinePitch() * line, cell, font);
        ++column;
    }
}

}  // namespace

bool LayerAssigned(const engine::Layer& record) { return record.screen != 0 && record.screen != -1; }

void DrawMessageWindow(const std::string& speaker, std::string_view body, int revealed,
                       const TextGrid& grid, engine::LayerTable& layers, TextPainter& painter) {
    engine::MessageWindowState& window = engine::MessageWindow();
    engine::Layer& plate = window.NameLayerRecord;
    engine::Layer& text = window.MessageLayerRecord;
    const bool hasPlate = LayerAssigned(plate);

    if (hasPlate) {
        const bool drawn = StartSurface(plate);
        if (speaker.empty()) {
            plate.alpha = 0;
        } else {
            if (drawn) DrawSpeakerOnPlate(speaker, plate, window.MessageFont, painter);
            // Brings the plate back after a message without a speaker set its alpha to 0; a
            // positive alpha is kept.
            if (plate.alpha <= 0) plate.alpha = kOpaque;
        }
        engine::PutLayer(layers, plate);
    }

    if (LayerAssigned(text)) {
        if (StartSurface(text)) {
            int line = 0;
            if (!speaker.empty() && !hasPlate) {
                painter.Draw(grid.originX, grid.originY, speaker.c_str(), window.MessageFont);
                line = 1;
            }
            DrawBody(body, revealed, line, grid, window.MessageFont, painter);
        }
        if (text.alpha <= 0) text.alpha = kOpaque;
        engine::PutLayer(layers, text);
    }
    // Reached on every path, so later drawing does not land in a layer's surface.
    media::SetRenderTarget(media::kBackBuffer);
}

}  // namespace sorivane::events
