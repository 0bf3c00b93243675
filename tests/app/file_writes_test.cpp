// What happens to the player's files when they cannot be written, when the
// game folder moves, when two players share it, and when a file is a link:
// every writer (a save, an option, a global variable, a read mark) is put
// through the same cases.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/file_notice.h"
#include "engine/engine_state.h"
#include "engine/pending_writes.h"
#include "engine/settings.h"
#include "events/message/read_record.h"
#include "flow/cload.h"
#include "flow/save.h"
#include "platform/file_troubles.h"
#include "platform/paths.h"
#include "platform/scramble.h"
#include "platform/sjis.h"
#include "support/game_folder.h"
#include "support/media_session.h"
#include "support/scripted_event.h"
#include "vars/global_vars.h"

namespace sorivane::app {
namespace {

namespace fs = std::filesystem;

struct Writer {
    const char* name;
    const char* file;  // below the game folder
    std::function<bool()> write;
    const char* written;  // a text the file then holds (plain or scrambled)
};

std::string Scrambled(const std::string& text) { return platform::ScrambleValue(text); }

const Writer kWriters[] = {
    {"save", "savedata/slot.dat", [] { return flow::SaveGame(*engine::State().game, "slot"); }, "ScCounter:0"},
    {"option", "setting.ini", [] {
         engine::WriteSetting("SEVolume", 70);
         return engine::FinishSettingWrites();
     }, "SEVolume=70"},
    {"global",
     "savedata/system.dat",
     [] {
         vars::SetGlobal("flag", 7);
         engine::WritePendingEntries();
         return engine::State().pendingWrites.empty();
     },
     nullptr},
    {"read mark",
     "savedata/skip.dat",
     [] { return events::StoreReadIndex(events::ReadRecordPath(), "c", "s", 5); },
     nullptr},
};

// What each writer's file holds once written.
std::string Expected(const Writer& writer) {
    if (writer.written) return writer.written;
    if (std::string(writer.file) == "savedata/system.dat") return Scrambled("0X000007");
    return Scrambled("0X000005");
}

class FileWritesTest : public testing::MediaSession {
protected:
    void SetUp() override {
        MediaSession::SetUp();
        folder_ = std::make_unique<testing::GameFolder>();
        engine::State().game = std::make_unique<engine::Game>();
        engine::Project& project = engine::State().game->project;
        project.AddChapter("c", "root", {});
        project.ChapterSequences("c").AddSequence("s", "", {}).AddEvent(
            std::make_unique<testing::ScriptedEvent>("e"));
    }
    void TearDown() override {
        platform::SetWriteErrorForTesting(0);
        MediaSession::TearDown();
        folder_.reset();
    }
    std::string Read(const std::string& file) const { return folder_->Read(file); }

    std::unique_ptr<testing::GameFolder> folder_;
};

// A full disk and a read-only one: nothing is written, the old file stays,
// standard error names the file and the reason, and the player is told.
TEST_F(FileWritesTest, AFailedWriteIsSaidOnStandardErrorAndOnScreen) {
    const std::pair<int, const char*> failures[] = {{ENOSPC, "No space left on device"},
                                                    {EROFS, "Read-only file system"}};
    for (const auto& [error, reason] : failures) {
        for (const Writer& writer : kWriters) {
            SCOPED_TRACE(std::string(writer.name) + ", " + reason);
            folder_->Write(writer.file, "old");
            platform::TakeFileTroubles();
            platform::ForgetFileTroubles();
            platform::SetWriteErrorForTesting(error);
            ::testing::internal::CaptureStderr();
            const bool written = writer.write();
            const std::string said = ::testing::internal::GetCapturedStderr();
            platform::SetWriteErrorForTesting(0);
            EXPECT_FALSE(written);
            EXPECT_EQ(Read(writer.file), "old");
            EXPECT_NE(said.find("sorivane: could not write " + folder_->Root() + "/" + writer.file + ": " + reason),
                      std::string::npos)
                << said;
            const std::vector<platform::FileTrouble> troubles = platform::TakeFileTroubles();
            ASSERT_EQ(troubles.size(), 1u);
            EXPECT_EQ(troubles[0].error, error);
            EXPECT_EQ(platform::SjisToUtf8(NoticeText(troubles[0])).find(fs::path(writer.file).filename().string()),
                      0u);
            engine::State().pendingWrites.clear();
        }
    }
}

TEST_F(FileWritesTest, TheNoticeSaysWhyInThePlayersWords) {
    const std::pair<int, const char*> cases[] = {
        {ENOSPC, "1.dat に書き込めませんでした（空き容量がありません）"},
        {EROFS, "1.dat に書き込めませんでした（書き込みが禁止されています）"},
        {EACCES, "1.dat に書き込めませんでした（書き込みが禁止されています）"},
        {EFBIG, "1.dat に書き込めませんでした（ファイルが大きすぎます）"},
        {EIO, "1.dat に書き込めませんでした（書き込みエラー）"},
    };
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(platform::SjisToUtf8(NoticeText({folder_->EnginePath() + "\\savedata\\1.dat", error, false})), text);
    }
    EXPECT_EQ(platform::SjisToUtf8(NoticeText({folder_->EnginePath() + "\\savedata\\1.dat", 0, true})),
              "1.dat を読み込めませんでした（壊れているか、このゲームの版に合いません）");
}

// The folder is renamed while the game runs: the files go into it, under
// its new name, and nothing appears under the old one.
TEST_F(FileWritesTest, AMovedGameFolderKeepsReceivingItsFiles) {
    const std::string moved = folder_->Root() + "-moved";
    ASSERT_EQ(rename(folder_->Root().c_str(), moved.c_str()), 0);
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        EXPECT_TRUE(writer.write());
        std::string bytes;
        ASSERT_TRUE(platform::ReadWholeFile(platform::NativePath(moved + "/" + writer.file), &bytes) ||
                    (bytes = "<missing>", false));
        EXPECT_NE(bytes.find(Expected(writer)), std::string::npos) << bytes;
        EXPECT_FALSE(fs::exists(folder_->Root()));
    }
    // And what was saved there loads from there.
    EXPECT_TRUE(flow::LoadGame(*engine::State().game, "slot"));
    ASSERT_EQ(rename(moved.c_str(), folder_->Root().c_str()), 0);
}

