#include "events/button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/mouse.h"
#include "engine/texts.h"
#include "flow/cload.h"
#include "flow/flow_game.h"
#include "flow/save.h"
#include "media/input.h"
#include "media/screen.h"
#include "support/media_bytes.h"

namespace sorivane::events {
namespace {

using testing::ScriptedEvent;

const std::string kButtons = engine::texts::kButtonChapter;

// A played sequence of button records over button definitions whose base
// picture is a real picture event and whose other roles are scripted
// events that log what the button asks of them.
class ButtonTest : public testing::FlowGame {
protected:
    void SetUp() override {
        FlowGame::SetUp();
        mouse = engine::Mouse::Create();
        engine::State().game->img["b.png"] = testing::MakePicture(100, 40, 0xFFFF0000);
        MoveAway();
    }

    // A definition named `name` whose base picture lies at (x, 100), 100x40,
    // on layer `layer`, followed by `roles` scripted events (1..roles) that
    // finish in their first frame.
    std::vector<ScriptedEvent*> Define(const std::string& name, int roles, int x = 100, int layer = 10) {
        engine::Sequence& definition = AddSequence(kButtons, name);
        Place(definition, "<<IMG>>\nImgNum:" + std::to_string(layer) + "\nImgName:b.png\nX:" +
                              std::to_string(x) + "\nY:100\nSHOW:SHOW");
        std::vector<ScriptedEvent*> events{nullptr};
        for (int role = 1; role <= roles; ++role) {
            events.push_back(&Script(definition, name + std::to_string(role)));
        }
        return events;
    }

    // The played sequence `name`: the given records, then an event that
    // stays.
    engine::Sequence& Scene(const std::vector<std::string>& records, const std::string& name = "s") {
        engine::Sequence& scene = AddSequence("c", name);
        for (const std::string& record : records) Place(scene, record);
        Script(scene, "hold").finalCode = engine::kStay;
        Play("c", name);
        return scene;
    }

    Button& At(engine::Sequence& scene, int index) { return static_cast<Button&>(*scene.Events()[index]); }

    // Frames with the mouse as set; presses count as new only in the
    // first of them.
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            Frames(1);
            if (mouse->leftCount > 0) ++mouse->leftCount;
            if (mouse->rightCount > 0) ++mouse->rightCount;
            mouse->wheel = 0;
        }
    }
    void MoveTo(int x, int y) {
        mouse->x = x;
        mouse->y = y;
    }
    void MoveAway() { MoveTo(700, 500); }
    void LeftPress() {
        mouse->leftCount = 1;
        mouse->leftPressX = mouse->x;
        mouse->leftPressY = mouse->y;
    }
    void Release() {
        mouse->leftCount = 0;
        mouse->rightCount = 0;
    }
    // A left click where the pointer is: pressed for one frame, then
    // released and `after` frames more.
    void Click(int after) {
        LeftPress();
        Step(1);
        Release();
        Step(after);
    }
    int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

    engine::Mouse* mouse = nullptr;
};

std::string ButtonRecord(const std::string& definition, const std::string& extra = "") {
    return "<<BUTTON>>\nSequenceName:" + definition + extra;
}

// The button appears, idles with its idle effect repeating, and settles.
TEST_F(ButtonTest, AppearsThenIdles) {
    Define("a", 9);
    engine::Sequence& scene = Scene({ButtonRecord("a")});
    Button& button = At(scene, 0);
    Step(1);
    EXPECT_EQ(button.CurrentState(), Button::kAppearing);
    EXPECT_EQ(Count("a1:run"), 1);
    EXPECT_TRUE(scene.layers.count(10) == 1 && scene.layers.at(10).alpha == 255);
    Step(4);
    EXPECT_EQ(button.CurrentState(), Button::kIdle);
    EXPECT_GE(Count("a2:run"), 2);  // restarted whenever nothing runs
    EXPECT_EQ(Count("a3:run"), 0);
}

// A press in the frame the pointer arrives comes before the hover effects
// latched and is ignored; a press after them acts, and after the action the
// button is hovered again with its hover effect playing.
TEST_F(ButtonTest, APressBeforeTheHoverLatchedIsIgnoredAndTheNextWorks) {
    Define("a", 9);
    engine::Sequence& scene = Scene({ButtonRecord("a")});
    Button& button = At(scene, 0);
    Step(5);

    MoveTo(150, 120);
    LeftPress();
    Step(1);
    EXPECT_FALSE(button.Latched());
    Step(2);  // held: the pointer is over it, the hover effects start
    EXPECT_TRUE(button.Latched());
    EXPECT_EQ(button.CurrentState(), Button::kHovered);
    EXPECT_EQ(Count("a3:run"), 1);
    EXPECT_EQ(Count("a5:run"), 1);
    EXPECT_EQ(Count("a4:run"), 0);
    EXPECT_EQ(Count("a7:run"), 0);

    Release();
    Step(1);
    LeftPress();
    Step(1);
    EXPECT_EQ(Count("a4:run"), 1);
    EXPECT_EQ(Count("a6:run"), 1);
    Step(1);
    EXPECT_EQ(Count("a7:run"), 1);
    EXPECT_EQ(Count("a8:run"), 1);
    Step(2);
    EXPECT_EQ(button.CurrentState(), Button::kHovered);
    EXPECT_TRUE(button.Latched());
    EXPECT_EQ(Count("a3:run"), 2);  // again after the action
}

