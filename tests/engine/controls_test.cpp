/*
 * Feeds hand-made ControlInput values and mouse counts to ApplyControls, one call standing for one
 * frame, and checks what becomes of skipping, auto-advance and the display option. The window's
 * size has its own path: KeepWindowSize is called once a frame and counts how long a size has
 * stayed. What should outlast the run is read back from the settings file, not only from memory.
 * Engine state is reset around each test.
 */
#include "engine/controls.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine_state.h"
#include "engine/mouse.h"
#include "engine/settings.h"
#include "engine/window_mode.h"
#include "media/screen.h"
#include "platform/ini.h"
#include "support/game_folder.h"

namespace sorivane::engine {
namespace {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetState();
        mouse = Mouse::Create();
    }
    void TearDown() override { ResetState(); }

    // Waits for pending setting writes before it reads, so the answer doesn't depend on their
    // timing. The default of -1 tells a key that was never written from a stored 0, which
    // WindowMode uses for full screen.
    int SavedInt(const char* key) const {
        FinishSettingWrites();
        return platform::ReadIniInt("Option", key, -1, SettingsPath());
    }

    testing::GameFolder folder;
    Mouse* mouse = nullptr;
};

TEST_F(ControlsTest, TheSkipKeySkipsWhileHeldAndLeavesAutoSkipAlone) {
    struct Case {
        bool skipMode;
        bool held;
        bool skipping;
    };
    // Skipping is wanted when either the setting or the key asks for it; only the row with both
    // false gives false.
    const Case cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, true}};
    for (const Case& c : cases) {
        State().SkipMode = c.skipMode;
        media::ControlInput input;
        input.skipHeld = c.held;
        ApplyControls(input, *mouse);
        EXPECT_EQ(Skipping(), c.skipping) << "auto-skip " << c.skipMode << ", held " << c.held;
        EXPECT_EQ(State().SkipMode, c.skipMode) << "the auto-skip setting is not the key's";
    }
    // Let go: skipping ends with the key.
    State().SkipMode = false;
    media::ControlInput held;
    held.skipHeld = true;
    ApplyControls(held, *mouse);
    // An input with nothing set stands for the frame in which the key is let go.
    ApplyControls(media::ControlInput{}, *mouse);
    EXPECT_FALSE(Skipping());
}

TEST_F(ControlsTest, TheAutoAdvanceKeySwitchesItAndAnyOtherInputStopsIt) {
    struct Case {
        const char* name;
        bool on;
        int toggles;
        bool otherPress;
        int left;
        int right;
        bool onAfter;
    };
    // Toggles count by parity: one flips the state, two in a frame cancel out. A mouse count of 1
    // is a press that began in this frame and stops auto-advance, while 5 is a button already down
    // for some frames and doesn't.
    const Case cases[] = {
        {"the key switches it on", false, 1, false, 0, 0, true},
        {"and off", true, 1, false, 0, 0, false},
        {"twice in a frame changes nothing", true, 2, false, 0, 0, true},
        {"nothing pressed keeps it", true, 0, false, 0, 0, true},
        {"another key stops it", true, 0, true, 0, 0, false},
        {"a left click stops it", true, 0, false, 1, 0, false},
        {"a right click stops it", true, 0, false, 0, 1, false},
        {"a button held from before does not", true, 0, false, 5, 0, true},
    };
    for (const Case& c : cases) {
        State().autoAdvance.on = c.on;
        mouse->leftCount = c.left;
        mouse->rightCount = c.right;
        media::ControlInput input;
        input.autoAdvanceToggles = c.toggles;
        input.otherPress = c.otherPress;
        ApplyControls(input, *mouse);
        EXPECT_EQ(State().autoAdvance.on, c.onAfter) << c.name;
    }
}

