#include "app/system.h"

#include <gtest/gtest.h>

#include "engine/texts.h"
#include "media/debug.h"
#include "support/game_folder.h"
#include "support/media_session.h"

namespace sorivane::app {
namespace {

using testing::GameFolder;
using testing::ProjectText;
using testing::SequenceText;

class SystemTest : public testing::MediaSession {};

TEST_F(SystemTest, TheBacklogKeepsTheNewestThousand) {
    System* system = System::Create();
    EXPECT_EQ(system->LastBacklog(), "");
    for (int i = 1; i <= 1000; ++i) system->AddBacklog(std::to_string(i));
    EXPECT_EQ(system->backlog.size(), 1000u);
    EXPECT_EQ(system->backlog.front(), "1");
    system->AddBacklog("1001");
    EXPECT_EQ(system->backlog.size(), 1000u);
    EXPECT_EQ(system->backlog.front(), "2");
    EXPECT_EQ(system->LastBacklog(), "1001");
    EXPECT_TRUE(system->BacklogContains("500"));
    EXPECT_FALSE(system->BacklogContains("1"));
}

TEST_F(SystemTest, ASecondCreationIsRefusedWithADebugText) {
    System* first = System::Create();
    media::DebugClear();
    EXPECT_EQ(System::Create(), first);
    EXPECT_STREQ(media::DebugText(), engine::texts::kSystemExists);
}

TEST_F(SystemTest, InitSelectsTheTitleSequence) {
    GameFolder game;
    game.WriteText("chapter/project.psf", ProjectText("Demo", {"Demo", "-タイトル"}));
    game.WriteText("chapter/Demo.seq", SequenceText("", {}, "<<WAIT>>\n"));
    game.WriteText("chapter/タイトル/タイトル.seq", SequenceText("", {"タイトル画面", "Other"}, "<<WAIT>>\n"));
    game.WriteText("chapter/タイトル/タイトル画面.seq", SequenceText("", {}, "<<WAIT>>\n"));
    game.WriteText("chapter/タイトル/Other.seq", SequenceText("", {}, "<<WAIT>>\n"));
    System* system = System::Create();
    ASSERT_TRUE(system->Init()) << system->LoadError();
    EXPECT_EQ(system->project.currentChapter, engine::texts::kTitleChapter);
    EXPECT_EQ(system->project.CurrentSequence()->name, engine::texts::kTitleSequence);
    EXPECT_NE(system->message, nullptr);
}

TEST_F(SystemTest, InitFailsWithoutATitleChapter) {
    GameFolder game;
    game.WriteText("chapter/project.psf", ProjectText("Demo", {"Demo"}));
    game.WriteText("chapter/Demo.seq", SequenceText("", {}, "<<WAIT>>\n"));
    System* system = System::Create();
    EXPECT_FALSE(system->Init());
    EXPECT_NE(system->LoadError().find(engine::texts::kTitleChapter), std::string::npos);
}

}  // namespace
}  // namespace sorivane::app
