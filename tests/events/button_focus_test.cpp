/*
 * Exercises keyboard focus over buttons at two levels. FocusPoint is called directly with
 * hand-made rectangles to pin down its stepping, then whole scenes are driven by queued key events
 * and judged by where the pointer ends up and which button effects ran. A step starts from the
 * pointer position, so a test that wants an unfocused start keeps the pointer off the buttons.
 */
#include "events/button_focus.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/mouse.h"
#include "engine/texts.h"
#include "events/button.h"
#include "flow/flow_game.h"
#include "media/controls.h"
#include "media/input.h"
#include "media/screen.h"
#include "support/media_bytes.h"

namespace sorivane::events {
namespace {

using engine::HitRect;

TEST(FocusPointTest, StepsGoRoundTheAreasFromTheOneUnderThePointer) {
    // Reading order as FocusAreas gives it; centres (50,20), (250,20), (50,120).
    const std::vector<HitRect> areas = {{0, 0, 100, 40}, {200, 0, 300, 40}, {0, 100, 100, 140}};
    struct Case {
        const char* name;
        int x;
        int y;
        int steps;
        int focusX;
        int focusY;
    };
    // Off the areas, one step forward gives index 0 and one back gives index 2. From an area the
    // index wraps by the count of three: seven back from index 1 is -6, a multiple of 3, hence
    // index 0 at (50,20).
    const Case cases[] = {
        {"from nowhere, forward to the first", 700, 500, 1, 50, 20},
        {"from nowhere, back to the last", 700, 500, -1, 50, 120},
        {"from nowhere, two forward", 700, 500, 2, 250, 20},
        {"from the first, forward", 50, 20, 1, 250, 20},
        {"from anywhere on the first, forward", 5, 35, 1, 250, 20},
        {"from the last, forward wraps", 50, 120, 1, 50, 20},
        {"from the first, back wraps", 50, 20, -1, 50, 120},
        {"three steps come back round", 250, 20, 3, 250, 20},
        {"many steps back", 250, 20, -7, 50, 20},
    };
    for (const Case& c : cases) {
        // No area has its centre at -1, so a result left unwritten fails the checks below.
        int x = -1;
        int y = -1;
        ASSERT_TRUE(FocusPoint(areas, c.x, c.y, c.steps, &x, &y)) << c.name;
        EXPECT_EQ(x, c.focusX) << c.name;
        EXPECT_EQ(y, c.focusY) << c.name;
    }
    int x = 0;
    int y = 0;
    EXPECT_FALSE(FocusPoint({}, 10, 10, 1, &x, &y)) << "no button, nothing to focus";
    // The point lies on the first area, yet zero steps still report no focus to move to.
    EXPECT_FALSE(FocusPoint(areas, 10, 10, 0, &x, &y));
}

// A button lying over another: the pointer on either's centre is inside
// both, and the steps still go from one to the other.
TEST(FocusPointTest, OverlappingAreasStillStepOn) {
    const std::vector<HitRect> areas = {{0, 0, 200, 200}, {50, 50, 170, 170}};
    int x = 0;
    int y = 0;
    ASSERT_TRUE(FocusPoint(areas, 100, 100, 1, &x, &y));
    EXPECT_EQ(x, 110);
    EXPECT_EQ(y, 110);
    // Taking the first area that contains the pointer would pick the larger one and step to
    // (110,110) again, never leaving it. The smaller one has to be recognised as the current area,
    // so that the step wraps to (100,100).
    ASSERT_TRUE(FocusPoint(areas, 110, 110, 1, &x, &y));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
}

// Button definitions are filed under this chapter, where the SequenceName of a button record finds
// them.
const std::string kButtons = engine::texts::kButtonChapter;

// Buttons on screen driven as the player drives them: window events, the
// Mouse, the focus steps, one frame of the project.
class ButtonFocusTest : public testing::FlowGame {
protected:
    void SetUp() override {
        FlowGame::SetUp();
        mouse = engine::Mouse::Create();
        engine::State().game->img["b.png"] = testing::MakePicture(100, 40, 0xFFFF0000);
        // Clear of the buttons these tests place, which end at x 500 and y 340, so the first step
        // forward goes to the first button. The motion is only queued here and takes effect once
        // messages are processed.
        media::PushMouseMotion(790, 590);
    }

    // A definition whose 100x40 base picture lies at (x, y), with scripted
    // roles 1..9 that finish in their first frame.
    void Define(const std::string& name, int x, int y, int layer) {
        engine::Sequence& definition = AddSequence(kButtons, name);
        Place(definition, "<<IMG>>\nImgNum:" + std::to_string(layer) + "\nImgName:b.png\nX:" + std::to_string(x) +
                              "\nY:" + std::to_string(y) + "\nSHOW:SHOW");
        // The picture is event 0, so role n sits at index n and logs entries such as "a3:run".
        for (int role = 1; role <= 9; ++role) Script(definition, name + std::to_string(role));
    }

