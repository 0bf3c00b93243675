// Where the 800x600 picture sits in the window: scaled to fit and centred
// (bars where the shapes differ), in a resized window as in full screen.
#pragma once

namespace sorivane::media::detail {

// Window pixels to picture pixels in a window of windowW x windowH,
// truncated toward zero; positions on the bars fall outside 0..799, 0..599.
// A window of the picture's own size maps each pixel to itself.
void WindowToPicture(int windowW, int windowH, int* x, int* y);
// The other way: the window pixel in the middle of those that show a
// picture pixel.
void PictureToWindow(int windowW, int windowH, int* x, int* y);

// The window's size now (the picture's size before MediaInit).
void CurrentWindowSize(int* width, int* height);

// The smallest window the player can be shrunk to.
constexpr int kSmallestWindowWidth = 200;
constexpr int kSmallestWindowHeight = 150;

// Before the window opens: a size asked for that is smaller than the
// smallest window or larger than the desktop gives way to the picture's own.
void FitWindowSizeToDesktop();
// After a size change: the size, when it is a window's and not full screen,
// is the one window mode comes back to and GetWindowSize reports.
void RememberWindowSize();

}  // namespace sorivane::media::detail
