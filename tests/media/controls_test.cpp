/*
 * Checks the way from a key, a pad or the mouse to what a frame of the game sees, and from a drawn
 * frame to a screenshot file. Input is queued as SDL events, ProcessMessages turns the queue into
 * one frame's mouse buttons, wheel and control input, and TakeControlInput hands over the steps
 * and toggles gathered since the last call. Tests therefore push first, process next and read
 * last, and they empty leftovers before a new check. The key, stick, scaling and file name rules
 * are also tested directly, without a window.
 */
#include "media/controls.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "media/detail/control_map.h"
#include "media/detail/screenshot.h"
#include "media/detail/window_scale.h"
#include "media/image.h"
#include "media/input.h"
#include "media/screen.h"
#include "media_test_support.h"
#include "platform/paths.h"

namespace sorivane::media {
namespace {

using detail::Control;

class MediaControlsTest : public testing::MediaTest {
protected:
    // A frame's window events; the pad's state is read when SDL pumps.
    static void PadFrame() {
        // Pumping comes first so that changes of the pad are already in the queue when the frame's
        // messages are processed.
        SDL_PumpEvents();
        ProcessMessages();
    }
};

TEST(ControlMapTest, KeysAndPadButtonsDoWhatThePlayerExpects) {
    struct KeyCase {
        SDL_Keycode key;
        Uint16 modifiers;
        Control control;
    };
    // Modifiers decide some of these cases: Shift turns Tab around but makes no difference to A,
    // Ctrl takes A away, and Alt makes Enter switch full screen. The right Ctrl key reports its
    // own modifier bit and still has to count as skip.
    const KeyCase keys[] = {
        {SDLK_RETURN, 0, Control::kLeftClick},
        {SDLK_KP_ENTER, 0, Control::kLeftClick},
        {SDLK_SPACE, 0, Control::kLeftClick},
        {SDLK_ESCAPE, 0, Control::kRightClick},
        {SDLK_BACKSPACE, 0, Control::kRightClick},
        {SDLK_PAGEUP, 0, Control::kWheelUp},
        {SDLK_UP, 0, Control::kWheelUp},
        {SDLK_PAGEDOWN, 0, Control::kWheelDown},
        {SDLK_DOWN, 0, Control::kWheelDown},
        {SDLK_TAB, 0, Control::kFocusNext},
        {SDLK_TAB, KMOD_LSHIFT, Control::kFocusPrevious},
        {SDLK_RIGHT, 0, Control::kFocusNext},
        {SDLK_LEFT, 0, Control::kFocusPrevious},
        {SDLK_LCTRL, 0, Control::kSkipWhileHeld},
        {SDLK_RCTRL, KMOD_RCTRL, Control::kSkipWhileHeld},
        {SDLK_a, 0, Control::kAutoAdvance},
        {SDLK_a, KMOD_LSHIFT, Control::kAutoAdvance},
        {SDLK_a, KMOD_LCTRL, Control::kNone},
        {SDLK_RETURN, KMOD_LALT, Control::kFullScreen},
        {SDLK_RETURN, KMOD_RALT, Control::kFullScreen},
        {SDLK_F11, 0, Control::kFullScreen},
        {SDLK_F12, 0, Control::kScreenshot},
        {SDLK_b, 0, Control::kNone},
    };
    for (const KeyCase& c : keys) {
        EXPECT_EQ(detail::ControlForKey(c.key, c.modifiers), c.control)
            << SDL_GetKeyName(c.key) << " with modifiers " << c.modifiers;
    }
    struct PadCase {
        SDL_GameControllerButton button;
        Control control;
    };
    const PadCase pad[] = {
        {SDL_CONTROLLER_BUTTON_A, Control::kLeftClick},
        {SDL_CONTROLLER_BUTTON_B, Control::kRightClick},
        {SDL_CONTROLLER_BUTTON_START, Control::kRightClick},
        {SDL_CONTROLLER_BUTTON_Y, Control::kAutoAdvance},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Control::kSkipWhileHeld},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Control::kFocusPrevious},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Control::kFocusPrevious},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Control::kFocusNext},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Control::kFocusNext},
        {SDL_CONTROLLER_BUTTON_X, Control::kNone},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Control::kNone},
    };
    for (const PadCase& c : pad) {
        EXPECT_EQ(detail::ControlForPadButton(c.button), c.control)
            << SDL_GameControllerGetStringForButton(c.button);
    }
}

