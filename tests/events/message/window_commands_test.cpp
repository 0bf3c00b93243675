/*
 * Plays message records that are commands instead of text and checks the action code, the window's
 * text and the state each one changes. RunCommand adds a record to the scene, begins it and runs
 * it for one frame. A recognised command returns kNext and leaves the speaker and body alone,
 * while a record that matches no command runs as text and returns kStay. The commands act on
 * shared engine state (skip mode, the message window's layer records, the current settings), so
 * the order of the calls within a test matters.
 */
#include "events/message/window_commands.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/engine_state.h"
#include "engine/settings.h"
#include "events/message/message_fixture.h"
#include "platform/ini.h"

namespace sorivane::events {
namespace {

using testing::Scene;
using testing::Sjis;

class WindowCommandTest : public MessageFixture {
protected:
    // Runs one command record as the current event; returns its action code.
    int RunCommand(const std::string& source) {
        // Each call adds a further record to the same scene, and the window behind message is
        // shared by them. Text from an earlier record is therefore still there when the command
        // runs.
        MessageHandle& handle = AddMessage(scene, source);
        handle.Begin(false);
        return handle.Run(scene.project, *scene.set, *scene.sequence);
    }
    // Finishes the pending settings writes before it reads, as the file could otherwise still hold
    // the value from before the command.
    std::string StoredMesWait() {
        engine::FinishSettingWrites();
        return platform::ReadIniString("Option", "MesWait", "(none)", engine::SettingsPath());
    }

