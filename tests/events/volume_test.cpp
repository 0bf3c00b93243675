/*
 * Checks volume changes at two levels: SteppedVolume as plain arithmetic, and the Volume event
 * with its effect on the current settings and on setting.ini. The event tests set a starting
 * volume, run the event for one step, and call FinishSettingWrites before they look at the file.
 */
#include "events/volume.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/settings.h"
#include "events/picture_scene.h"
#include "support/game_folder.h"

namespace sorivane::events {
namespace {

class VolumeEventTest : public testing::PictureTest {
protected:
    // As a member, the folder exists before SetUp creates the System and lasts until after
    // TearDown.
    testing::GameFolder game;
};

TEST(VolumeStepTest, StepsAndNumbersAreHeldInZeroToHundred) {
    struct Case {
        int volume;
        const char* change;
        int expected;
    };
    // UP and DOWN without a number step by 1, and any other text replaces the volume as a number.
    // "UP " with its trailing space is no step and has no digits, so it gives 0. The result is
    // limited last: 95 with UP10 is 105, held to 100.
    const Case cases[] = {
        {95, "UP10", 100}, {5, "DOWN10", 0}, {0, "DOWN", 0},   {50, "UP", 51},
        {50, "DOWN", 49},  {50, "150", 100}, {50, "-5", 0},    {50, " 42x", 42},
        {50, "up", 0},     {50, "UP ", 0},   {120, "UP", 100}, {INT_MAX, "UP10", 100},
        {INT_MIN, "DOWN10", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SteppedVolume(c.volume, c.change), c.expected) << c.volume << " " << c.change;
    }
}

TEST_F(VolumeEventTest, EachChangeIsStoredInTheSettingsFileAtOnce) {
    engine::CurrentSettings().SEVolume = 95;
    auto up = Make<Volume>("SE:UP10\n");
    EXPECT_TRUE(up->IsResident());
    EXPECT_EQ(Step(*up), engine::kNext);
    EXPECT_EQ(engine::CurrentSettings().SEVolume, 100);
    engine::FinishSettingWrites();
    EXPECT_EQ(game.Read("setting.ini"), "[Option]\r\nSEVolume=100\r\n");

    engine::CurrentSettings().BGMVolume = 50;
    // The temporary event lives until the end of the whole statement, so it outlasts the step.
    Step(*Make<Volume>("BGM:-5\n"));
    EXPECT_EQ(engine::CurrentSettings().BGMVolume, 0);
    engine::FinishSettingWrites();
    EXPECT_EQ(game.Read("setting.ini"), "[Option]\r\nSEVolume=100\r\nBGMVolume=0\r\n");
}

TEST_F(VolumeEventTest, ALimitedValueIsStillWritten) {
    game.WriteText("setting.ini", "[Option]\nSEVolume=7\nMesWait=3\n");
    // The volume is already at its lower limit and does not change, but the file says 7. Only a
    // real write can turn that into 0.
    engine::CurrentSettings().SEVolume = 0;
    Step(*Make<Volume>("SE:DOWN\n"));
    engine::FinishSettingWrites();
    EXPECT_EQ(game.Read("setting.ini"), "[Option]\r\nSEVolume=0\r\nMesWait=3\r\n");
}

TEST_F(VolumeEventTest, BothVolumesInOneRecord) {
    engine::CurrentSettings().SEVolume = 10;
    engine::CurrentSettings().BGMVolume = 20;
    Step(*Make<Volume>("SE:DOWN10\nBGM:UP\n"));
    EXPECT_EQ(engine::CurrentSettings().SEVolume, 0);
    EXPECT_EQ(engine::CurrentSettings().BGMVolume, 21);
    engine::FinishSettingWrites();
    EXPECT_EQ(game.Read("setting.ini"), "[Option]\r\nSEVolume=0\r\nBGMVolume=21\r\n");
}

TEST_F(VolumeEventTest, ARecordWithoutVolumesWritesNothing) {
    Step(*Make<Volume>("Wait:UP\n"));
    engine::FinishSettingWrites();
    EXPECT_FALSE(game.Exists("setting.ini"));
    // No line here sets the volume, so 50 is the value the settings started with.
    EXPECT_EQ(engine::CurrentSettings().SEVolume, 50);
}

}  // namespace
}  // namespace sorivane::events
