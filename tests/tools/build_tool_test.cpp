#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_folder.h"
#include "tools/tool_run.h"

namespace sorivane::tools::testing {
namespace {

namespace fs = std::filesystem;
using sorivane::testing::Sjis;

// The lines of a build's output that say it made or removed something.
std::vector<std::string> Actions(const std::string& out) {
    std::vector<std::string> actions;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        for (const char* verb : {"encoded ", "packed ", "copied ", "removed "}) {
            if (line.starts_with(verb)) actions.push_back(line);
        }
    }
    return actions;
}

// Every file below a folder with its bytes and time: what "untouched" means.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        const auto time = item.is_regular_file() ? item.last_write_time().time_since_epoch().count() : 0;
        files[item.path().string()] = (item.is_regular_file() ? ReadAll(item.path()) : "<folder>") + "@" +
                                      std::to_string(time);
    }
    return files;
}

// A later modification time, as an editor's save or touch gives.
void Touch(const fs::path& path) { fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2)); }

class BuildToolTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        src_ = dir_ / "my game";
        out_ = dir_ / "my game-built";
        ASSERT_EQ(Run(SORIVANE_BUILD_TOOL, "--new " + Quote(src_.string())).exitCode, 0);
    }
    ToolRun Build() { return Build(src_, out_); }
    ToolRun Build(const fs::path& src, const fs::path& out) {
        return Run(SORIVANE_BUILD_TOOL, Quote(src.string()) + " " + Quote(out.string()) + " --player " +
                                            Quote(SORIVANE_PLAYER));
    }
    fs::path Story() const { return src_ / "chapter/story/story.seq"; }

    fs::path src_;
    fs::path out_;
};

TEST_F(BuildToolTest, TheNewGameBuildsIntoAPlayableFolderWithNoFinding) {
    const ToolRun run = Build();
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(run.out.ends_with("no problems found\n")) << run.out;
    EXPECT_EQ(run.err, "");
    for (const char* file : {"sorivane", "chapter/project.psf", "chapter/タイトル/タイトル画面.seq", "resource/img.mxf",
                             "resource/bgm.mxf", "resource/se.mxf", "resource/cg.mxf", "resource/bg.mxf"}) {
        EXPECT_TRUE(fs::is_regular_file(out_ / file)) << file;
    }
    EXPECT_TRUE((fs::status(out_ / "sorivane").permissions() & fs::perms::owner_exec) != fs::perms::none);
    // What the player reads: Shift-JIS with CR LF.
    EXPECT_TRUE(ReadAll(out_ / "chapter/project.psf").find(Sjis("-タイトル\r\n")) != std::string::npos);
    // Nothing changed, nothing made.
    const ToolRun again = Build();
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, "no problems found\n");
}

TEST_F(BuildToolTest, OnlyWhatChangedIsMadeAgain) {
    ASSERT_EQ(Build().exitCode, 0);
    const struct {
        const char* change;
        std::function<void()> make;
        std::vector<std::string> actions;
    } cases[] = {
        {"a script touched", [&] { Touch(Story()); }, {"encoded chapter/story/story.seq"}},
        {"a picture touched", [&] { Touch(src_ / "resource/img/room.png"); }, {"packed resource/img.mxf (24 files)"}},
        {"a sound added",
         [&] {
             fs::create_directories(src_ / "resource/se");
             WriteAll(src_ / "resource/se/chime.wav", "RIFF");
         }, {"packed resource/se.mxf (1 file)"}},
        {"an output removed", [&] { fs::remove(out_ / "chapter/ボタン/back.seq"); }, {"encoded chapter/ボタン/back.seq"}},
        {"an output edited", [&] { WriteAll(out_ / "chapter/ボタン/quit.seq", "x"); }, {"encoded chapter/ボタン/quit.seq"}},
        {"a script added", [&] { WriteAll(src_ / "chapter/story/extra.seq", "a\nLabel: x\nc\nScenario:\n"); },
         {"encoded chapter/story/extra.seq"}},
        {"a script removed", [&] { fs::remove(src_ / "chapter/story/extra.seq"); }, {"removed chapter/story/extra.seq"}},
    };
    for (const auto& c : cases) {
        c.make();
        const ToolRun run = Build();
        EXPECT_EQ(run.exitCode, 0) << c.change << "\n" << run.out << run.err;
        EXPECT_EQ(Actions(run.out), c.actions) << c.change << "\n" << run.out;
    }
    EXPECT_FALSE(fs::exists(out_ / "chapter/story/extra.seq"));
}

