// The window, the 800x600 back buffer and the frame clock.
//
// Conventions shared by every media header: handles are int and -1 means
// failure; render target -2 is the back buffer; colours are 0xRRGGBB; text
// and paths are Shift-JIS bytes (paths with backslashes). Nothing here throws.
#pragma once

namespace sorivane::media {

constexpr int kBackBuffer = -2;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// Options taken before MediaInit.
void SetScreenMode(int width, int height, int colourBits, int refreshRate);
void SetWindowTitle(const char* sjisTitle);
void SetWindowIcon(int iconId);

// 1 = window, 0 = full screen at the desktop size (the 800x600 picture is
// scaled to fit and centred). Callable before and after MediaInit; after it,
// the switch happens at once and the restore callback runs.
void SetWindowMode(int windowed);
int IsWindowed();
// The window's size in window mode; the user may resize and maximise it,
// and the picture is scaled to fit, centred, with bars where the shapes
// differ (mouse positions are mapped back onto the picture). Before
// MediaInit, the size to open with: one smaller than 200x150 or larger than
// the desktop opens 800x600 instead. Afterwards it cannot be set; Get
// reports the size the window last had in window mode.
void SetWindowSize(int width, int height);
void GetWindowSize(int* width, int* height);
void GetDesktopSize(int* width, int* height);
void SetCursorVisible(int visible);

// Starts SDL, the window, the renderer, audio (silence when there is no
// device) and the font engine. 0 on success, -1 on failure.
int MediaInit();
void MediaEnd();
bool MediaStarted();

// Handles window and input events. Nonzero once the window was closed, or
// lost (see DisplayLoss).
int ProcessMessages();
// Null while the window and the display connection are fine; once another
// program destroyed the window or the connection to the display broke, a
// line saying which (English, for standard error). Stays set after
// MediaEnd, until the next MediaInit.
const char* DisplayLoss();

// Clears the current render target to transparent black (the back buffer to
// opaque black). 0 on success.
int ClearScreen();

// Presents the back buffer (with the debug text on top) and waits for the
// next 1/60 s unless pacing is off. Drawing since the last present is done
// here, not when it is asked for; a frame whose drawing equals the one shown
// is neither drawn nor presented.
int FlipScreen();
// Frames presented to the window, and drawing commands carried out, since
// MediaInit (tests and benchmarks).
long long PresentedFrames();
long long DrawCommandsRun();

// Benchmarks and tests run frames as fast as they can.
void SetFramePacing(bool paced);

// The frame loop, after a frame the engine found quiet (nothing but input
// can change the next `frames` frames; INT_MAX: nothing but input) and that
// changed nothing on the screen: sleeps until input, a window event or an
// event pushed by another thread arrives, or those frames have passed (at
// most a few seconds), and leaves what arrived queued for the next frame,
// which runs at once. Returns the frames that passed as the loop would have
// run them: all of them, or those up to and including the one during which
// input arrived (the frame after it sees the input, as it would have).
// Returns 0 at once when frames are not paced, a notice is counting down,
// pictures are still being decoded or input is already waiting.
int RestUntilInput(int frames);
// How many times RestUntilInput slept so far (tests; any thread may ask).
long long Rests();

// Called (on the main thread) after render targets or the device were lost,
// and after a screen-mode switch: the engine redraws its surfaces there.
void SetRestoreCallback(void (*callback)());

}  // namespace sorivane::media