    engine::Sequence& Scene(const std::vector<std::string>& definitions) {
        engine::Sequence& scene = AddSequence("c", "s");
        // Buttons are placed before the holding event, so the index in Events() equals the index
        // in definitions.
        for (const std::string& name : definitions) Place(scene, "<<BUTTON>>\nSequenceName:" + name);
        Script(scene, "hold").finalCode = engine::kStay;
        Play("c", "s");
        return scene;
    }

    // Messages come first so that the mouse and the focus steps see this frame's input, and the
    // focus moves before the project runs its frame. Steps are used up when taken: one Tab
    // followed by three frames moves by one button, not three.
    void PlayerFrames(int count) {
        for (int i = 0; i < count; ++i) {
            media::ProcessMessages();
            mouse->Update();
            MoveButtonFocus(*project, media::TakeControlInput().focusSteps);
            project->Frame();
        }
    }

    // Press and release are queued together, with no frame between them, so a key must count even
    // when it is already up again.
    void Key(int code, bool shift = false) {
        media::PushKey(code, true, shift);
        media::PushKey(code, false, shift);
    }

    int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

    engine::Mouse* mouse = nullptr;
};

TEST_F(ButtonFocusTest, TheButtonsShownAreFocusedInReadingOrder) {
    // Neither the order of definition nor the layers 10 to 13 match the reading order left, later,
    // right, below, so sorting by either would fail.
    Define("right", 400, 100, 10);
    Define("below", 100, 300, 11);
    Define("left", 100, 100, 12);
    Define("later", 250, 100, 13);
    engine::Sequence& scene = Scene({"right", "below", "left", "later"});
    PlayerFrames(8);
    const std::vector<HitRect> areas = FocusAreas(scene);
    ASSERT_EQ(areas.size(), 4u);
    const int lefts[] = {100, 250, 400, 100};
    const int tops[] = {100, 100, 100, 300};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(areas[i].left, lefts[i]) << i;
        EXPECT_EQ(areas[i].top, tops[i]) << i;
    }

    // Tab by Tab the pointer visits them in that order, and round again.
    const int centreXs[] = {150, 300, 450, 150, 150};
    // A centre is the corner plus (50,20), half the picture: below at (100,300) gives (150,320).
    // The fifth entry is the first button again.
    const int centreYs[] = {120, 120, 120, 320, 120};
    for (int i = 0; i < 5; ++i) {
        Key(SDLK_TAB);
        PlayerFrames(3);
        EXPECT_EQ(mouse->x, centreXs[i]) << "Tab " << i + 1;
        EXPECT_EQ(mouse->y, centreYs[i]) << "Tab " << i + 1;
    }
    // The pointer is back on the first button, so one step back wraps to the last. Both share x
    // 150, which leaves y to tell them apart.
    Key(SDLK_TAB, true);
    PlayerFrames(3);
    EXPECT_EQ(mouse->x, 150) << "Shift+Tab goes back";
    EXPECT_EQ(mouse->y, 320);
}

// Tab puts the pointer on the button, whose hover effect plays as with the
// mouse; Enter then presses it and its action runs once.
TEST_F(ButtonFocusTest, TabThenEnterPressesTheButton) {
    Define("a", 100, 100, 10);
    Define("b", 400, 100, 11);
    engine::Sequence& scene = Scene({"a", "b"});
    PlayerFrames(8);
    Key(SDLK_RIGHT);
    PlayerFrames(3);
    auto& a = static_cast<Button&>(*scene.Events()[0]);
    EXPECT_EQ(a.CurrentState(), Button::kHovered);
    EXPECT_EQ(Count("a3:run"), 1) << "hovered by the focus";
    EXPECT_EQ(Count("a7:run"), 0);
    Key(SDLK_RETURN);
    // The action follows the press effect in a later frame, so the press needs several frames to
    // play out.
    PlayerFrames(4);
    EXPECT_EQ(Count("a7:run"), 1) << "pressed by Enter";
    EXPECT_EQ(Count("b7:run"), 0);
}

TEST_F(ButtonFocusTest, WithoutButtonsTheFocusKeysDoNothing) {
    Scene({});
    PlayerFrames(2);
    // Read after two frames, when the motion queued in SetUp has been handled; otherwise that
    // motion would look like a focus move.
    const int x = mouse->x;
    const int y = mouse->y;
    Key(SDLK_TAB);
    Key(SDLK_LEFT);
    PlayerFrames(4);
    EXPECT_EQ(mouse->x, x);
    EXPECT_EQ(mouse->y, y);
}

}  // namespace
}  // namespace sorivane::events
