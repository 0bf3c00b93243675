// The player for authors: starting at a named event, reading the scripts
// again with F5, and the F3 overlay.
#include "app/author_mode.h"

#include <gtest/gtest.h>

#include "app/player.h"
#include "app/script_reload.h"
#include "app/system.h"
#include "engine/engine_state.h"
#include "engine/mouse.h"
#include "engine/quiet_frame.h"
#include "engine/settings.h"
#include "engine/texts.h"
#include "media/author_keys.h"
#include "media/debug.h"
#include "media/screen.h"
#include "project/place_lookup.h"
#include "support/game_folder.h"
#include "support/media_session.h"

namespace sorivane::app {
namespace {

using testing::GameFolder;
using testing::ProjectText;
using testing::SequenceText;
using testing::Sjis;

// Chapter "scene", sequence "scene": two messages, the second at index 2.
std::string SceneText(const std::string& second) {
    // Events count from 0 as message, wait, message, wait, so the scene has four and its valid
    // indices are 0 to 3. The last wait is endless, which keeps the scene from running out under a
    // test.
    return SequenceText("", {}, "<<MES>>\n：\nfirst words\n<<WAIT>>\nWaitTime:0\n<<MES>>\n：\n" + second +
                                    "\n<<WAIT>>\nWaitTime:INFINITY\n");
}

// Gives each test its own game folder and a System initialised from it. The tests move into the
// scene themselves with StartAt.
class AuthorTest : public testing::MediaSession {
protected:
    // The scripts have to be on disk before Init, which loads them. A load failure ends the test
    // here with the loader's own message.
    void SetUp() override {
        MediaSession::SetUp();
        game_ = std::make_unique<GameFolder>();
        game_->WriteText("chapter/project.psf", ProjectText("Demo", {"Demo", "-タイトル", "-scene"}));
        game_->WriteText("chapter/Demo.seq", SequenceText("", {}, ""));
        game_->WriteText("chapter/タイトル/タイトル.seq", SequenceText("", {"タイトル画面"}, ""));
        game_->WriteText("chapter/タイトル/タイトル画面.seq", SequenceText("", {}, "<<WAIT>>\nWaitTime:INFINITY\n"));
        game_->WriteText("chapter/scene/scene.seq", SceneText("second words"));
        system_ = System::Create();
        ASSERT_TRUE(system_->Init()) << system_->LoadError();
        engine::Mouse::Create();
    }
    // The session is taken down first, while the folder object is still alive; the folder is
    // released last.
    void TearDown() override {
        MediaSession::TearDown();
        game_.reset();
    }

    // True only if chapter, sequence and event index all match; with no current sequence it is
    // false. The names are compared as given, without the Shift-JIS conversion LastSaid does, so
    // callers pass ASCII names.
    bool At(const std::string& chapter, const std::string& sequence, int index) {
        engine::Sequence* current = system_->project.CurrentSequence();
        return system_->project.currentChapter == chapter && current != nullptr && current->name == sequence &&
               current->ScCounter == index;
    }
    // The backlog holds Shift-JIS, so the text is converted before the search. A substring match
    // is enough, whatever else the entry holds.
    bool LastSaid(const std::string& utf8) { return system_->LastBacklog().find(Sjis(utf8)) != std::string::npos; }