TEST(ControlMapTest, AStickStepsOnceAndRestsBelowTheThreshold) {
    // Values in the order the stick sends them, and the position after each.
    const int values[] = {0, 15000, 25000, 30000, 15000, 11000, 25000, -25000, -13000, -5000};
    // A push and a release have different thresholds. From rest 15000 does nothing and 25000
    // steps, but once pushed 15000 still holds and 11000 lets go. A single threshold would step
    // again and again while the stick trembles around it. The jump from 25000 to -25000 changes
    // sides without a rest between.
    const int positions[] = {0, 0, 1, 1, 1, 0, 1, -1, -1, 0};
    int position = 0;
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // The position goes back in with the next value, because the same value, such as 15000,
        // means different things at rest and when pushed.
        position = detail::StickPosition(position, values[i]);
        EXPECT_EQ(position, positions[i]) << "value " << values[i];
    }
}

// What keys pushed as window events make the frames show: clicks at the
// pointer, wheel turns and what the frame loop takes.
TEST_F(MediaControlsTest, KeysBecomeClicksWheelTurnsAndControls) {
    struct Key {
        int code;
        bool down;
        bool shift = false;
        bool alt = false;
    };
    struct Case {
        const char* name;
        std::vector<Key> keys;
        int buttons;  // shown in the first frame
        int wheel;
        // In the order focusSteps, skipHeld, autoAdvanceToggles, otherPress, fullScreenToggles. So
        // {0, false, 1, false, 0} is one switch of auto-advance that does not also count as some
        // other key.
        ControlInput taken;
    };
    const Case cases[] = {
        {"Enter clicks left", {{SDLK_RETURN, true}, {SDLK_RETURN, false}}, kMouseLeft, 0, {0, false, 0, true, 0}},
        {"Space clicks left", {{SDLK_SPACE, true}}, kMouseLeft, 0, {0, false, 0, true, 0}},
        {"Escape clicks right", {{SDLK_ESCAPE, true}}, kMouseRight, 0, {0, false, 0, true, 0}},
        {"Backspace clicks right", {{SDLK_BACKSPACE, true}}, kMouseRight, 0, {0, false, 0, true, 0}},
        {"Page Up and Up turn the wheel up", {{SDLK_PAGEUP, true}, {SDLK_UP, true}}, 0, 2, {0, false, 0, true, 0}},
        {"Page Down turns it down", {{SDLK_PAGEDOWN, true}}, 0, -1, {0, false, 0, true, 0}},
        {"Tab steps forward", {{SDLK_TAB, true}}, 0, 0, {1, false, 0, true, 0}},
        {"Shift+Tab steps back", {{SDLK_TAB, true, true}}, 0, 0, {-1, false, 0, true, 0}},
        {"Ctrl held skips", {{SDLK_LCTRL, true}}, 0, 0, {0, true, 0, true, 0}},
        {"Ctrl let go skips no more", {{SDLK_RCTRL, true}, {SDLK_RCTRL, false}}, 0, 0, {0, false, 0, true, 0}},
        {"A switches auto-advance", {{SDLK_a, true}, {SDLK_a, false}}, 0, 0, {0, false, 1, false, 0}},
        {"Alt+Enter switches full screen", {{SDLK_RETURN, true, false, true}}, 0, 0, {0, false, 0, false, 1}},
        {"F11 switches full screen", {{SDLK_F11, true}}, 0, 0, {0, false, 0, false, 1}},
        {"another key only counts as a key", {{SDLK_b, true}}, 0, 0, {0, false, 0, true, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PushMouseMotion(300, 200);
        ProcessMessages();
        // Throws away what earlier input left behind, so the values taken below come from this
        // case's keys alone.
        TakeControlInput();
        for (const Key& key : c.keys) PushKey(key.code, key.down, key.shift, key.alt);
        ProcessMessages();
        int x = 0;
        int y = 0;
        GetMousePosition(&x, &y);
        // In the Enter case the key is already up again before the frame is processed. The click
        // has to show all the same, or a quick tap would be lost.
        EXPECT_EQ(GetMouseButtons(), c.buttons);
        EXPECT_EQ(x, 300);
        EXPECT_EQ(y, 200);
        // Wheel keys in one frame add up: Page Up together with Up makes 2.
        EXPECT_EQ(GetMouseWheel(true), c.wheel);
        const ControlInput taken = TakeControlInput();
        EXPECT_EQ(taken.focusSteps, c.taken.focusSteps);
        EXPECT_EQ(taken.skipHeld, c.taken.skipHeld);
        EXPECT_EQ(taken.autoAdvanceToggles, c.taken.autoAdvanceToggles);
        EXPECT_EQ(taken.otherPress, c.taken.otherPress);
        EXPECT_EQ(taken.fullScreenToggles, c.taken.fullScreenToggles);
        ProcessMessages();
        EXPECT_EQ(GetMouseButtons(), 0) << "a key clicks once and lets go";
        // One case leaves Ctrl held. Without this release its skip would carry over into the cases
        // after it.
        PushKey(SDLK_LCTRL, false);
        ProcessMessages();
        TakeControlInput();
    }
}

TEST_F(MediaControlsTest, AKeyHeldDownClicksOnce) {
    PushKey(SDLK_RETURN, true);
    // Built by hand because the events have to carry the repeat mark that SDL sets while a key
    // stays down. SDL_PushEvent copies the event, so one structure serves for all five.
    SDL_Event repeat{};
    repeat.key.type = SDL_KEYDOWN;
    repeat.key.repeat = 1;
    repeat.key.keysym.sym = SDLK_RETURN;
    for (int i = 0; i < 5; ++i) SDL_PushEvent(&repeat);
    int clicks = 0;
    int previous = 0;
    // Twelve frames are more than the six queued events, so a repeat that clicked in a later frame
    // would still be counted.
    for (int frame = 0; frame < 12; ++frame) {
        ProcessMessages();
        // Counts changes from up to down. A button that stayed down over several frames would be
        // one click, not several.
        if ((GetMouseButtons() & kMouseLeft) && !(previous & kMouseLeft)) ++clicks;
        previous = GetMouseButtons();
    }
    EXPECT_EQ(clicks, 1);
}

// Tab then Enter at once: the Enter waits for the pointer the focus moved,
// and presses there after the pointer was seen arriving.
TEST_F(MediaControlsTest, EnterAfterAFocusStepClicksWhereTheFocusPutThePointer) {
    PushMouseMotion(10, 10);
    ProcessMessages();
    PushKey(SDLK_TAB, true);
    // Pushed before any frame is processed, so both keys arrive in the same frame. That is the
    // case in which the click could land at the old pointer position, 10,10.
    PushKey(SDLK_RETURN, true);
    ProcessMessages();
    EXPECT_EQ(TakeControlInput().focusSteps, 1);
    EXPECT_EQ(GetMouseButtons(), 0) << "the Enter waits for the focus";
    MovePointerTo(420, 310);  // what the frame loop does with the step

    int x = 0;
    int y = 0;
    ProcessMessages();
    GetMousePosition(&x, &y);
    EXPECT_EQ(GetMouseButtons(), 0) << "the pointer arrives first";
    EXPECT_EQ(x, 420);
    EXPECT_EQ(y, 310);
    // The third frame brings the press: the first took the focus step, the second showed the
    // pointer at its new place with no button down.
    ProcessMessages();
    GetMousePosition(&x, &y);
    EXPECT_EQ(GetMouseButtons(), kMouseLeft);
    EXPECT_EQ(x, 420);
    EXPECT_EQ(y, 310);
}

TEST_F(MediaControlsTest, LosingTheKeyboardLetsGoOfCtrl) {
    PushKey(SDLK_LCTRL, true);
    ProcessMessages();
    EXPECT_TRUE(TakeControlInput().skipHeld);
    // No event is pushed here: a held key has to keep skipping without repeats, and taking the
    // input does not clear it.
    ProcessMessages();
    EXPECT_TRUE(TakeControlInput().skipHeld) << "held across frames";
    // A key let go while another window has the keyboard sends no release here, so the loss of
    // focus has to end the skip itself.
    SDL_Event lost{};
    lost.window.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    ProcessMessages();
    EXPECT_FALSE(TakeControlInput().skipHeld);
}

// A pad made by SDL itself, plugged in and out while the game runs.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        // Every button and axis mapped, in SDL's order of them.
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        device_ = SDL_JoystickAttachVirtualEx(&desc);
        // The state of a virtual pad is set through an opened joystick. If attaching or opening
        // fails, joystick_ stays null and Plugged tells the test.
        if (device_ >= 0) joystick_ = SDL_JoystickOpen(device_);
    }
    ~VirtualPad() { Unplug(); }
    bool Plugged() const { return joystick_ != nullptr; }
    void Press(SDL_GameControllerButton button, bool down) {
        // Sets the state alone. It becomes a button event when SDL next updates its joysticks,
        // which PadFrame brings about.
        SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void Stick(SDL_GameControllerAxis axis, int value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value));
    }
    // Closes the joystick before its device is detached, and resets both members so that the
    // destructor can call this again after a test has pulled the pad out.
    void Unplug() {
        if (joystick_) SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
        device_ = -1;
    }