    Scene scene{0};
};

TEST_F(WindowCommandTest, EnableFinishesAndLeavesTheWindowTextAlone) {
    AddMessage(scene, Sjis("ミナ：\nHello\n"));
    // A copy taken before the loop, so that both values are compared with the text from before the
    // first command.
    const std::string body = message->body;
    for (const char* value : {"TRUE", "FALSE"}) {
        EXPECT_EQ(RunCommand(std::string("Enable:") + value + "\n"), engine::kNext);
        EXPECT_EQ(message->Source(), "");
        EXPECT_EQ(message->speaker, Sjis("ミナ"));
        EXPECT_EQ(message->body, body);
    }
}

// Another value matches no command: the record runs as a text message with
// the window's previous text, which Begin left in place.
TEST_F(WindowCommandTest, AnEnableWithAnotherValueShowsThePreviousText) {
    AddMessage(scene, Sjis("ミナ：\nHello\n"));
    EXPECT_EQ(RunCommand("Enable:YES\n"), engine::kStay);
    EXPECT_EQ(message->speaker, Sjis("ミナ"));
    EXPECT_EQ(message->body, "\nHello\n");
    EXPECT_EQ(app::System::Instance()->backlog.size(), 1u);
}

TEST_F(WindowCommandTest, AutoSkipSwitchesSkipMode) {
    // A reference to the live flag, so each check below sees what the last command left. TRUE sets
    // it however often it is repeated, and CHANGE flips it: true, true, false, true.
    bool& skipping = engine::State().SkipMode;
    EXPECT_EQ(RunCommand("AutoSkip:TRUE\n"), engine::kNext);
    EXPECT_TRUE(skipping);
    EXPECT_EQ(RunCommand("AutoSkip:TRUE\n"), engine::kNext);
    EXPECT_TRUE(skipping);
    EXPECT_EQ(RunCommand("AutoSkip:CHANGE\n"), engine::kNext);
    EXPECT_FALSE(skipping);
    EXPECT_EQ(RunCommand("AutoSkip:CHANGE\n"), engine::kNext);
    EXPECT_TRUE(skipping);
    // Puts text in the source first, so that the empty source checked below does not merely remain
    // from the earlier commands.
    message->SetSource("left over");
    EXPECT_EQ(RunCommand("AutoSkip:FALSE\n"), engine::kNext);
    EXPECT_FALSE(skipping);
    EXPECT_EQ(message->Source(), "");
    EXPECT_EQ(RunCommand("AutoSkip:true\n"), engine::kStay) << "values match exactly";
    EXPECT_FALSE(skipping);
}

TEST_F(WindowCommandTest, LayerCommandsCopyTheNamedLayer) {
    // Within each record the numbers all differ, so a field copied into the wrong place shows up
    // in the checks below.
    scene.sequence->layers[900] = engine::Layer{900, 0, 420, 800, 180, 200, 11, 12};
    scene.sequence->layers[901] = engine::Layer{901, 30, 370, 200, 44, 255, 13, 14};
    EXPECT_EQ(RunCommand("MessageLayer:900\n"), engine::kNext);
    EXPECT_EQ(RunCommand("NameLayer:901\n"), engine::kNext);
    const engine::Layer& window = engine::MessageWindow().MessageLayerRecord;
    const engine::Layer& plate = engine::MessageWindow().NameLayerRecord;
    EXPECT_EQ(window.key, 900);
    EXPECT_EQ(window.y, 420);
    EXPECT_EQ(window.alpha, 200);
    EXPECT_EQ(window.screen, 12);
    EXPECT_EQ(plate.key, 901);
    EXPECT_EQ(plate.width, 200);
    EXPECT_EQ(plate.image, 13);
    EXPECT_EQ(plate.screen, 14);
    EXPECT_EQ(message->Source(), "");
}

// A key the sequence does not have keeps the previous plate under the new
// key; the next message frame puts that copy there.
TEST_F(WindowCommandTest, ALayerThatDoesNotExistOnlyChangesTheKey) {
    AssignWindow();
    // Has to be a copy: the command changes the record in place, and a reference would compare the
    // new plate with itself.
    const engine::Layer before = engine::MessageWindow().NameLayerRecord;
    EXPECT_EQ(RunCommand("NameLayer:950\n"), engine::kNext);
    const engine::Layer& plate = engine::MessageWindow().NameLayerRecord;
    EXPECT_EQ(plate.key, 950);
    EXPECT_EQ(plate.x, before.x);
    EXPECT_EQ(plate.screen, before.screen);
    EXPECT_EQ(plate.image, before.image);

    // Runs one frame of an ordinary text message, which places the plate in the sequence under key
    // 950.
    MessageHandle& text = AddMessage(scene, Sjis("ミナ：\nHi\n"));
    text.Begin(false);
    text.Run(scene.project, *scene.set, *scene.sequence);
    // Stops the test here if the layer is missing, since at() would throw on the lines below.
    ASSERT_EQ(scene.sequence->layers.count(950), 1u);
    EXPECT_EQ(scene.sequence->layers.at(950).screen, before.screen);
    EXPECT_EQ(scene.sequence->layers.at(950).x, 30);
}

// One Wait command: MesWait before it, the text after the colon, MesWait after it, and the same
// number as the settings file must show it.
struct WaitCase {
    const char* name;
    int start;
    std::string value;
    int after;
    const char* written;
};

// Takes its parameter through WithParamInterface because the base is already a test fixture.
// TestWithParam would bring in a second ::testing::Test base.
class WaitCommandTest : public WindowCommandTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitCommandTest, SetsMesWaitAndWritesIt) {
    const WaitCase& c = GetParam();
    engine::CurrentSettings().MesWait = c.start;
    EXPECT_EQ(RunCommand("Wait:" + c.value + "\n"), engine::kNext);
    EXPECT_EQ(engine::CurrentSettings().MesWait, c.after);
    EXPECT_EQ(StoredMesWait(), c.written);
}

// UP and DOWN move by one and are held to 0 through 9, even from a start outside that range: 12
// with UP gives 9, and INT_MAX with UP gives 9 without overflowing. A plain number is taken as it
// is, so 12 and -3 stay. The words match exactly, so "up" is read as a number without digits,
// which is 0.
INSTANTIATE_TEST_SUITE_P(
    Values, WaitCommandTest,
    ::testing::Values(WaitCase{"UpAtNineStaysNine", 9, "UP", 9, "9"},
                      WaitCase{"UpFromTwo", 2, "UP", 3, "3"},
                      WaitCase{"UpFromAboveNineComesDownToNine", 12, "UP", 9, "9"},
                      WaitCase{"DownAtZeroStaysZero", 0, "DOWN", 0, "0"},
                      WaitCase{"DownFromNegativeGoesToZero", -3, "DOWN", 0, "0"},
                      WaitCase{"UpFromTheLargestInt", INT_MAX, "UP", 9, "9"},
                      WaitCase{"DownFromTheSmallestInt", INT_MIN, "DOWN", 0, "0"},
                      WaitCase{"NumberIsNotLimited", 2, "12", 12, "12"},
                      WaitCase{"Negative", 2, "-3", -3, "-3"},
                      WaitCase{"LeadingNumber", 2, " 5x", 5, "5"},
                      WaitCase{"NoDigits", 2, "up", 0, "0"}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

TEST_F(WindowCommandTest, TheOtherOptionsInTheSettingsFileStay) {
    // MesWait stands between two other entries, so the comparison also shows that the new value
    // takes the old one's place and the order is kept.
    game.WriteText("setting.ini", "[Option]\nSEVolume=40\nMesWait=2\nWindowMode=0\n");
    RunCommand("Wait:7\n");
    engine::FinishSettingWrites();
    EXPECT_EQ(game.Read("setting.ini"), "[Option]\r\nSEVolume=40\r\nMesWait=7\r\nWindowMode=0\r\n");
}

// Reveal speed at its ends: 0 shows the whole text at once; a negative
// delay reveals a character every frame.
TEST_F(WindowCommandTest, WaitZeroShowsAllAtOnceAndANegativeWaitOneCharacterAFrame) {
    RunCommand("Wait:0\n");
    MessageHandle& text = AddMessage(scene, "\x81\x46\nHello\n");
    text.Begin(false);
    text.Run(scene.project, *scene.set, *scene.sequence);
    EXPECT_EQ(message->revealed, message->bodyLength);

    RunCommand("Wait:-3\n");
    // Begins the same record a second time, which starts the reveal over: the text was fully shown
    // under Wait:0, and the first frame below counts 1 again.
    text.Begin(false);
    for (int frame = 1; frame <= 4; ++frame) {
        text.Run(scene.project, *scene.set, *scene.sequence);
        EXPECT_EQ(message->revealed, frame);
    }
}

// The record is parsed into parameters before the check, so a text line
// that reads "Wait" (or "Wait:" and more) makes the record a command.
TEST_F(WindowCommandTest, ATextLineNamedLikeACommandIsACommand) {
    AddMessage(scene, Sjis("ミナ：\nHello\n"));
    // Any start but 0 would do: "Wait" without a value reads as the number 0, so the change from 4
    // to 0 shows that the command ran.
    engine::CurrentSettings().MesWait = 4;
    EXPECT_EQ(RunCommand(Sjis("：\nWait\n")), engine::kNext);
    EXPECT_EQ(engine::CurrentSettings().MesWait, 0);
    EXPECT_EQ(message->body, "\nHello\n");  // the window text is untouched
    EXPECT_EQ(app::System::Instance()->backlog.size(), 1u);
}

}  // namespace
}  // namespace sorivane::events
