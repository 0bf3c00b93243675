/*
 * Drives the built pack tool through a shell and checks its exit code, its printed text and the
 * files it leaves in the test's scratch folder. Packs come either from the tool's own create
 * command or, for contents it would refuse, from WritePack, and are then listed, extracted or read
 * back. In these tests exit code 0 covers warnings too, 1 means input that was refused or could
 * not be read, and 2 means a damaged pack or wrong usage.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "project/pack_format.h"
#include "tools/tool_run.h"

namespace sorivane::tools::testing {
namespace {

namespace fs = std::filesystem;

// 背景.png as the player stores it.
const std::string kSjisBackground = "\x94\x77\x8c\x69.png";

// Three rounds of 256 values give 768 bytes, the size the list test expects. NUL, CR and LF are
// among them, so text-mode or NUL-terminated handling of file data would show up as a difference.
std::string AllByteValues() {
    std::string bytes;
    for (int round = 0; round < 3; ++round) {
        for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

class PackToolTest : public ToolTest {
protected:
    // The arguments reach the shell as they stand, so a file name has to go through Path() first;
    // bare words such as "--help" need no quoting.
    ToolRun Pack(const std::string& args) { return Run(SORIVANE_PACK_TOOL, args); }
    std::string Path(const std::string& name) const { return Quote((dir_ / name).string()); }

    // A pack written byte for byte by the test, for packs the tool would
    // never make itself.
    void WritePack(const std::string& name,
                   const std::vector<std::pair<std::string, std::string>>& entries) {
        // The whole pack is built in memory before anything is written. A failed assertion returns
        // from this helper only, leaving no pack file while the calling test runs on.
        std::string pack;
        for (const auto& [entryName, data] : entries) {
            ASSERT_TRUE(project::AppendPackEntry(&pack, entryName, data));
        }
        WriteAll(dir_ / name, pack);
    }
};

TEST_F(PackToolTest, FolderRoundTripsThroughCreateListExtract) {
    const fs::path source = dir_ / "bg";
    fs::create_directory(source);
    const std::string binary = AllByteValues();
    WriteAll(source / "背景.png", binary);
    WriteAll(source / "a b.jpg", "jpeg bytes");
    WriteAll(source / "empty.gif", "");
    fs::create_directory(source / "nested");       // left out
    WriteAll(source / ".hidden.png", "left out");  // left out

    const ToolRun create = Pack("create " + Path("bg.mxf") + " " + Path("bg"));
    // An ASSERT, since the steps below read the pack this command makes.
    ASSERT_EQ(create.exitCode, 0) << create.err;

    // The entries are in name order, named in Shift-JIS.
    const std::string pack = ReadAll(dir_ / "bg.mxf");
    // Read through the project library and not the list command, because list prints names as
    // UTF-8 and would hide the stored Shift-JIS bytes.
    const std::vector<project::PackEntry> entries =
        project::ReadPackEntries(reinterpret_cast<const unsigned char*>(pack.data()), pack.size());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "a b.jpg");
    EXPECT_EQ(entries[1].name, "empty.gif");
    // The Japanese name sorts last: its first byte, 0x94 here or 0xE8 in UTF-8, lies above the
    // ASCII letters.
    EXPECT_EQ(entries[2].name, kSjisBackground);

    const ToolRun list = Pack("list " + Path("bg.mxf"));
    EXPECT_EQ(list.exitCode, 0) << list.err;
    // Each line is the data size, a tab and the name: "jpeg bytes" is 10 bytes long, and an empty
    // file is still listed, with 0.
    EXPECT_EQ(list.out, "10\ta b.jpg\n0\tempty.gif\n768\t背景.png\n");

    // Neither "out" nor "out/new" exists yet, so extract has to create the whole chain of folders.
    const ToolRun extract = Pack("extract " + Path("bg.mxf") + " " + Path("out/new"));
    ASSERT_EQ(extract.exitCode, 0) << extract.err;
    EXPECT_EQ(ReadAll(dir_ / "out/new/背景.png"), binary);
    EXPECT_EQ(ReadAll(dir_ / "out/new/a b.jpg"), "jpeg bytes");
    // ReadAll also returns an empty string for a missing file, so the empty entry needs a check
    // that the file is really there.
    EXPECT_TRUE(fs::is_regular_file(dir_ / "out/new/empty.gif"));
    EXPECT_EQ(fs::file_size(dir_ / "out/new/empty.gif"), 0u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "out/new"), fs::directory_iterator()), 3);
}

// Files named one by one keep the order of the command line, z before a, unlike the sorted
// contents of a folder. The entry name drops the leading folders, so x/y/z.wav becomes z.wav.
TEST_F(PackToolTest, FilesArePackedInCommandLineOrderByFileName) {
    fs::create_directories(dir_ / "x/y");
    WriteAll(dir_ / "x/y/z.wav", "z");
    WriteAll(dir_ / "a.ogg", "a");
    const ToolRun create =
        Pack("create " + Path("se.mxf") + " " + Path("x/y/z.wav") + " " + Path("a.ogg"));
    ASSERT_EQ(create.exitCode, 0) << create.err;
    EXPECT_EQ(Pack("list " + Path("se.mxf")).out, "1\tz.wav\n1\ta.ogg\n");
}

// A name the player skips brings a warning on stderr but no failure: exit code 0, and both files
// are in the pack. The warning about click.wav depends on the pack it goes into, as the second
// create shows.
TEST_F(PackToolTest, WarnsAboutNamesThePlayerSkipsButPacksThem) {
    WriteAll(dir_ / "logo.PNG", "p");
    WriteAll(dir_ / "click.wav", "w");
    const ToolRun create =
        Pack("create " + Path("img.mxf") + " " + Path("logo.PNG") + " " + Path("click.wav"));
    EXPECT_EQ(create.exitCode, 0) << create.err;
    EXPECT_NE(create.err.find("logo.PNG"), std::string::npos) << create.err;
    EXPECT_NE(create.err.find("click.wav"), std::string::npos) << create.err;
    EXPECT_EQ(Pack("list " + Path("img.mxf")).out, "1\tlogo.PNG\n1\tclick.wav\n");

    // In a sound pack the same sound is fine.
    const ToolRun sound = Pack("create " + Path("bgm.mxf") + " " + Path("click.wav"));
    EXPECT_EQ(sound.exitCode, 0);
    EXPECT_EQ(sound.err, "");
}

TEST_F(PackToolTest, RefusesNamesWithoutShiftJisFormAndKeepsTheOldPack) {
    WriteAll(dir_ / "good.png", "g");
    ASSERT_EQ(Pack("create " + Path("bg.mxf") + " " + Path("good.png")).exitCode, 0);
    // Kept byte for byte, to prove below that a failed create did not touch the existing pack.
    const std::string before = ReadAll(dir_ / "bg.mxf");

    const std::vector<std::string> badNames = {
        "smile\xF0\x9F\x98\x80.png",  // an emoji
        "\xED\x95\x9C.png",           // hangul
        "caf\xE9.png",                // Latin-1, not UTF-8
    };
    // The good file comes first on each command line, so the tool meets a packable file before the
    // bad name and must still leave the old pack as it was.
    for (const std::string& name : badNames) {
        WriteAll(dir_ / name, "b");
        const ToolRun create =
            Pack("create " + Path("bg.mxf") + " " + Path("good.png") + " " + Path(name));
        EXPECT_EQ(create.exitCode, 1) << name;
        // The message has to carry the name's own bytes, even for the Latin-1 name that is not
        // valid UTF-8.
        EXPECT_NE(create.err.find(name), std::string::npos) << create.err;
        EXPECT_NE(create.err.find("Shift-JIS"), std::string::npos) << create.err;
        EXPECT_EQ(ReadAll(dir_ / "bg.mxf"), before) << name;
        fs::remove(dir_ / name);
    }
    // No temporary file is left behind.
    for (const auto& item : fs::directory_iterator(dir_)) {
        EXPECT_FALSE(item.path().filename().string().starts_with(".sorivane-tmp")) << item.path();
    }
}

// With no earlier pack at the target, a failed create must not leave a new one, not even an empty
// one.
TEST_F(PackToolTest, MissingInputIsAnErrorAndWritesNothing) {
    const ToolRun create = Pack("create " + Path("bg.mxf") + " " + Path("nothere.png"));
    EXPECT_EQ(create.exitCode, 1);
    EXPECT_NE(create.err.find("nothere.png"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "bg.mxf"));
}

// Bad entries are refused one by one: the exit code is 1, yet ok.png, the last entry, is still
// extracted.
TEST_F(PackToolTest, ExtractRefusesNamesThatLeaveTheFolder) {
    WritePack("evil.mxf", {{"../escape.png", "e"},
                           {"sub/dir.png", "d"},
                           {"back\\slash.png", "b"},
                           {"..", "p"},
                           {"", "n"},
                           {"ok.png", "ok"}});
    const ToolRun extract = Pack("extract " + Path("evil.mxf") + " " + Path("out"));
    EXPECT_EQ(extract.exitCode, 1);
    EXPECT_NE(extract.err.find("../escape.png"), std::string::npos) << extract.err;
    // From "out", the entry "../escape.png" would land here, directly in the scratch folder.
    EXPECT_FALSE(fs::exists(dir_ / "escape.png"));
    EXPECT_FALSE(fs::exists(dir_ / "out/sub"));
    EXPECT_EQ(ReadAll(dir_ / "out/ok.png"), "ok");
    // The count of one also covers the backslash, ".." and empty names, which have no check of
    // their own above.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "out"), fs::directory_iterator()), 1);
}

// A repeated name is a warning, not an error: the later entry is reported and dropped, and the
// exit code stays 0.
TEST_F(PackToolTest, ExtractKeepsTheFirstOfTwoEntriesWithOneName) {
    // "ソ" ends in the byte of a backslash; it is a name, not a path.
    WritePack("twice.mxf", {{"same.png", "first"}, {"same.png", "second"}, {"\x83\x5C.png", "so"}});
    const ToolRun extract = Pack("extract " + Path("twice.mxf") + " " + Path("out"));
    EXPECT_EQ(extract.exitCode, 0) << extract.err;
    EXPECT_NE(extract.err.find("same.png"), std::string::npos);
    EXPECT_EQ(ReadAll(dir_ / "out/same.png"), "first");
    // The byte 0x5C gets "back\slash.png" refused in the test above, but here it is the second
    // half of a character, so separators must be looked for in whole characters and not in single
    // bytes.
    EXPECT_EQ(ReadAll(dir_ / "out/ソ.png"), "so");
}

TEST_F(PackToolTest, DamagedPackListsWhatPrecedesTheDamage) {
    std::string pack;
    ASSERT_TRUE(project::AppendPackEntry(&pack, "a.png", "aaaa"));
    ASSERT_TRUE(project::AppendPackEntry(&pack, "b.png", "bb"));
    pack.resize(pack.size() - 1);  // the last entry's data is cut short
    WriteAll(dir_ / "cut.mxf", pack);

    const ToolRun list = Pack("list " + Path("cut.mxf"));
    // Damage has an exit code of its own, 2, and the intact entry is still printed. "After entry
    // 1" counts from one, so it points just past a.png.
    EXPECT_EQ(list.exitCode, 2);
    EXPECT_EQ(list.out, "4\ta.png\n");
    EXPECT_NE(list.err.find("damaged after entry 1"), std::string::npos) << list.err;

    const ToolRun extract = Pack("extract " + Path("cut.mxf") + " " + Path("out"));
    EXPECT_EQ(extract.exitCode, 2);
    EXPECT_EQ(ReadAll(dir_ / "out/a.png"), "aaaa");
    // The cut entry is left out altogether; its one remaining byte is not written as a partial
    // file.
    EXPECT_FALSE(fs::exists(dir_ / "out/b.png"));
}

TEST_F(PackToolTest, UsageErrorsExitTwoWithAUsageLine) {
    // Covers no command at all, too few arguments, too many ("list a b") and an unknown command.
    // None of the files named needs to exist.
    for (const char* args : {"", "create", "list", "list a b", "extract a", "frobnicate"}) {
        const ToolRun run = Pack(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << args;
    }
    // Help that was asked for goes to stdout with exit code 0, while the usage line after a
    // mistake goes to stderr.
    const ToolRun help = Pack("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("usage:"), std::string::npos);
}

// A pack that cannot be opened gives 1, apart from the 2 of a pack that opens but is damaged.
TEST_F(PackToolTest, UnreadablePackIsAnError) {
    const ToolRun list = Pack("list " + Path("none.mxf"));
    EXPECT_EQ(list.exitCode, 1);
    EXPECT_NE(list.err.find("none.mxf"), std::string::npos);
}

}  // namespace
}  // namespace sorivane::tools::testing
