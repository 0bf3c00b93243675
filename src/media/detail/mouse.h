// The mouse as the window events left it, and the quit flag.
#pragma once

#include "media/detail/click_latch.h"

namespace sorivane::media::detail {

struct MouseState {
    ClickLatch clicks;  // position and buttons as this frame shows them
    int wheel = 0;      // notches since the last reset
    bool quit = false;
    // Where the last pushed motion goes, so that a button pushed right
    // after it (before ProcessMessages) happens at the same place.
    int pushedX = 0;
    int pushedY = 0;
};

MouseState& Mouse();

}  // namespace sorivane::media::detail