// A file that is a link is updated where it points; the link stays.
TEST_F(FileWritesTest, ALinkedFileIsWrittenWhereItPoints) {
    for (const Writer& writer : kWriters) {
        if (writer.name == std::string("save")) continue;  // slots are the game's own
        SCOPED_TRACE(writer.name);
        folder_->Write("elsewhere/" + fs::path(writer.file).filename().string(), "");
        fs::create_directories(folder_->Root() + "/savedata");
        const std::string link = folder_->Root() + "/" + writer.file;
        const std::string target = folder_->Root() + "/elsewhere/" + fs::path(writer.file).filename().string();
        ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
        EXPECT_TRUE(writer.write());
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_NE(folder_->Read("elsewhere/" + fs::path(writer.file).filename().string()).find(Expected(writer)),
                  std::string::npos);
    }
}

// A global set while the file cannot be written is kept, and goes into the
// file with the next write; the failure is said once, not per change.
TEST_F(FileWritesTest, AGlobalThatCouldNotBeWrittenGoesWithTheNextWrite) {
    platform::SetWriteErrorForTesting(ENOSPC);
    ::testing::internal::CaptureStderr();
    vars::SetGlobal("first", 1);
    engine::WritePendingEntries();
    vars::SetGlobal("second", 2);
    engine::WritePendingEntries();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("could not write"), said.rfind("could not write")) << said;
    EXPECT_NE(said.find("could not write"), std::string::npos);
    EXPECT_FALSE(folder_->Exists("savedata/system.dat") && !folder_->Read("savedata/system.dat").empty());

    platform::SetWriteErrorForTesting(0);
    vars::SetGlobal("third", 3);
    engine::WritePendingEntries();
    engine::ResetState();  // a new run reads them from the file
    EXPECT_EQ(vars::GetGlobal("first"), 1);
    EXPECT_EQ(vars::GetGlobal("second"), 2);
    EXPECT_EQ(vars::GetGlobal("third"), 3);
}

// A system.dat beyond the size the player rewrites is said once.
TEST_F(FileWritesTest, AGlobalFileTooLargeToRewriteIsSaidOnce) {
    folder_->Write("savedata/system.dat", std::string((16u << 20) + 1, 'x'));
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        vars::SetGlobal("flag", i);
        engine::WritePendingEntries();
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("system.dat: File too large"), std::string::npos) << said;
    EXPECT_EQ(said.find("could not write"), said.rfind("could not write")) << said;
    EXPECT_EQ(fs::file_size(folder_->Root() + "/savedata/system.dat"), (16u << 20) + 1);
}

// The changes of one frame are written together as it ends: before that
// the file is as it was, after it every change is there.
TEST_F(FileWritesTest, TheGlobalsOfAFrameAreWrittenAsItEnds) {
    engine::Project& project = engine::State().game->project;
    project.SelectChapter("c");
    auto* event = dynamic_cast<testing::ScriptedEvent*>(
        project.ChapterSequences("c").FindSequence("s")->Events().front().get());
    ASSERT_NE(event, nullptr);
    bool run = false;
    bool fileDuringTheFrame = true;
    event->onRun = [&] {
        for (int i = 0; i < 50; ++i) vars::SetGlobal("v" + std::to_string(i), i);
        fileDuringTheFrame = folder_->Exists("savedata/system.dat");
        run = true;
    };
    project.Frame();
    ASSERT_TRUE(run);
    EXPECT_FALSE(fileDuringTheFrame);
    engine::ResetState();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(vars::GetGlobal("v" + std::to_string(i)), i);
}

// Two players in one folder, each setting its own globals one frame at a
// time: the file ends with every one of them.
TEST_F(FileWritesTest, TwoPlayersSettingGlobalsLoseNone) {
    constexpr int kEach = 150;
    pid_t players[2];
    for (int p = 0; p < 2; ++p) {
        players[p] = fork();
        ASSERT_GE(players[p], 0);
        if (players[p] == 0) {
            for (int i = 0; i < kEach; ++i) {
                vars::SetGlobal("p" + std::to_string(p) + "-" + std::to_string(i), i + 1);
                engine::WritePendingEntries();
            }
            _exit(platform::TakeFileTroubles().empty() ? 0 : 1);
        }
    }
    for (pid_t player : players) {
        int status = 0;
        ASSERT_EQ(waitpid(player, &status, 0), player);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    engine::ResetState();
    int missing = 0;
    for (int p = 0; p < 2; ++p) {
        for (int i = 0; i < kEach; ++i) {
            if (vars::GetGlobal("p" + std::to_string(p) + "-" + std::to_string(i)) != i + 1) ++missing;
        }
    }
    EXPECT_EQ(missing, 0);
}

}  // namespace
}  // namespace sorivane::app