private:
    // -1 while no device is attached.
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(MediaControlsTest, APadPluggedInWhilePlayingClicksStepsAndSkips) {
    // The dummy window never has the input focus that pad events need.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    VirtualPad pad;
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    PadFrame();  // the pad is seen arriving
    TakeControlInput();
    PushMouseMotion(250, 150);
    PadFrame();

    pad.Press(SDL_CONTROLLER_BUTTON_A, true);
    PadFrame();
    EXPECT_EQ(GetMouseButtons(), kMouseLeft) << "A is Enter";
    pad.Press(SDL_CONTROLLER_BUTTON_A, false);
    PadFrame();
    EXPECT_EQ(GetMouseButtons(), 0);

    pad.Press(SDL_CONTROLLER_BUTTON_B, true);
    PadFrame();
    EXPECT_EQ(GetMouseButtons(), kMouseRight) << "B is Escape";
    pad.Press(SDL_CONTROLLER_BUTTON_B, false);
    PadFrame();
    // The clicks above were gathered as control input too, so they are cleared before steps are
    // counted.
    TakeControlInput();

    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    PadFrame();
    EXPECT_EQ(TakeControlInput().focusSteps, 1);
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    pad.Stick(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    // Two frames with the stick held over must give -1 and not -2. The pad's down button was let
    // go in the first of them, which adds no step.
    PadFrame();
    PadFrame();
    EXPECT_EQ(TakeControlInput().focusSteps, -1) << "the stick steps once while pushed";

    pad.Press(SDL_CONTROLLER_BUTTON_Y, true);
    PadFrame();
    EXPECT_EQ(TakeControlInput().autoAdvanceToggles, 1);

    pad.Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    PadFrame();
    EXPECT_TRUE(TakeControlInput().skipHeld);
    // Pulled out with the shoulder still held: the skip ends.
    pad.Unplug();
    // No release of the shoulder button was set, so the skip has to end because the pad has gone.
    PadFrame();
    EXPECT_FALSE(TakeControlInput().skipHeld);
}

TEST(WindowScaleTest, WindowPixelsMapOntoTheScaledPicture) {
    struct Case {
        int windowW;
        int windowH;
        int wx;
        int wy;
        int px;
        int py;
    };
    // The scale is the smaller of width / 800 and height / 600, and the rest is split into two
    // bars. For 1920x1080 that is 1.8, a picture 1440 wide and bars of 240, so x 1679 gives (1679
    // - 240) / 1.8 = 799.4, cut to 799. Positions on a bar before the picture come out negative,
    // not as 0, so they do not hit its edge.
    const Case cases[] = {
        {800, 600, 0, 0, 0, 0},
        {800, 600, 799, 599, 799, 599},
        {1200, 900, 600, 450, 400, 300},   // scaled 1.5, no bars
        {1200, 900, 1199, 899, 799, 599},
        {1600, 600, 400, 0, 0, 0},         // bars left and right, 400 wide
        {1600, 600, 399, 10, -1, 10},      // on the left bar
        {1600, 600, 1199, 599, 799, 599},
        {800, 1000, 0, 200, 0, 0},         // bars above and below, 200 high
        {800, 1000, 0, 199, 0, -1},
        {1920, 1080, 240, 0, 0, 0},        // as a 1920x1080 full screen
        {1920, 1080, 1679, 1079, 799, 599},
    };
    for (const Case& c : cases) {
        int x = c.wx;
        int y = c.wy;
        detail::WindowToPicture(c.windowW, c.windowH, &x, &y);
        EXPECT_EQ(x, c.px) << c.windowW << "x" << c.windowH << " at " << c.wx << "," << c.wy;
        EXPECT_EQ(y, c.py) << c.windowW << "x" << c.windowH << " at " << c.wx << "," << c.wy;
    }
    // Back the other way, a picture pixel lands on a window pixel that
    // maps onto it again.
    for (const Case& c : cases) {
        // Leaves out the point on the left bar. The point on the upper bar has px 0 and does go
        // round, so its -1 has to come back as well.
        if (c.px < 0) continue;
        int x = c.px;
        int y = c.py;
        // In the 1200x900 window picture x 400 goes to window x 600, and 600 / 1.5 is 400 again.
        detail::PictureToWindow(c.windowW, c.windowH, &x, &y);
        detail::WindowToPicture(c.windowW, c.windowH, &x, &y);
        EXPECT_EQ(x, c.px);
        EXPECT_EQ(y, c.py);
    }
    // Degenerate windows leave positions alone rather than dividing by zero.
    int x = 5;
    int y = 6;
    detail::WindowToPicture(0, 0, &x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    // The smallest window that can still be scaled: the factor is 1/800, so x 5 becomes 5 * 800 =
    // 4000, far outside the picture.
    detail::WindowToPicture(1, 1, &x, &y);
    EXPECT_EQ(x, 4000);
}

TEST_F(MediaControlsTest, AResizedWindowMapsTheMouseBackOntoThePicture) {
    PushMouseMotion(600, 450);
    ProcessMessages();
    int x = 0;
    int y = 0;
    GetMousePosition(&x, &y);
    ASSERT_EQ(x, 600) << "an 800x600 window maps each pixel to itself";

    // The media layer's one window (ids grow with every start).
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 10000 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 1200, 900);
    ProcessMessages();
    // The mouse has not moved. The same window point 600,450 now lies in a picture scaled by 1.5,
    // which gives 400,300.
    GetMousePosition(&x, &y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
    int w = 0;
    int h = 0;
    GetWindowSize(&w, &h);
    EXPECT_EQ(w, 1200) << "the size window mode comes back to";
    EXPECT_EQ(h, 900);
}

TEST(WindowSizeTest, ASizeThatDoesNotFitOpensAtThePicturesSize) {
    struct Case {
        int w;
        int h;
        int openW;
        int openH;
    };
    // 640x480 is taken as it is. Sizes that are too small, negative, zero or too large for the
    // display are replaced as a pair: -40x600 does not keep its 600.
    const Case cases[] = {
        {640, 480, 640, 480}, {1, 1, 800, 600}, {-40, 600, 800, 600}, {10000, 10000, 800, 600}, {0, 0, 800, 600},
    };
    for (const Case& c : cases) {
        // The size is set before MediaInit because it applies when the window opens. Each case
        // therefore starts and ends the media layer itself, without the fixture.
        SetWindowSize(c.w, c.h);
        ASSERT_EQ(MediaInit(), 0);
        int w = 0;
        int h = 0;
        GetWindowSize(&w, &h);
        EXPECT_EQ(w, c.openW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.openH) << c.w << "x" << c.h;
        MediaEnd();
    }
}

TEST(ScreenshotNameTest, DateAndTimeThenANumber) {
    // Each part is padded with zeros, so names sort by time. Number 1 adds nothing to the name,
    // and later ones are appended.
    EXPECT_EQ(detail::ScreenshotName(2026, 12, 4, 7, 3, 9, 1), "2026-12-04_07-03-09.png");
    EXPECT_EQ(detail::ScreenshotName(2026, 12, 4, 7, 3, 9, 2), "2026-12-04_07-03-09-2.png");
}

std::vector<std::filesystem::path> Shots(const std::string& folder) {
    std::vector<std::filesystem::path> shots;
    // Iterating over a folder that does not exist would throw, so no folder counts as no shots.
    if (!std::filesystem::exists(folder + "/screenshots")) return shots;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/screenshots")) {
        shots.push_back(entry.path());
    }
    return shots;
}

TEST_F(MediaControlsTest, F12WritesTheFrameShownAsAPngAndNeverOverwrites) {
    const std::string folder = testing::ScratchDir("game");
    platform::SetExecutableForTesting(folder + "/sorivane");
    // Something to see: two colours, with a dark edge along the right.
    const testing::Bytes left = testing::SolidPng(300, 600, 0xFF3080C0);
    // The first picture ends at x 300 and this one starts at 350, so cleared background shows
    // between them and is compared too.
    const testing::Bytes right = testing::SolidPng(400, 200, 0xFFE0A020);
    SetRenderTarget(kBackBuffer);
    ClearScreen();
    DrawImage(0, 0, CreateImageFromMemory(left.data(), left.size()), false);
    DrawImage(350, 100, CreateImageFromMemory(right.data(), right.size()), false);
    FlipScreen();
    const std::vector<std::uint32_t> shown = ReadPixels(kBackBuffer, 0, 0, kScreenWidth, kScreenHeight);
    // Row 10, column 10 lies in the first picture. This stops the test from passing by comparing
    // two blank frames.
    ASSERT_EQ(shown[10 * kScreenWidth + 10] & 0xFFFFFF, 0x3080C0u);

    PushKey(SDLK_F12, true);
    PushKey(SDLK_F12, false);
    ProcessMessages();
    // The key press only asks for a shot; the file is written when the frame is flipped.
    FlipScreen();
    PushKey(SDLK_F12, true);
    ProcessMessages();
    FlipScreen();
    const std::vector<std::filesystem::path> shots = Shots(folder);
    ASSERT_EQ(shots.size(), 2u) << "two shots in one second keep two files";

    // A folder is listed in no fixed order, but nothing is drawn between the two shots, so
    // whichever file comes first has to hold the same frame.
    SDL_Surface* png = IMG_Load(shots[0].string().c_str());
    ASSERT_NE(png, nullptr);
    // Converted to one known layout, so that a pixel can be compared as a single 32-bit value.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    ASSERT_EQ(argb->w, kScreenWidth);
    ASSERT_EQ(argb->h, kScreenHeight);
    int differing = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
        // Rows are found by pitch, which counts bytes and may be larger than the width times four.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < kScreenWidth; ++x) {
            // Alpha is forced to opaque on both sides, so only colours are compared.
            if ((row[x] | 0xFF000000u) != (shown[static_cast<std::size_t>(y) * kScreenWidth + x] | 0xFF000000u)) {
                ++differing;
            }
        }
    }
    SDL_FreeSurface(argb);
    EXPECT_EQ(differing, 0);
    // The game folder is set for the whole process, so it is put back for the tests that follow.
    platform::SetExeDirForTesting("");
}

TEST_F(MediaControlsTest, AScreenshotThatCannotBeWrittenIsReportedAndPlayGoesOn) {
    const std::string folder = testing::ScratchDir("game");
    platform::SetExecutableForTesting(folder + "/sorivane");
    // A plain file takes the name the folder needs, so the folder cannot be made and the shot has
    // nowhere to go.
    std::FILE* blocker = std::fopen((folder + "/screenshots").c_str(), "w");
    ASSERT_NE(blocker, nullptr);
    std::fclose(blocker);
    PushKey(SDLK_F12, true);
    ProcessMessages();
    ::testing::internal::CaptureStderr();
    // The failure appears here, where the shot is written, and the flip still has to report
    // success.
    EXPECT_EQ(FlipScreen(), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("no screenshot"), std::string::npos) << said;
    EXPECT_EQ(ProcessMessages(), 0);
    platform::SetExeDirForTesting("");
}

}  // namespace
}  // namespace sorivane::media
