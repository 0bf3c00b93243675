// The player's start-up on a game folder: what it does with scripts it
// read while its window was made, with a font that cannot draw and with
// the leftovers of writes that a kill cut short.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/player.h"
#include "app/system.h"
#include "engine/engine_state.h"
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

// The scripts are read and checked beside the window's making; a file
// that cannot be played still stops the start, before any frame, with the
// same message as when they were read after it, and a good one far from
// the title is there with its events.
TEST_F(StartUpTest, ScriptsReadBesideTheWindowStopABrokenGameBeforePlay) {
    const struct {
        const char* what;
        std::string file;  // in chapter/終章, UTF-8; empty: not written
        std::string said;  // after the game folder; empty: the game starts
    } cases[] = {
        {"a good file far from the title", SequenceText("", {}, "<<VAR>>\nVarName:x\n<<WAIT>>\n"), ""},
        {"a header without its Scenario line", "a\nb\nc\n<<WAIT>>\n",
         "/chapter/終章/後日談.seq:5: no \"Scenario:\" line ends the header"},
        {"a listed file that is missing", "", "/chapter/終章/終章.seq:4: cannot read the sequence file " },
    };
    for (const auto& c : cases) {
        GameFolder game;
        WriteSmallestGame(game);
        game.WriteText("chapter/project.psf", ProjectText("Demo", {"Demo", "-タイトル", "-終章"}));
        game.WriteText("chapter/終章/終章.seq", SequenceText("", {"後日談"}, "<<WAIT>>\n"));
        if (!c.file.empty()) game.WriteText("chapter/終章/後日談.seq", c.file);
        ::testing::internal::CaptureStderr();
        const int started = StartPlayer();
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (c.said.empty()) {
            ASSERT_EQ(started, 0) << c.what << ": " << said;
            engine::Chapter* chapter = System::Instance()->project.FindChapter(testing::Sjis("終章"));
            ASSERT_NE(chapter, nullptr) << c.what;
            engine::Sequence* later = chapter->sequences.FindSequence(testing::Sjis("後日談"));
            ASSERT_NE(later, nullptr) << c.what;
            EXPECT_EQ(later->Events().size(), 2u) << c.what;
            StopPlayer();
            continue;
        }
        EXPECT_EQ(started, -1) << c.what;
        EXPECT_NE(said.find("sorivane: " + game.Root() + c.said), std::string::npos) << c.what << ": " << said;
        EXPECT_EQ(engine::State().game, nullptr) << c.what;
        testing::ResetProcessState();
    }
}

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