TEST_F(BuildToolTest, AnInterruptedBuildIsFinishedByTheNextOne) {
    const ToolRun first = Build();
    ASSERT_EQ(first.exitCode, 0);
    const std::string story = ReadAll(out_ / "chapter/story/story.seq");
    // Stopped before it could note what it made, or while noting it.
    for (const std::string& record : {std::string(), std::string("garbage\n\x01\x02")}) {
        WriteAll(out_ / ".sorivane-build", record);
        fs::remove(out_ / "resource/img.mxf");
        const ToolRun run = Build();
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_EQ(Actions(run.out), Actions(first.out)) << run.out;  // every script, pack and copy again
        EXPECT_EQ(ReadAll(out_ / "chapter/story/story.seq"), story);
        EXPECT_TRUE(fs::is_regular_file(out_ / "resource/img.mxf"));
        EXPECT_EQ(Build().out, "no problems found\n");
    }
}

TEST_F(BuildToolTest, ScriptsInUtf8OrShiftJisWithAnyLineEndsGiveTheSameFile) {
    ASSERT_EQ(Build().exitCode, 0);
    const std::string expected = ReadAll(out_ / "chapter/story/story.seq");
    const std::string lf = ReadAll(Story());
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& source : {"\xEF\xBB\xBF" + crlf, Sjis(lf), Sjis(crlf)}) {
        WriteAll(Story(), source);
        Touch(Story());
        const ToolRun run = Build();
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_EQ(ReadAll(out_ / "chapter/story/story.seq"), expected);
    }
}

// The story's source with text put in before the line holding `before`.
void InsertBefore(const fs::path& file, const std::string& before, const std::string& text) {
    std::string source = ReadAll(file);
    const std::size_t at = source.find(before);
    ASSERT_NE(at, std::string::npos);
    source.insert(at, text);
    WriteAll(file, source);
}

int LineOf(const fs::path& file, const std::string& text) {
    const std::string source = ReadAll(file);
    const std::size_t at = source.find(text);
    return at == std::string::npos ? 0 : 1 + static_cast<int>(std::count(source.begin(), source.begin() + at, '\n'));
}

TEST_F(BuildToolTest, FindingsNameTheSourceFileAndLineTheAuthorEdits) {
    ASSERT_EQ(Build().exitCode, 0);
    // Comment lines before it must not shift the line.
    InsertBefore(Story(), "<<MES>>\nMina：\nHello", "// pause a little\n<<WAIT>>\nWaitTme:10\n");
    const ToolRun run = Build();
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    const std::string expected = Story().string() + ":" + std::to_string(LineOf(Story(), "WaitTme")) +
                                 ": <<WAIT>> has no parameter \"WaitTme\"; did you mean \"WaitTime\"?\n";
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "in\n" << run.out;
    EXPECT_TRUE(run.out.ends_with("1 problem found\n")) << run.out;

    // A line the player could not read at all stops before the check.
    InsertBefore(Story(), "<<MES>>\nMina：\nHello", "<<MES>>\n：\nsnow ☃ falls\n");
    const ToolRun unwritable = Build();
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.out.find(Story().string() + ":" + std::to_string(LineOf(Story(), "snow")) +
                                  ": character U+2603 \"☃\" has no Shift-JIS form"),
              std::string::npos)
        << unwritable.out;
}

TEST_F(BuildToolTest, BadSourcesAreRefusedAndTheSourceIsNeverWritten) {
    const fs::path noGame = dir_ / "empty";
    fs::create_directories(noGame / "resource");
    const struct {
        const char* problem;
        std::function<void()> prepare;
        std::function<ToolRun()> run;
        int exitCode;
        std::string message;
    } cases[] = {
        {"no chapter folder", [] {}, [&] { return Build(noGame, dir_ / "out"); }, 2, "holds no chapter/ folder"},
        {"the game folder inside the source", [] {}, [&] { return Build(src_, src_ / "game"); }, 2,
         "must lie outside the source folder"},
        {"the source inside the game folder", [] {}, [&] { return Build(src_, dir_); }, 2,
         "must lie outside the source folder"},
        {"a name Shift-JIS cannot hold", [&] { WriteAll(src_ / "chapter/story/☃.seq", "x\n"); },
         [&] { return Build(); }, 1,
         (src_ / "chapter/story/☃.seq").string() + ": the name \"☃.seq\" cannot be written in Shift-JIS"},
        {"a new game over a folder in use", [] {},
         [&] { return Run(SORIVANE_BUILD_TOOL, "--new " + Quote(src_.string())); }, 2,
         "is not an empty folder; nothing written"},
    };
    for (const auto& c : cases) {
        c.prepare();
        const auto before = Snapshot(src_);
        const ToolRun run = c.run();
        EXPECT_EQ(run.exitCode, c.exitCode) << c.problem << "\n" << run.out << run.err;
        EXPECT_NE((run.out + run.err).find(c.message), std::string::npos) << c.problem << "\n" << run.out << run.err;
        EXPECT_EQ(Snapshot(src_), before) << c.problem;
    }
    EXPECT_FALSE(fs::exists(src_ / "game"));
}

}  // namespace
}  // namespace sorivane::tools::testing
