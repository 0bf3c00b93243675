// The message window's state shared by the message event, the window
// commands and text drawn into layers: the two layers the script assigned
// to it (the speaker plate and the text) and the message font. It lives in
// the state home (engine_state.h).
#pragma once

#include "engine/layer.h"

namespace sorivane::engine {

struct MessageWindowState {
    // Until the script assigns them, both hold 0 as image and screen.
    Layer NameLayerRecord{-1, -1, -1, -1, -1, -1, 0, 0};
    Layer MessageLayerRecord{-1, -1, -1, -1, -1, -1, 0, 0};
    // The font all message text is drawn with (made at start-up).
    int MessageFont = -1;
};

// The process's message window (a member of the state home).
MessageWindowState& MessageWindow();

// The face and the look of the message font.
constexpr int kMessageFontSize = 26;
constexpr int kMessageFontThickness = 8;
constexpr int kMessageFontEdge = 1;

}  // namespace sorivane::engine
