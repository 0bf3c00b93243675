// The mouse as the events see it: sampled once per frame before any event
// runs, so every event of the frame sees the same position and the same
// pressed-this-frame state. Positions are in 800x600 screen pixels; in full
// screen the window's pixels are mapped back onto the centred picture.
#pragma once

#include <memory>

namespace sorivane::engine {

// How full-screen window pixels map back to the 800x600 picture: the
// picture is scaled by scale and shifted by the offsets of the side (or top
// and bottom) bars. Worked out once per process from the desktop size.
struct FullScreenMapping {
    double scale = 0.0;
    int offsetX = 0;
    int offsetY = 0;
    bool computed = false;
};

// The process-wide mapping Mouse::Update uses (a member of the state home).
FullScreenMapping& CurrentFullScreenMapping();

// The mapping for a desktop of that size. A size that is not positive gives
// the identity mapping with computed false, so it is worked out again once
// the size is known.
FullScreenMapping ComputeFullScreenMapping(int desktopWidth, int desktopHeight);

// Window pixels to picture pixels, each truncated toward zero; positions on
// the bars come out negative or beyond the picture.
void MapToLogical(const FullScreenMapping& mapping, int* x, int* y);

class Mouse {
public:
    // Counts are the frames a button has been held including this one (1 =
    // pressed this frame, 0 = up); press positions are where the cursor was
    // when the count became 1, kept until the next press.
    int x = 0;
    int y = 0;
    int leftCount = 0;
    int leftPressX = 0;
    int leftPressY = 0;
    int rightCount = 0;
    int rightPressX = 0;
    int rightPressY = 0;
    int middleCount = 0;
    int middlePressX = 0;
    int middlePressY = 0;
    // Notches turned since the previous frame; an event that uses them may
    // set it to 0 so that later events of the frame do not see them again.
    int wheel = 0;

    // Makes the one Mouse. A second call shows a debug text for one frame
    // and keeps the existing one, which it returns.
    static Mouse* Create();
    // The one Mouse, or null before Create and after Destroy.
    static Mouse* Instance();
    static void Destroy();

    // Samples the media layer's mouse; the main loop calls it once per frame
    // after clearing the screen and before the events run.
    void Update();

    Mouse(const Mouse&) = delete;
    Mouse& operator=(const Mouse&) = delete;

private:
    Mouse() = default;
    friend struct std::default_delete<Mouse>;
};

}  // namespace sorivane::engine
