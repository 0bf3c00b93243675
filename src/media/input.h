// The mouse as seen through the window events handled in ProcessMessages.
#pragma once

namespace sorivane::media {

constexpr int kMouseLeft = 1;
constexpr int kMouseRight = 2;
constexpr int kMouseMiddle = 4;

// Position as this frame shows it: in window mode in picture pixels (a
// resized window is mapped back onto the scaled picture), in full screen in
// the window's own pixels.
void GetMousePosition(int* x, int* y);
// Button bits as this frame shows them: 1 left, 2 right, 4 middle. A click
// that came and went between two frames shows pressed in one frame and
// released in the next (see detail/click_latch.h).
int GetMouseButtons();
// Wheel notches since the last reset (positive away from the user).
int GetMouseWheel(bool reset);

// Synthetic input: pushes real window events that ProcessMessages handles
// like a real mouse. Positions are window client pixels.
void PushMouseMotion(int x, int y);
void PushMouseButton(int button, bool down);
void PushMouseWheel(int notches);
void PushQuit();

}  // namespace sorivane::media
