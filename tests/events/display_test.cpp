/*
 * Runs a small game in a media session, switches between full screen and window with display
 * records, and checks the pixels, the window state and the written settings file. The packs and
 * scripts are written to a game folder before the system is created, because Init loads them from
 * there. Each check draws project frames into the back buffer; the surfaces are blanked before a
 * switch, so that a correct picture afterwards has to come from the restore callback and the
 * replayed scene.
 */
#include "events/display.h"

#include <gtest/gtest.h>

#include "app/system.h"
#include "engine/project.h"
#include "engine/runner.h"
#include "engine/settings.h"
#include "engine/texts.h"
#include "events/layer_fonts.h"
#include "media/image.h"
#include "media/screen.h"
#include "support/game_folder.h"
#include "support/media_bytes.h"
#include "support/media_session.h"

namespace sorivane::events {
namespace {

using testing::PixelAt;

constexpr std::uint32_t kRoom = 0xFF204080;
constexpr std::uint32_t kMina = 0xFFE0A060;
constexpr std::uint32_t kBlack = 0xFF000000;

// The callback is a plain function without a context argument, so it finds the system through
// Instance(). The null test covers a restore that arrives while no system exists.
void RestoreTheGame() {
    if (app::System* system = app::System::Instance()) system->Restore();
}

// A game with a background and a character that fades in while sliding to
// (300, 100), loaded through the real packs so that a restore refills them.
class DisplayEventTest : public testing::MediaSession {
protected:
    void SetUp() override {
        MediaSession::SetUp();
        game.Write("resource/img.mxf",
                   testing::PackBytes({{"room.png", testing::MakeBmp(800, 600, kRoom)},
                                       {"mina.png", testing::MakeBmp(40, 60, kMina)}}));
        game.WriteText("chapter/project.psf", testing::ProjectText("Demo", {"Demo", "-タイトル"}));
        game.WriteText("chapter/Demo.seq", testing::SequenceText("", {}, "<<WAIT>>\n"));
        game.WriteText("chapter/タイトル/タイトル.seq",
                       testing::SequenceText("", {"タイトル画面"}, "<<WAIT>>\n"));
        game.WriteText("chapter/タイトル/タイトル画面.seq",
                       testing::SequenceText("", {},
                                             "<<IMG>>\nImgNum:0\nImgName:room.png\nX:0\nY:0\nSHOW:SHOW\n"
                                             "<<IMG>>\nImgNum:10\nImgName:mina.png\nX:100\nY:100\nSHOW:HIDE\n"
                                             "<<IMM>>\nImgNum:10\nMoveWait:2\nFade:FADEIN\nX:+200\nY:+0\n"
                                             "<<WAIT>>\nWaitTime:INFINITY\n"));
        system = app::System::Create();
        ASSERT_TRUE(system->Init()) << system->LoadError();
        // Set only once Init has succeeded, since a failed ASSERT_TRUE leaves SetUp before this
        // line. TearDown clears it before the media session goes down.
        media::SetRestoreCallback(&RestoreTheGame);
    }
    void TearDown() override {
        media::SetRestoreCallback(nullptr);
        MediaSession::TearDown();
    }

    // Clearing the back buffer on each pass means a pixel seen by a test was drawn in the last
    // frame and is not left over from an earlier one.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            media::SetRenderTarget(media::kBackBuffer);
            media::ClearScreen();
            system->project.Frame();
        }
    }
    engine::Sequence& Scene() { return *system->project.CurrentSequence(); }
    // Every layer surface loses its pixels, as on a lost device.
    void LoseSurfaces() {
        // Only the render targets are blanked. The picture handles and the layer records keep
        // their values, so the sequence itself does not notice the loss.
        for (auto& [key, layer] : Scene().layers) {
            media::SetRenderTarget(layer.screen);
            media::ClearScreen();
        }
        media::SetRenderTarget(media::kBackBuffer);
    }
    // SetSource has to come before Begin. One Run must already answer kNext, so the switch is
    // complete when this helper returns.
    void Switch(const char* record) {
        Display display;
        display.SetSource(record);
        display.Begin(false);
        EXPECT_TRUE(display.IsResident());
        EXPECT_EQ(display.Run(system->project, system->project.ChapterSequences(engine::texts::kTitleChapter),
                              Scene()),
                  engine::kNext);
    }
    void ExpectScene(const char* when) {
        EXPECT_EQ(PixelAt(media::kBackBuffer, 10, 10), kRoom) << when;
        // Mina is 40 x 60 and ends at x = 100 + 200 = 300, so she covers 300..339 by 100..159 and
        // (320, 130) is her centre. At the start she covered x 100..139, where (120, 130) must
        // show the room again.
        EXPECT_EQ(PixelAt(media::kBackBuffer, 320, 130), kMina) << when;
        EXPECT_EQ(PixelAt(media::kBackBuffer, 120, 130), kRoom) << when;  // where mina started
    }

    testing::GameFolder game;
    app::System* system = nullptr;
};

TEST_F(DisplayEventTest, PicturesComeBackAfterEachSwitch) {
    Frames(8);
    ExpectScene("before");

    LoseSurfaces();
    // One frame without a restore stays black: the finished events do not repaint their layers by
    // themselves.
    Frames(1);
    ASSERT_EQ(PixelAt(media::kBackBuffer, 10, 10), kBlack);  // the loss shows

    Switch("WindowMode:FALSE\n");
    EXPECT_EQ(media::IsWindowed(), 0);
    EXPECT_FALSE(engine::CurrentSettings().windowed);
    // The file is read only after this call; reading it sooner could miss the write.
    engine::FinishSettingWrites();
    EXPECT_EQ(game.Read("setting.ini"), "[Option]\r\nWindowMode=0\r\n");
    // A move with MoveWait:2 takes four calls: capture, two animation frames and the finish.
    Frames(4);
    ExpectScene("full screen");

    LoseSurfaces();
    Switch("WindowMode:TRUE\n");
    EXPECT_EQ(media::IsWindowed(), 1);
    EXPECT_TRUE(engine::CurrentSettings().windowed);
    engine::FinishSettingWrites();
    EXPECT_EQ(game.Read("setting.ini"), "[Option]\r\nWindowMode=1\r\n");
    Frames(4);
    ExpectScene("window");
}

TEST_F(DisplayEventTest, OtherValuesChangeAndWriteNothing) {
    // The records miss by letter case, by a trailing blank and by key, so the value has to match
    // exactly. The loop runs before the valid record because it relies on no settings file
    // existing yet.
    for (const char* record : {"WindowMode:true\n", "WindowMode:TRUE \n", "Mode:FALSE\n"}) {
        Switch(record);
        EXPECT_EQ(media::IsWindowed(), 1) << record;
        engine::FinishSettingWrites();
        EXPECT_FALSE(game.Exists("setting.ini")) << record;
    }
    // Asking for the mode already in use still switches and writes.
    Switch("WindowMode:TRUE\n");
    engine::FinishSettingWrites();
    EXPECT_EQ(game.Read("setting.ini"), "[Option]\r\nWindowMode=1\r\n");
}

}  // namespace
}  // namespace sorivane::events