// The window's own events, as a mouse that jumps onto the button and
// clicks at once gives them within one frame: the button is seen hovered,
// then pressed, and acts once.
TEST_F(ButtonTest, AnInstantClickOnArrivalPressesTheButtonOnce) {
    Define("a", 9);
    engine::Sequence& scene = Scene({ButtonRecord("a")});
    Button& button = At(scene, 0);
    auto windowFrames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            media::ProcessMessages();
            mouse->Update();
            Frames(1);
        }
    };
    windowFrames(5);
    ASSERT_EQ(button.CurrentState(), Button::kIdle);
    media::PushMouseMotion(150, 120);
    media::PushMouseButton(media::kMouseLeft, true);
    media::PushMouseButton(media::kMouseLeft, false);
    windowFrames(6);
    EXPECT_EQ(Count("a4:run"), 1);
    EXPECT_EQ(Count("a7:run"), 1);
    EXPECT_EQ(button.CurrentState(), Button::kHovered);
}

// Hover, press and action go by the frame's input owner as it stands when
// the button runs: an event asked after the base picture that takes the
// input (a running move older than the button, a current wait without
// parameters) holds them back, and a click meanwhile does nothing. Once it
// is over the hover effect plays and a click acts.
TEST_F(ButtonTest, AnEventAskedAfterTheButtonHoldsItsHoverAndPress) {
    engine::State().game->img["logo.png"] = testing::MakePicture(50, 50, 0xFF00FF00);
    const std::string logo = "<<IMG>>\nImgNum:20\nImgName:logo.png\nX:0\nY:0\nSHOW:SHOW";
    const std::string move = "<<IMM>>\nImgNum:20\nMoveWait:30\nFade:NONE\nX:+300\nY:0";
    enum class Holder { kOlderMove, kCurrentWait };
    const struct {
        const char* name;
        Holder holder;
    } cases[] = {{"a running move older than the button", Holder::kOlderMove},
                 {"a current wait without parameters", Holder::kCurrentWait}};
    int made = 0;
    for (const auto& c : cases) {
        const std::string name = "h" + std::to_string(made++);
        Define(name, 9);
        engine::Sequence& scene = AddSequence("c", name);
        if (c.holder == Holder::kOlderMove) {
            Place(scene, logo);
            Place(scene, move);
            Place(scene, ButtonRecord(name));
        } else {
            Place(scene, ButtonRecord(name));
            // Something still running keeps the wait waiting.
            ScriptedEvent& busy = Script(scene, name + "busy", true);
            busy.codes.assign(30, engine::kStay);
            Place(scene, "<<WAIT>>");
        }
        Script(scene, "hold").finalCode = engine::kStay;
        Play("c", name);
        MoveTo(150, 120);  // on the button from the start
        Step(8);
        EXPECT_EQ(Count(name + "3:run"), 0) << c.name;
        Click(3);
        EXPECT_EQ(Count(name + "4:run"), 0) << c.name;
        EXPECT_EQ(Count(name + "7:run"), 0) << c.name;

        Step(30);
        EXPECT_GE(Count(name + "3:run"), 1) << c.name;  // the hover effect plays now
        EXPECT_EQ(Count(name + "7:run"), 0) << c.name;  // the click during the hold did nothing
        Click(3);
        EXPECT_EQ(Count(name + "7:run"), 1) << c.name;
        MoveAway();
        Step(3);
    }
}

// A load button on a slot that cannot be loaded (missing, damaged) acts
// once and is pressable again, instead of the load staying in its action
// and ending every later frame before anything is drawn.
TEST_F(ButtonTest, ALoadThatFindsNoSlotEndsTheActionNotEveryFrame) {
    engine::Sequence& definition = AddSequence(kButtons, "l");
    Place(definition, "<<IMG>>\nImgNum:10\nImgName:b.png\nX:100\nY:100\nSHOW:SHOW");
    for (int role = 1; role <= 6; ++role) Script(definition, "l" + std::to_string(role));
    Place(definition, "<<CLOAD>>\nTarget:missing");
    Script(definition, "l8");
    Script(definition, "l9");
    engine::Sequence& scene = Scene({ButtonRecord("l")});
    Button& button = At(scene, 0);
    Step(5);
    MoveTo(150, 120);
    Step(2);
    Click(4);
    EXPECT_EQ(button.CurrentState(), Button::kHovered);  // the action is over
    EXPECT_FALSE(engine::State().QuitRequested);
}

