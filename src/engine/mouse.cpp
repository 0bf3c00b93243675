/*
 * Samples buttons, cursor and wheel into the one Mouse kept in the engine state. Update first
 * advances the hold counts, then reads the position and, in full screen, maps it to picture
 * pixels, and only then records press positions, so these are in picture pixels too. The mapping
 * is computed on first need and reused.
 */
#include "engine/mouse.h"

#include <climits>
#include <cmath>

#include "engine/engine_state.h"
#include "engine/texts.h"
#include "media/debug.h"
#include "media/input.h"
#include "media/screen.h"

namespace sorivane::engine {

namespace {

// Truncation toward zero, held inside int so a wild position cannot overflow.
int TruncateToInt(double value) {
    // The negated comparison also catches NaN, which fails every comparison and so gives INT_MIN
    // instead of an undefined cast.
    if (!(value > static_cast<double>(INT_MIN))) return INT_MIN;
    if (!(value < static_cast<double>(INT_MAX))) return INT_MAX;
    return static_cast<int>(value);
}

// Stops at INT_MAX, so a button held for very long can neither overflow nor come back to 1 and
// look newly pressed.
void CountButton(bool down, int* count) {
    if (!down) {
        *count = 0;
    } else if (*count < INT_MAX) {
        ++*count;
    }
}

}  // namespace

FullScreenMapping& CurrentFullScreenMapping() { return State().fullScreenMapping; }

FullScreenMapping ComputeFullScreenMapping(int desktopWidth, int desktopHeight) {
    FullScreenMapping mapping;
    if (desktopWidth <= 0 || desktopHeight <= 0) {
        mapping.scale = 1.0;
        return mapping;
    }
    const double sx = desktopWidth / static_cast<double>(media::kScreenWidth);
    const double sy = desktopHeight / static_cast<double>(media::kScreenHeight);
    // The smaller ratio lets the whole picture fit. A 1920x1080 desktop gives 2.4 and 1.8, so the
    // scale is 1.8, the picture 1440 wide and offsetX (1920 - 1440) / 2 = 240.
    if (sx > sy) {
        mapping.scale = sy;
        mapping.offsetX = TruncateToInt((desktopWidth - media::kScreenWidth * mapping.scale) * 0.5);
    } else {
        mapping.scale = sx;
        mapping.offsetY = TruncateToInt((desktopHeight - media::kScreenHeight * mapping.scale) * 0.5);
    }
    mapping.computed = true;
    return mapping;
}

void MapToLogical(const FullScreenMapping& mapping, int* x, int* y) {
    // A zero, negative, NaN or infinite scale leaves the position unmapped. With scale 1.8 and
    // offsetX 240, window x 1140 becomes 500 and x 60, on the left bar, becomes -100.
    if (!(mapping.scale > 0.0) || !std::isfinite(mapping.scale)) return;
    *x = TruncateToInt((static_cast<double>(*x) - mapping.offsetX) / mapping.scale);
    *y = TruncateToInt((static_cast<double>(*y) - mapping.offsetY) / mapping.scale);
}

Mouse* Mouse::Create() {
    std::unique_ptr<Mouse>& instance = State().mouse;
    if (instance != nullptr) {
        media::DebugPrint("%s", texts::kMouseExists);
        return instance.get();
    }
    // The constructor is private, which rules out std::make_unique here.
    instance.reset(new Mouse());
    return instance.get();
}

Mouse* Mouse::Instance() { return State().mouse.get(); }

void Mouse::Destroy() { State().mouse.reset(); }

void Mouse::Update() {
    const int buttons = media::GetMouseButtons();
    CountButton((buttons & media::kMouseLeft) != 0, &leftCount);
    CountButton((buttons & media::kMouseRight) != 0, &rightCount);
    CountButton((buttons & media::kMouseMiddle) != 0, &middleCount);

    media::GetMousePosition(&x, &y);

    if (media::IsWindowed() == 0) {
        FullScreenMapping& mapping = CurrentFullScreenMapping();
        // Stays false after an unusable desktop size, so the next full-screen frame asks again.
        if (!mapping.computed) {
            int width = 0;
            int height = 0;
            media::GetDesktopSize(&width, &height);
            mapping = ComputeFullScreenMapping(width, height);
        }
        MapToLogical(mapping, &x, &y);
    }

    if (leftCount == 1) {
        leftPressX = x;
        leftPressY = y;
    }
    if (rightCount == 1) {
        rightPressX = x;
        rightPressY = y;
    }
    if (middleCount == 1) {
        middlePressX = x;
        middlePressY = y;
    }

    // Assigned, not added, so a 0 set by an event lasts only until the next sample.
    wheel = media::GetMouseWheel(true);
}

}  // namespace sorivane::engine
