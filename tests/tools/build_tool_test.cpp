/*
 * Runs the build tool on a new sample game and judges it by its exit code, its output and the
 * files it leaves. SetUp makes the source folder with --new; Build or BuildWindows turns it into a
 * game folder, and Actions picks out the lines that say what was made or removed. An exact match
 * of those lines shows both what was redone and what was left alone. Later builds in a test work
 * on the folder the earlier ones left, so the order of builds and table rows matters.
 * WindowsBuildTest adds a made-up Windows player's folder on top.
 */
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <filesystem>
#include <map>
#include <set>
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
    // No line can start with two of the verbs, so each goes in at most once. A build that had
    // nothing to do gives an empty list, as the summary line is dropped.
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
        // Folders get the time 0, so only their presence counts. A file written again with the
        // same bytes still shows, by its new time.
        const auto time = item.is_regular_file() ? item.last_write_time().time_since_epoch().count() : 0;
        files[item.path().string()] = (item.is_regular_file() ? ReadAll(item.path()) : "<folder>") + "@" +
                                      std::to_string(time);
    }
    return files;
}

// A later modification time, as an editor's save or touch gives.
void Touch(const fs::path& path) { fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2)); }

// The game folder is only named in SetUp, not created: the first build makes it, and a test can
// take its absence as proof that nothing was built.
class BuildToolTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        src_ = dir_ / "my game";
        out_ = dir_ / "my game-built";
        // A failure here ends only this SetUp; a derived SetUp that called it goes on, and
        // GoogleTest then skips the test body.
        ASSERT_EQ(Run(SORIVANE_BUILD_TOOL, "--new " + Quote(src_.string())).exitCode, 0);
    }
    ToolRun Build() { return Build(src_, out_); }
    ToolRun Build(const fs::path& src, const fs::path& out) {
        return Run(SORIVANE_BUILD_TOOL, Quote(src.string()) + " " + Quote(out.string()) + " --player " +
                                            Quote(SORIVANE_PLAYER));
    }
    fs::path Story() const { return src_ / "chapter/story/story.seq"; }
    // A build that made its folder and whose check found nothing.
    static void ExpectCleanBuild(const ToolRun& run) {
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_TRUE(run.out.ends_with("no problems found\n")) << run.out;
        EXPECT_EQ(run.err, "");
    }

    fs::path src_;
    fs::path out_;
};

TEST_F(BuildToolTest, TheNewGameBuildsIntoAPlayableFolderWithNoFinding) {
    const ToolRun run = Build();
    ExpectCleanBuild(run);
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
    // The rows run in order on the same two folders, and each is judged against the state the one
    // before it left. The row that removes extra.seq needs the row that added it. A pack is made
    // again as a whole: one touched picture packs all 24 files, while a script is encoded alone.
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
        // The record is spoilt after a finished build, so the other outputs still lie there
        // complete. The tool must not count on them: it has to repeat the first build's actions,
        // in the same order.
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
    // Adds a CR before each LF, byte by byte. That works in UTF-8, where the byte of a line feed
    // is never part of a longer character, so the change to Shift-JIS comes afterwards.
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The first build already read the story as --new wrote it. These add UTF-8 with a byte order
    // mark and Shift-JIS with either line end.
    for (const std::string& source : {"\xEF\xBB\xBF" + crlf, Sjis(lf), Sjis(crlf)}) {
        WriteAll(Story(), source);
        // Writing sets the present time, which may lie before the one the last round's Touch set
        // two seconds ahead. Touching again keeps the time rising from round to round.
        Touch(Story());
        const ToolRun run = Build();
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_EQ(ReadAll(out_ / "chapter/story/story.seq"), expected);
    }
}

// The story's source with text put in before the line holding `before`.
void InsertBefore(const fs::path& file, const std::string& before, const std::string& text) {
    std::string source = ReadAll(file);
    // Takes the first match and puts the text in right there, not at the start of that line, so
    // the searched text has to begin a line if the new lines are to stay whole.
    const std::size_t at = source.find(before);
    ASSERT_NE(at, std::string::npos);
    source.insert(at, text);
    WriteAll(file, source);
}

// Lines count from 1: the result is one more than the line feeds before the first match. In "a\nb"
// the letter b stands at offset 2 with one line feed before it, which gives 2. Text that is not
// found gives 0, which is no line number.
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
    // LineOf reads the source after the insertion, so the comment line and the tag above the
    // misspelt parameter are counted.
    const std::string expected = Story().string() + ":" + std::to_string(LineOf(Story(), "WaitTme")) +
                                 ": <<WAIT>> has no parameter \"WaitTme\"; did you mean \"WaitTime\"?\n";
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "in\n" << run.out;
    EXPECT_TRUE(run.out.ends_with("1 problem found\n")) << run.out;

    // A line the player could not read at all stops before the check.
    InsertBefore(Story(), "<<MES>>\nMina：\nHello", "<<MES>>\n：\nsnow ☃ falls\n");
    // The first mistake is still in the file, ahead of this one. LineOf takes the first "snow" it
    // finds, so the story must not hold that word earlier.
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
    // Exit code 2 stands for a call the tool turns down, such as folders that do not fit; 1 stands
    // for a mistake in the game's own files. The functions let a row act when its turn comes, not
    // while the table is built. The script with the snowman name stays in the source for the row
    // after it.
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
        // Taken after prepare, so the row's own change is part of the picture and a difference can
        // only come from the run.
        const auto before = Snapshot(src_);
        const ToolRun run = c.run();
        EXPECT_EQ(run.exitCode, c.exitCode) << c.problem << "\n" << run.out << run.err;
        EXPECT_NE((run.out + run.err).find(c.message), std::string::npos) << c.problem << "\n" << run.out << run.err;
        EXPECT_EQ(Snapshot(src_), before) << c.problem;
    }
    EXPECT_FALSE(fs::exists(src_ / "game"));
}