// A backlog screen open over choice buttons owns the mouse: the pointer
// on a choice beneath it does not hover it, and a click there closes the
// screen instead of picking the choice. The screen is opened in each of
// the ways a script opens one: as a log button's action (directly, or
// imported as the sample game does) and as the current event.
TEST_F(ButtonTest, AnOpenBacklogOwnsTheMouseOverChoicesBeneath) {
    enum class Opened { kAction, kImportedAction, kCurrentEvent };
    struct Case {
        const char* name;
        Opened opened;
    };
    const Case cases[] = {{"a log button's action", Opened::kAction},
                          {"a log button's imported action", Opened::kImportedAction},
                          {"the current event", Opened::kCurrentEvent}};
    engine::State().game->img["panel.png"] = testing::MakePicture(400, 340, 0xFF000000);
    const std::string panel = "<<IMG>>\nImgNum:950\nImgName:panel.png\nX:0\nY:0\nSHOW:SHOW";
    const std::string backlog = "<<CBACKLOG>>\nLayer:950";
    engine::Sequence& screen = AddSequence(kButtons, "screen");
    Place(screen, panel);
    Place(screen, backlog);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = std::to_string(static_cast<int>(c.opened));
        Define("choice" + id, 9, 100, 10);
        // The log button's base lies at (600, 500), clear of the panel.
        engine::Sequence& log = AddSequence(kButtons, "log" + id);
        Place(log, "<<IMG>>\nImgNum:880\nImgName:b.png\nX:600\nY:500\nSHOW:SHOW");
        for (int role = 1; role <= 6; ++role) Script(log, "log" + std::to_string(role));
        Place(log, c.opened == Opened::kImportedAction ? testing::ImportRecord("ボタン", "screen") : backlog);
        Script(log, "log8");
        Script(log, "log9");

        std::vector<std::string> records{ButtonRecord("log" + id), ButtonRecord("choice" + id)};
        if (c.opened != Opened::kImportedAction) records.push_back(panel);
        if (c.opened == Opened::kCurrentEvent) records.push_back(backlog);
        engine::Sequence& scene = Scene(records, "scene" + id);
        Button& logButton = At(scene, 0);
        MoveAway();
        Step(8);
        auto open = [&] {
            return c.opened == Opened::kCurrentEvent ? scene.ScCounter == 3
                                                     : logButton.CurrentState() == Button::kAfterAction;
        };
        if (c.opened != Opened::kCurrentEvent) {
            MoveTo(650, 520);
            Step(2);
            Click(3);
        }
        ASSERT_TRUE(open());

        MoveTo(150, 120);  // onto the choice, under the panel
        Step(3);
        EXPECT_EQ(Count("choice" + id + "3:run"), 0) << "the choice hovered";
        EXPECT_TRUE(open());
        Click(3);
        EXPECT_FALSE(open()) << "the click did not close the backlog";
        EXPECT_EQ(Count("choice" + id + "4:run"), 0) << "the choice was pressed";
        EXPECT_EQ(Count("choice" + id + "7:run"), 0) << "the choice acted";
        // With the screen closed, the choice answers again.
        Step(2);
        EXPECT_EQ(Count("choice" + id + "3:run"), 1);
    }
}

TEST_F(ButtonTest, ARightPressDoesNothing) {
    Define("a", 9);
    engine::Sequence& scene = Scene({ButtonRecord("a")});
    Button& button = At(scene, 0);
    Step(5);
    MoveTo(150, 120);
    Step(2);
    ASSERT_TRUE(button.Latched());
    mouse->rightCount = 1;
    mouse->rightPressX = 150;
    mouse->rightPressY = 120;
    Step(3);
    EXPECT_EQ(button.CurrentState(), Button::kHovered);
    EXPECT_EQ(Count("a4:run"), 0);
    EXPECT_EQ(Count("a7:run"), 0);
}

