// Drawing the message window: the speaker plate and the revealed text,
// painted into the render targets of the two layers the script assigned
// (MessageWindow()), on a fixed grid of character cells.
#pragma once

#include <string>
#include <string_view>

#include "engine/layer.h"

namespace sorivane::events {

class TextPainter;

// Every character, one byte or two, takes one cell of `pitch` pixels;
// lines are `pitch` + 5 apart. No wrapping: the lines are the source's.
struct TextGrid {
    int originX = 0;
    int originY = 0;
    int pitch = 0;

    int LinePitch() const { return pitch + 5; }
};

// Until the script assigns a layer its record holds 0 (no handle is 0), and
// a layer without a surface holds -1: neither is drawn into or put.
bool LayerAssigned(const engine::Layer& record);

// One frame of the window: the plate cleared back to its picture with the
// speaker centred on it (the plate hidden when there is no speaker), and
// the window cleared back to its picture with the first `revealed` bytes of
// the body, one cell per character; the speaker takes the window's first
// line when there is no plate. Both layers are then handed to the
// sequence. Each surface is drawn in one pass.
void DrawMessageWindow(const std::string& speaker, std::string_view body, int revealed,
                       const TextGrid& grid, engine::LayerTable& layers, TextPainter& painter);

}  // namespace sorivane::events