// The headers of a Windows program as far as a loader tells its kind
// (DOS stub, PE signature, file header), then mark to tell copies apart.
std::string WindowsProgram(std::uint16_t machine, const std::string& mark) {
    // The stub is 64 bytes, and the offset 0x40 stored at 0x3C puts the signature straight after
    // it. With 4 bytes of signature and 20 of file header, mark starts at byte 88.
    std::string bytes(0x40, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    bytes[0x3C] = 0x40;  // where the PE header starts
    std::string header(20, '\0');
    // Low byte first: 0x8664 is stored as 0x64, 0x86.
    header[0] = static_cast<char>(machine & 0xFF);
    header[1] = static_cast<char>(machine >> 8);
    header[18] = 0x22;  // an executable image, large-address aware
    // The length is given because the constructor would otherwise stop at the first zero byte and
    // lose the last two of the signature.
    return bytes + std::string("PE\0\0", 4) + header + mark;
}

constexpr std::uint16_t kX64 = 0x8664;
constexpr std::uint16_t kX86 = 0x14C;

// A Windows player's folder as scripts/windows.sh makes it, with things
// beside it that are no part of the player.
class WindowsBuildTest : public BuildToolTest {
protected:
    void SetUp() override {
        BuildToolTest::SetUp();
        windows_ = dir_ / "windows player";
        fs::create_directories(windows_);
        WriteAll(windows_ / "sorivane.exe", WindowsProgram(kX64, "the Windows player"));
        for (const auto& [name, bytes] : kLibraries) WriteAll(windows_ / name, bytes);
        WriteAll(windows_ / "readme.txt", "not the player's");
        // This has the same headers as the player, so only its name can keep it out of the game
        // folder.
        WriteAll(windows_ / "sorivane_tests.exe", WindowsProgram(kX64, "the unit tests"));
        // This one ends in .dll like the real libraries; the leading dot is what sets it apart.
        WriteAll(windows_ / ".old.dll", "hidden");
    }
    ToolRun BuildWindows() {
        return Run(SORIVANE_BUILD_TOOL, Quote(src_.string()) + " " + Quote(out_.string()) + " --windows " +
                                            Quote(windows_.string()));
    }
    // What a run made or removed, in any order.
    static std::set<std::string> ActionSet(const std::string& out) {
        const std::vector<std::string> actions = Actions(out);
        return {actions.begin(), actions.end()};
    }

    // One name has its extension in capitals to show that the search for libraries does not depend
    // on case.
    const std::map<std::string, std::string> kLibraries = {
        {"SDL2.dll", "sdl"}, {"libvorbisfile-3.dll", "vorbisfile"}, {"zlib1.DLL", "zlib"}};
    fs::path windows_;
};

TEST_F(WindowsBuildTest, TheWindowsPlayerAndEveryDllBesideItMakeAWindowsGameFolder) {
    const ToolRun run = BuildWindows();
    ExpectCleanBuild(run);
    EXPECT_EQ(ReadAll(out_ / "sorivane.exe"), WindowsProgram(kX64, "the Windows player"));
    for (const auto& [name, bytes] : kLibraries) EXPECT_EQ(ReadAll(out_ / name), bytes) << name;
    for (const char* absent : {"sorivane", "readme.txt", "sorivane_tests.exe", ".old.dll"}) {
        EXPECT_FALSE(fs::exists(out_ / absent)) << absent;
    }
    // The game itself is the one a Linux build makes.
    EXPECT_TRUE(ReadAll(out_ / "chapter/project.psf").find(Sjis("-タイトル\r\n")) != std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(out_ / "resource/img.mxf"));
    EXPECT_EQ(BuildWindows().out, "no problems found\n");

    // The rows run in order on the folder built above. For the updated DLL only the time changes,
    // not the bytes, and it must be copied all the same. A library gone from the player's folder
    // has to go from the game folder too.
    const struct {
        const char* change;
        std::function<void()> make;
        std::set<std::string> actions;
    } cases[] = {
        {"a new player", [&] { WriteAll(windows_ / "sorivane.exe", WindowsProgram(kX64, "the next player")); },
         {"copied sorivane.exe"}},
        {"a DLL updated", [&] { Touch(windows_ / "SDL2.dll"); }, {"copied SDL2.dll"}},
        {"a DLL the player no longer needs", [&] { fs::remove(windows_ / "zlib1.DLL"); }, {"removed zlib1.DLL"}},
        {"a DLL it needs now", [&] { WriteAll(windows_ / "libogg-0.dll", "ogg"); }, {"copied libogg-0.dll"}},
    };
    for (const auto& c : cases) {
        c.make();
        const ToolRun again = BuildWindows();
        EXPECT_EQ(again.exitCode, 0) << c.change << "\n" << again.out << again.err;
        EXPECT_EQ(ActionSet(again.out), c.actions) << c.change << "\n" << again.out;
    }
    EXPECT_EQ(ReadAll(out_ / "sorivane.exe"), WindowsProgram(kX64, "the next player"));
    EXPECT_FALSE(fs::exists(out_ / "zlib1.DLL"));
    EXPECT_EQ(ReadAll(out_ / "libogg-0.dll"), "ogg");
}

TEST_F(WindowsBuildTest, OneGameFolderMadeForEitherSystemInTurnHoldsOnlyThatSystemsPlayer) {
    ASSERT_EQ(Build().exitCode, 0);
    // Only the player changes hands: the scripts and packs stay as made.
    const std::set<std::string> windowsPlayer = {"copied sorivane.exe", "copied SDL2.dll",
                                                 "copied libvorbisfile-3.dll", "copied zlib1.DLL"};
    const std::set<std::string> windowsGone = {"removed sorivane.exe", "removed SDL2.dll",
                                               "removed libvorbisfile-3.dll", "removed zlib1.DLL"};
    // The second round makes each switch from a folder that has been switched before, where
    // leftovers would show.
    for (int round = 0; round < 2; ++round) {
        const ToolRun forWindows = BuildWindows();
        EXPECT_EQ(forWindows.exitCode, 0) << forWindows.out << forWindows.err;
        std::set<std::string> expected = windowsPlayer;
        expected.insert("removed sorivane");
        EXPECT_EQ(ActionSet(forWindows.out), expected) << forWindows.out;
        EXPECT_FALSE(fs::exists(out_ / "sorivane"));

        const ToolRun forLinux = Build();
        EXPECT_EQ(forLinux.exitCode, 0) << forLinux.out << forLinux.err;
        expected = windowsGone;
        expected.insert("copied sorivane");
        EXPECT_EQ(ActionSet(forLinux.out), expected) << forLinux.out;
        EXPECT_EQ(ReadAll(out_ / "sorivane"), ReadAll(SORIVANE_PLAYER));
        for (const char* gone : {"sorivane.exe", "SDL2.dll", "libvorbisfile-3.dll", "zlib1.DLL"}) {
            EXPECT_FALSE(fs::exists(out_ / gone)) << gone;
        }
    }
}

TEST_F(WindowsBuildTest, APlayerThatWouldNotStartOnWindowsIsRefusedBeforeAnythingIsMade) {
    const fs::path empty = dir_ / "empty";
    fs::create_directories(empty);
    // The arguments are worked out while the table is built, but sorivane.exe changes only in
    // prepare and stays as the last change left it. So the final row meets the cut-off copy and
    // must still be told to give one player. Cutting at 70 bytes keeps the stub, the signature and
    // the two machine bytes (64 + 4 + 2) and loses the rest of the file header, so a look at those
    // parts alone would not notice the cut.
    const struct {
        const char* problem;
        std::function<void()> prepare;
        std::string args;
        std::string message;
    } cases[] = {
        {"no such folder", [] {}, "--windows " + Quote((dir_ / "nowhere").string()), "no such folder"},
        {"no sorivane.exe", [] {}, "--windows " + Quote(empty.string()), "holds no sorivane.exe"},
        {"the Linux player",
         [&] { fs::copy_file(SORIVANE_PLAYER, windows_ / "sorivane.exe", fs::copy_options::overwrite_existing); },
         "--windows " + Quote(windows_.string()), "sorivane.exe is no Windows program"},
        {"a 32-bit build", [&] { WriteAll(windows_ / "sorivane.exe", WindowsProgram(kX86, "old")); },
         "--windows " + Quote(windows_.string()), "is not built for 64-bit Windows"},
        {"a cut-off copy", [&] { WriteAll(windows_ / "sorivane.exe", WindowsProgram(kX64, "").substr(0, 70)); },
         "--windows " + Quote(windows_.string()), "is no Windows program"},
        {"two players", [] {}, "--player " + Quote(SORIVANE_PLAYER) + " --windows " + Quote(windows_.string()),
         "give one"},
    };
    for (const auto& c : cases) {
        c.prepare();
        const ToolRun run = Run(SORIVANE_BUILD_TOOL, Quote(src_.string()) + " " + Quote(out_.string()) + " " + c.args);
        EXPECT_EQ(run.exitCode, 2) << c.problem << "\n" << run.out << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.problem << "\n" << run.err;
        // SetUp builds nothing, so a game folder here could only come from a run that should have
        // been refused.
        EXPECT_FALSE(fs::exists(out_)) << c.problem;
    }
}

}  // namespace
}  // namespace sorivane::tools::testing
