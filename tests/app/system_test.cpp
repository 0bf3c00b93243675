/*
 * Checks the player's one System object against small games written to a temporary folder: the
 * backlog's limit, the refusal of a second creation, the sequence selected by a start, and the
 * error text of a failed one. The load tests write the script files first, then create the System
 * and call Init, which reads them. When Init returns false, LoadError holds the reason. Since
 * Create hands back an existing System, the failure test destroys its own before the next case.
 */
#include "app/system.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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
    // These 1000 entries fill the backlog exactly, so nothing is dropped yet and the front is
    // still "1". Adding "1001" then pushes out the oldest one and leaves "2" in front.
    for (int i = 1; i <= 1000; ++i) system->AddBacklog(std::to_string(i));
    EXPECT_EQ(system->backlog.size(), 1000u);
    EXPECT_EQ(system->backlog.front(), "1");
    system->AddBacklog("1001");
    EXPECT_EQ(system->backlog.size(), 1000u);
    EXPECT_EQ(system->backlog.front(), "2");
    EXPECT_EQ(system->LastBacklog(), "1001");
    EXPECT_TRUE(system->BacklogContains("500"));
    // The match is on whole entries: "10", "100" and "1001" are all still held and contain a 1,
    // yet "1" itself is gone.
    EXPECT_FALSE(system->BacklogContains("1"));
}

TEST_F(SystemTest, ASecondCreationIsRefusedWithADebugText) {
    System* first = System::Create();
    // Emptied first, so the text compared below can only come from the second Create.
    media::DebugClear();
    EXPECT_EQ(System::Create(), first);
    EXPECT_STREQ(media::DebugText(), engine::texts::kSystemExists);
}

TEST_F(SystemTest, InitSelectsTheTitleSequence) {
    GameFolder game;
    game.WriteText("chapter/project.psf", ProjectText("Demo", {"Demo", "-タイトル"}));
    game.WriteText("chapter/Demo.seq", SequenceText("", {}, "<<WAIT>>\n"));
    // The chapter lists two sequences, so the test also shows that the title sequence is the one
    // selected when there is another to choose from.
    game.WriteText("chapter/タイトル/タイトル.seq", SequenceText("", {"タイトル画面", "Other"}, "<<WAIT>>\n"));
    game.WriteText("chapter/タイトル/タイトル画面.seq", SequenceText("", {}, "<<WAIT>>\n"));
    game.WriteText("chapter/タイトル/Other.seq", SequenceText("", {}, "<<WAIT>>\n"));
    System* system = System::Create();
    ASSERT_TRUE(system->Init()) << system->LoadError();
    EXPECT_EQ(system->project.currentChapter, engine::texts::kTitleChapter);
    EXPECT_EQ(system->project.CurrentSequence()->name, engine::texts::kTitleSequence);
    EXPECT_NE(system->message, nullptr);
}

// What went wrong is said in UTF-8 with the file's path as the system
// writes it ("/" on Linux), never as the game's own backslash form.
TEST_F(SystemTest, ALoadErrorNamesTheFileByItsSystemPath) {
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // path, UTF-8 text
        std::string said;  // after the game folder
    } cases[] = {
        {"no project file", {}, "/chapter/project.psf"},
        {"a missing sequence file",
         {{"chapter/project.psf", ProjectText("Demo", {"Demo", "-物語"})},
          {"chapter/Demo.seq", SequenceText("", {}, "<<WAIT>>\n")},
          {"chapter/物語/物語.seq", SequenceText("", {"終章"}, "<<WAIT>>\n")}},
         "/chapter/物語/終章.seq"},
        // Every sequence file is read and checked at start-up, also one
        // that nothing runs until much later.
        {"a broken sequence file far from the title",
         {{"chapter/project.psf", ProjectText("Demo", {"Demo", "-タイトル", "-終章"})},
          {"chapter/Demo.seq", SequenceText("", {}, "<<WAIT>>\n")},
          {"chapter/タイトル/タイトル.seq", SequenceText("", {"タイトル画面"}, "<<WAIT>>\n")},
          {"chapter/タイトル/タイトル画面.seq", SequenceText("", {}, "<<WAIT>>\n")},
          {"chapter/終章/終章.seq", SequenceText("", {"後日談"}, "<<WAIT>>\n")},
          {"chapter/終章/後日談.seq", "a\nb\nc\n<<WAIT>>\n"}},
         "/chapter/終章/後日談.seq:5: no \"Scenario:\" line ends the header"},
        {"a project file cut short", {{"chapter/project.psf", "Demo"}}, "/chapter/project.psf:1: "},
        {"no title chapter",
         {{"chapter/project.psf", ProjectText("Demo", {"Demo"})},
          {"chapter/Demo.seq", SequenceText("", {}, "<<WAIT>>\n")}},
         "the project has no chapter タイトル"},
    };
    for (const auto& c : cases) {
        GameFolder game;
        // The first case has no files, so the loop writes nothing and Init meets a folder without
        // a project file.
        for (const auto& [path, text] : c.files) game.WriteText(path, text);
        System* system = System::Create();
        EXPECT_FALSE(system->Init()) << c.what;
        const std::string said = system->LoadError();
        // A text that starts with "/" is a path inside the game folder and gets the case's own
        // root in front. The other kind names no file and is looked for as it stands. front()
        // needs every case to have a text.
        const std::string wanted = c.said.front() == '/' ? game.Root() + c.said : c.said;
        EXPECT_NE(said.find(wanted), std::string::npos) << c.what << ": " << said;
        EXPECT_EQ(said.find('\\'), std::string::npos) << c.what << ": " << said;
        // Needed in each round: with the System still there, the next Create would return this one
        // instead of a fresh one. The checks above are EXPECTs, so a failed case still gets here.
        System::Destroy();
    }
}

}  // namespace
}  // namespace sorivane::app
