// The player's start-up on a game folder: what it does with a font that
// cannot draw and with the leftovers of writes that a kill cut short.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/player.h"
#include "engine/message_window.h"
#include "media/font_check.h"
#include "support/game_folder.h"
#include "support/media_session.h"

namespace sorivane::app {
namespace {

namespace fs = std::filesystem;
using testing::GameFolder;
using testing::ProjectText;
using testing::SequenceText;

constexpr const char* kGoodFont = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";

void WriteSmallestGame(const GameFolder& game) {
    game.WriteText("chapter/project.psf", ProjectText("Demo", {"Demo", "-タイトル"}));
    game.WriteText("chapter/Demo.seq", SequenceText("", {}, "<<WAIT>>\n"));
    game.WriteText("chapter/タイトル/タイトル.seq", SequenceText("", {"タイトル画面"}, "<<WAIT>>\n"));
    game.WriteText("chapter/タイトル/タイトル画面.seq", SequenceText("", {}, "<<WAIT>>\n"));
}

// A process id that no process has any more.
pid_t GonePid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        testing::ResetProcessState();
        WriteSmallestGame(game_);
    }
    void TearDown() override { testing::ResetProcessState(); }

    GameFolder game_;
};

// A font file cut short opens but draws nothing: it is said and left out,
// and the message font is the system's, which draws.
TEST_F(StartUpTest, AFontThatCannotDrawIsSaidAndReplaced) {
    std::ifstream in(kGoodFont, std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(font.size(), 4096u);
    game_.Write("font/07やさしさゴシック.ttf", font.substr(0, 4096));
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(StartPlayer(), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("sorivane: the font " + game_.Root() + "/font/07やさしさゴシック.ttf cannot draw text"),
              std::string::npos)
        << said;
    EXPECT_TRUE(media::FontDraws(engine::MessageWindow().MessageFont));
    StopPlayer();
}

// Leftovers of killed writes go from every folder the player writes into:
// the game folder (setting.ini), savedata, and where a linked file points.
TEST_F(StartUpTest, LeftoversOfKilledWritesAreSweptWhereverTheyWereWritten) {
    const std::string leftover = ".sorivane-" + std::to_string(GonePid()) + "-0.tmp";
    game_.Write(leftover, "x");
    game_.Write("savedata/" + leftover, "x");
    game_.Write("elsewhere/system.dat", "");
    game_.Write("elsewhere/" + leftover, "x");
    fs::create_symlink(game_.Root() + "/elsewhere/system.dat", game_.Root() + "/savedata/system.dat");
    const std::string ours = ".sorivane-" + std::to_string(getpid()) + "-0.tmp";  // a running player's
    game_.Write("savedata/" + ours, "x");
    ASSERT_EQ(StartPlayer(), 0);
    StopPlayer();
    EXPECT_FALSE(game_.Exists(leftover));
    EXPECT_FALSE(game_.Exists("savedata/" + leftover));
    EXPECT_FALSE(game_.Exists("elsewhere/" + leftover));
    EXPECT_TRUE(game_.Exists("savedata/" + ours));
}

}  // namespace
}  // namespace sorivane::app