TEST_F(ControlsTest, TheAutoAdvanceDelayGrowsWithTheText) {
    Settings& settings = CurrentSettings();
    settings.autoBaseWait = 30;
    settings.autoCharWait = 4;
    EXPECT_EQ(AutoAdvanceDelay(0), 30);
    // The base wait plus the wait per character: 30 + 10 * 4 = 70. With no text only the base of
    // 30 is left.
    EXPECT_EQ(AutoAdvanceDelay(10), 70);
    // Absurd settings still wait at least a frame and never overflow.
    settings.autoBaseWait = -100;
    settings.autoCharWait = 0;
    // The plain sum would be -100 + 10 * 0 = -100, which is raised to 1.
    EXPECT_EQ(AutoAdvanceDelay(10), 1);
    // Here the sum would be 22,000,000,000, far beyond a 32-bit int. The test asks only for a
    // positive result, not for a certain upper limit.
    settings.autoBaseWait = 2000000000;
    settings.autoCharWait = 2000000000;
    EXPECT_GT(AutoAdvanceDelay(10), 0);
}

TEST_F(ControlsTest, TheFullScreenKeySwitchesAndSavesTheDisplayOption) {
    ASSERT_TRUE(CurrentSettings().windowed);
    media::ControlInput input;
    input.fullScreenToggles = 1;
    ApplyControls(input, *mouse);
    EXPECT_FALSE(CurrentSettings().windowed);
    EXPECT_EQ(media::IsWindowed(), 0);
    EXPECT_EQ(SavedInt("WindowMode"), 0);
    // The same input again is a second key press, so it switches back to the window and saves 1
    // over the 0.
    ApplyControls(input, *mouse);
    EXPECT_TRUE(CurrentSettings().windowed);
    EXPECT_EQ(media::IsWindowed(), 1);
    EXPECT_EQ(SavedInt("WindowMode"), 1);
}

// A new window size is written once it has stayed for 30 frames; a size
// that keeps changing (a drag) is not written on the way.
TEST_F(ControlsTest, TheWindowSizeIsSavedOnceItSettles) {
    media::SetWindowSize(800, 600);
    TakeOpenedWindowSize();
    // 40 frames are more than the 30 a new size needs, so the missing write comes from the size
    // being the opening one and not from too short a wait.
    for (int frame = 0; frame < 40; ++frame) KeepWindowSize();
    EXPECT_EQ(SavedInt("WindowWidth"), -1) << "the size it opened at is not written";

    for (int frame = 0; frame < 20; ++frame) {
        // Each frame has another width, 900 to 919, so no size stays long enough to be written.
        media::SetWindowSize(900 + frame, 700);
        KeepWindowSize();
    }
    EXPECT_EQ(SavedInt("WindowWidth"), -1);
    media::SetWindowSize(1200, 900);
    // Starts at 1 and so makes 29 calls; the single call after the check is the thirtieth, which
    // writes.
    for (int frame = 1; frame < 30; ++frame) KeepWindowSize();
    EXPECT_EQ(SavedInt("WindowWidth"), -1) << "29 frames";
    KeepWindowSize();
    EXPECT_EQ(SavedInt("WindowWidth"), 1200) << "30 frames";
    EXPECT_EQ(SavedInt("WindowHeight"), 900);
    EXPECT_EQ(CurrentSettings().windowWidth, 1200);

    // At the end, a size given just before is written at once.
    media::SetWindowSize(1000, 750);
    // With true the size is written on this first call, without the 30 frames.
    KeepWindowSize(true);
    EXPECT_EQ(SavedInt("WindowWidth"), 1000);
    EXPECT_EQ(SavedInt("WindowHeight"), 750);

    // The next start asks for it.
    LoadSettings();
    // Clears the size set above, so the 1000 by 750 read below must come from the saved settings.
    media::SetWindowSize(0, 0);
    RequestSavedWindowSize();
    int w = 0;
    int h = 0;
    media::GetWindowSize(&w, &h);
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(h, 750);
    media::SetWindowSize(800, 600);
}

}  // namespace
}  // namespace sorivane::engine
