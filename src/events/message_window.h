// The process-wide state of the message window: the two layers the script
// assigned to it (the speaker plate and the text) and the message font.
#pragma once

#include "engine/layer.h"

namespace sorivane::events {

struct MessageWindowState {
    // Until the script assigns them, both hold 0 as image and screen.
    engine::Layer NameLayerRecord{-1, -1, -1, -1, -1, -1, 0, 0};
    engine::Layer MessageLayerRecord{-1, -1, -1, -1, -1, -1, 0, 0};
    // The font all message text is drawn with (made at start-up).
    int MessageFont = -1;
};

MessageWindowState& MessageWindow();
void ResetMessageWindow();

// The face and the look of the message font.
constexpr int kMessageFontSize = 26;
constexpr int kMessageFontThickness = 8;
constexpr int kMessageFontEdge = 1;

}  // namespace sorivane::events
