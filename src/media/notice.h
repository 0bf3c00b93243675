// A short notice for the player ("the game could not be saved"), shown over
// the presented frame in the lower-left corner of the game's picture for
// about three seconds. It is drawn onto the window after the back buffer
// was copied there, so the game's own screens, and everything read from the
// back buffer (save thumbnails, screenshots), never hold it; it takes no
// input and does not stop the game. While it shows and after it went, an
// unchanged frame still costs nothing: the notice is part of the frame's
// print, and a resting notice does not change.
#pragma once

#include <cstdint>
#include <vector>

namespace sorivane::media {

// How many presented-or-unchanged frames a notice stays: three seconds at 60 Hz.
constexpr int kNoticeFrames = 180;

// Adds a line (Shift-JIS) to the notice, below the ones still on screen
// (at most three are kept, the oldest goes), and shows it for its time
// again from now.
void ShowNotice(const char* sjisText);
bool NoticeShowing();

// The window's pixels as last presented (0xAARRGGBB), as the player saw
// them: with the notice, scaled and letterboxed. For tests, which run on
// the software renderer, where the window keeps its last picture.
std::vector<std::uint32_t> ReadPresentedPixels(int x, int y, int width, int height);

}  // namespace sorivane::media