    std::unique_ptr<GameFolder> game_;
    System* system_ = nullptr;
};

// StartAt begins the event itself: place and backlog are checked before any frame has run. The
// frame after that must leave the index at 2.
TEST_F(AuthorTest, StartAtBeginsTheNamedEventInsteadOfTheTitle) {
    ASSERT_TRUE(system_->StartAt("scene", "scene", 2));
    EXPECT_TRUE(At("scene", "scene", 2));
    EXPECT_TRUE(LastSaid("second words"));  // the message began: its text is in the backlog
    EXPECT_TRUE(RunFrame());
    EXPECT_TRUE(At("scene", "scene", 2));  // and waits for a click there
}

// One table drives both lookups: FindPlaceInScripts, which works from the script files, and
// StartAt on the loaded game. An empty reason marks a place that exists; index 3 is the last of
// the four events, and 4 and -1 lie just outside.
TEST_F(AuthorTest, APlaceThatDoesNotExistIsRefusedBeforeAndAfterLoading) {
    const struct {
        const char* chapter;
        const char* sequence;
        int index;
        const char* why;
    } cases[] = {
        {"scene", "scene", 0, ""},
        {"scene", "scene", 3, ""},
        {"nowhere", "scene", 0, "the game has no chapter nowhere"},
        {"scene", "sceen", 0, "chapter scene has no sequence sceen"},
        {"scene", "scene", 4, "sequence scene of chapter scene has 4 events; index 4 is none of them"},
        {"scene", "scene", -1, "sequence scene of chapter scene has 4 events; index -1 is none of them"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(project::FindPlaceInScripts(c.chapter, c.sequence, c.index), c.why) << c.chapter << "/" << c.sequence;
        const bool exists = std::string(c.why).empty();
        EXPECT_EQ(system_->StartAt(c.chapter, c.sequence, c.index), exists) << c.chapter << "/" << c.sequence;
        if (!exists) continue;
        EXPECT_TRUE(At(c.chapter, c.sequence, c.index));
        // Going back to the title keeps the next row from passing on the position this one left
        // behind.
        ASSERT_TRUE(system_->StartAt(engine::texts::kTitleChapter, engine::texts::kTitleSequence, 0));
    }
}

// A reload has to change the text while keeping the place and the local variables.
TEST_F(AuthorTest, F5PicksUpAnEditedMessageAtTheSameEvent) {
    AuthorMode author;
    ASSERT_TRUE(system_->StartAt("scene", "scene", 2));
    engine::State().LocalVars["kept"] = "7";
    // This frame runs before the edit, so the old text is in play when the file changes.
    ASSERT_TRUE(RunFrame(kSkipFrameBudget, &author));
    game_->WriteText("chapter/scene/scene.seq", SceneText("edited words"));

    // The key is only queued here; the next RunFrame that is given the author mode acts on it.
    media::PushAuthorKey(media::AuthorKey::kReload);
    ASSERT_TRUE(RunFrame(kSkipFrameBudget, &author));
    EXPECT_EQ(author.Error(), "");
    EXPECT_TRUE(At("scene", "scene", 2));
    EXPECT_TRUE(LastSaid("edited words"));
    EXPECT_EQ(engine::State().LocalVars["kept"], "7");
    EXPECT_TRUE(RunFrame(kSkipFrameBudget, &author));
}

// What the old scripts' events said of the frames ahead is not the new
// ones' word: the loop sleeps through nothing before they have run, and no
// old event is told of frames slept.
TEST_F(AuthorTest, AfterF5TheLoopDoesNotSleepOnTheOldScriptsWord) {
    AuthorMode author;
    ASSERT_TRUE(system_->StartAt("scene", "scene", 2));
    // The number of quiet frames may stay 0 for a while after the message begins, so up to 100
    // frames are run until it is not.
    for (int frame = 0; frame < 100; ++frame) {
        ASSERT_TRUE(RunFrame(kSkipFrameBudget, &author));
        // Frames do not sleep while an option the scene set is being
        // written; unpaced, they would outrun the disk.
        engine::FinishSettingWrites();
        if (engine::QuietFramesAhead() != 0) break;
    }
    // Without this check the test would prove nothing: a count that was 0 all along would also be
    // 0 after the reload.
    ASSERT_NE(engine::QuietFramesAhead(), 0) << "the shown message only waits for a click";
    media::PushAuthorKey(media::AuthorKey::kReload);
    ASSERT_TRUE(RunFrame(kSkipFrameBudget, &author));
    EXPECT_EQ(author.Error(), "");
    EXPECT_EQ(engine::QuietFramesAhead(), 0);
}

TEST_F(AuthorTest, AScriptThatNoLongerReadsIsShownWithItsFileAndLineAndTheGameGoesOn) {
    AuthorMode author;
    ASSERT_TRUE(system_->StartAt("scene", "scene", 2));
    const engine::Sequence* before = system_->project.CurrentSequence();
    game_->WriteText("chapter/scene/scene.seq", "[Sequence]\nSecond:\n[Next]\n<<MES>>\n");

    media::PushAuthorKey(media::AuthorKey::kReload);
    ASSERT_TRUE(RunFrame(kSkipFrameBudget, &author));
    EXPECT_EQ(author.Error(), "chapter/scene/scene.seq:5: no \"Scenario:\" line ends the header");
    // The pointers are compared, not the contents: after a failed reload the game must still run
    // the very same Sequence object.
    EXPECT_EQ(system_->project.CurrentSequence(), before);
    EXPECT_TRUE(At("scene", "scene", 2));
    EXPECT_TRUE(LastSaid("second words"));
    EXPECT_TRUE(RunFrame(kSkipFrameBudget, &author));

    // Mended, the next F5 reads it and the error goes.
    game_->WriteText("chapter/scene/scene.seq", SceneText("mended words"));
    media::PushAuthorKey(media::AuthorKey::kReload);
    ASSERT_TRUE(RunFrame(kSkipFrameBudget, &author));
    EXPECT_EQ(author.Error(), "");
    EXPECT_TRUE(LastSaid("mended words"));
}

// The steps of a frame are called one by one here, so that the overlay's text can be read straight
// after BeforePresent writes it.
TEST_F(AuthorTest, F3ShowsThePlaceAndTheVariables) {
    AuthorMode author;
    ASSERT_TRUE(system_->StartAt("scene", "scene", 2));
    engine::State().LocalVars["count"] = "3";
    media::PushAuthorKey(media::AuthorKey::kOverlay);
    media::ProcessMessages();
    // Clearing first means that whatever DebugText returns was written by BeforePresent.
    media::DebugClear();
    author.BeforePresent();
    EXPECT_TRUE(author.OverlayShown());
    const std::string text = media::DebugText();
    EXPECT_NE(text.find("chapter scene  sequence scene  event 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("local: count=3\n"), std::string::npos) << text;
    // No global was set, so the list must say so instead of being left out.
    EXPECT_NE(text.find("global: (none)\n"), std::string::npos) << text;
}

// RunFrame is given no AuthorMode here, so the edited file must not be read.
TEST_F(AuthorTest, WithoutTheAuthorModeTheKeysDoNothing) {
    ASSERT_TRUE(system_->StartAt("scene", "scene", 2));
    game_->WriteText("chapter/scene/scene.seq", SceneText("edited words"));
    media::PushAuthorKey(media::AuthorKey::kReload);
    media::PushAuthorKey(media::AuthorKey::kOverlay);
    ASSERT_TRUE(RunFrame());
    // Both keys must be gone after the frame; one left waiting could still be taken later.
    EXPECT_FALSE(media::TakeAuthorKey(media::AuthorKey::kReload));
    EXPECT_FALSE(media::TakeAuthorKey(media::AuthorKey::kOverlay));
    EXPECT_TRUE(LastSaid("second words"));
}

}  // namespace
}  // namespace sorivane::app