// The wheel presses the newest idle wheel button (resident events are
// asked newest first) and is consumed: the older wheel button and the
// newest button, which takes no wheel, stay.
TEST_F(ButtonTest, TheWheelPressesTheFirstWheelButtonAndIsConsumed) {
    Define("old", 9, 0, 10);
    Define("mid", 9, 200, 11);
    Define("new", 9, 400, 12);
    engine::Sequence& scene = Scene({ButtonRecord("old", "\nInputMiddle:TRUE"),
                                     ButtonRecord("mid", "\nInputMiddle:TRUE"), ButtonRecord("new")});
    Step(8);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(At(scene, i).CurrentState(), Button::kIdle) << i;

    mouse->wheel = -1;
    Frames(1);
    EXPECT_EQ(mouse->wheel, 0);
    EXPECT_EQ(At(scene, 1).CurrentState(), Button::kActing);
    EXPECT_EQ(At(scene, 0).CurrentState(), Button::kIdle);
    EXPECT_EQ(At(scene, 2).CurrentState(), Button::kIdle);
    Step(1);
    EXPECT_EQ(Count("mid7:run"), 1);
    EXPECT_EQ(Count("old7:run") + Count("new7:run"), 0);
}

// Each removal record takes the newest button that is not leaving yet.
TEST_F(ButtonTest, TwoRemovalsRemoveTheTwoNewestButtons) {
    std::vector<ScriptedEvent*> roles[3] = {Define("a", 9), Define("b", 9), Define("c", 9)};
    for (auto& list : roles) list[9]->finalCode = engine::kStay;  // exit effects keep playing
    const std::string remove = "<<BUTTON>>\nDELETEBUTTON:";
    engine::Sequence& scene = Scene({ButtonRecord("a"), ButtonRecord("b"), ButtonRecord("c"), remove, remove,
                                     remove});
    Step(5);  // three buttons and two removals
    EXPECT_EQ(At(scene, 0).CurrentState(), Button::kIdle);
    EXPECT_EQ(At(scene, 1).CurrentState(), Button::kLeaving);
    EXPECT_EQ(At(scene, 2).CurrentState(), Button::kLeaving);
    EXPECT_EQ(Count("a9:run"), 0);
    EXPECT_GT(Count("b9:run"), 0);  // the exit effects play
    EXPECT_GT(Count("c9:run"), 0);
    Step(1);
    EXPECT_EQ(At(scene, 0).CurrentState(), Button::kLeaving);
    EXPECT_EQ(scene.resident.size(), 3u);

    for (auto& list : roles) list[9]->finalCode = engine::kNext;
    Step(2);
    EXPECT_TRUE(scene.resident.empty());
}

// Without a definition, or with too few events for a state, a button does
// what it can and nothing else: it can still be hovered, pressed and
// removed without harm.
TEST_F(ButtonTest, AShortOrMissingDefinitionDoesWhatItCan) {
    struct Case {
        const char* name;
        int roles;  // -1: no definition at all
    };
    const Case cases[] = {{"none", -1}, {"base", 0}, {"hover", 3}, {"press", 6}, {"act", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.roles >= 0) Define(c.name, c.roles);
        // The button, then a gate that holds the removal back until opened.
        engine::Sequence& scene = AddSequence("c", c.name);
        Place(scene, ButtonRecord(c.name, "\nInputMiddle:TRUE"));
        ScriptedEvent& gate = Script(scene, "gate");
        gate.finalCode = engine::kStay;
        Place(scene, "<<BUTTON>>\nDELETEBUTTON:");
        Script(scene, "hold").finalCode = engine::kStay;
        Play("c", c.name);

        Step(4);
        MoveTo(150, 120);
        Step(2);
        Click(4);
        mouse->wheel = 1;
        Step(4);
        MoveAway();
        Step(2);
        EXPECT_EQ(scene.resident.size(), 1u);
        gate.finalCode = engine::kNext;
        Step(4);
        EXPECT_TRUE(scene.resident.empty());
        if (c.roles >= 7) {
            EXPECT_EQ(Count(std::string(c.name) + "7:run"), 2);
        }
    }
}

// A saved game brings its system buttons back, begun afresh with their
// definitions; other buttons stay behind.
TEST_F(ButtonTest, ALoadedGameBringsBackItsSystemButtons) {
    Define("sys", 9, 100, 10);
    Define("plain", 9, 300, 11);
    engine::Sequence& scene = Scene({ButtonRecord("sys", "\nType:SYSTEM"), ButtonRecord("plain")});
    Button& system = At(scene, 0);
    Step(6);
    MoveTo(150, 120);
    Step(2);
    ASSERT_TRUE(system.Latched());
    ASSERT_TRUE(flow::SaveGame(*loadedGame, "slot"));

    scene.ClearResident();
    ASSERT_TRUE(flow::LoadGame(*loadedGame, "slot"));
    ASSERT_EQ(scene.resident.size(), 1u);
    EXPECT_EQ(scene.resident.front(), &system);
    EXPECT_EQ(system.CurrentState(), Button::kStart);
    EXPECT_FALSE(system.Latched());
    Step(6);
    EXPECT_EQ(system.CurrentState(), Button::kHovered);  // the pointer is still on it
    EXPECT_EQ(scene.layers.at(10).alpha, 255);
}

}  // namespace
}  // namespace sorivane::events
