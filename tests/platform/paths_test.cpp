/*
 * Checks how engine paths, which are Shift-JIS with backslashes, are built, turned into native
 * paths and used to read, replace and create real files. The tests set the game folder through the
 * two testing setters, build paths from ExeDir, SaveDir and JoinPath, and then look at the disk
 * through the temporary folder's own helpers. The set folder outlives a single test, so the
 * fixture resets it after each one. Much of the care goes to characters whose second byte equals a
 * backslash and to failures that must leave existing files alone.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sjis.h"
#include "platform/temp_folder.h"
#include "support/utf8_path.h"

namespace sorivane::platform {
namespace {

class PathsTest : public ::testing::Test {
protected:
    // Without this reset, a later test in the same process would still see a game folder inside
    // this test's temporary folder.
    void TearDown() override { SetExeDirForTesting(""); }

    testing::TempFolder folder;
};

// ソ is the bytes 0x83 0x5C, so a plain search for the last backslash in "/games/ソフト" would cut
// inside the character and give "\games\" plus a lone 0x83. An executable directly under the root
// gives an empty folder, while an empty path gives ".".
TEST_F(PathsTest, FolderOfExecutableCutsAtARealBackslash) {
    struct Case {
        const char* exe;
        const char* folder;  // UTF-8 for readability
    };
    const Case cases[] = {
        {"/games/demo/sorivane", "\\games\\demo"},
        {"/games/ソフト", "\\games"},      // 0x5C inside the name
        {"/games/表/ソ", "\\games\\表"},  // and inside the folder
        {"/sorivane", ""},
        {"", "."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderOfExecutable(c.exe), Utf8ToSjis(c.folder)) << c.exe;
    }
}

TEST_F(PathsTest, GameFolderNamedOutsideShiftJisReachesItsFiles) {
    // Shift-JIS has none of these; the folder must still be found, and names
    // from the game's files below it are still Shift-JIS.
    const char* const names[] = {"zoë", "café é", "game 🎮", "with blank"};
    for (const char* name : names) {
        const std::string game = folder.Native(name);
        std::filesystem::create_directories(testing::Utf8Path(game + "/chapter/タイトル"));
        folder.WriteBytes(std::string(name) + "/chapter/project.psf", "outline");
        // The executable is given as a native UTF-8 path; ExeDir must then yield an engine path
        // that still leads back to this folder.
        SetExecutableForTesting(game + "/sorivane");

        // Converting to Shift-JIS turns a character it lacks into '?', so converting the engine
        // path straight back could not restore a name such as "zoë". NativePath has to give the
        // real folder and convert the rest as usual.
        const std::string project = JoinPath(JoinPath(ExeDir(), "chapter"), "project.psf");
        EXPECT_EQ(NativePath(project), game + "/chapter/project.psf") << name;
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(project, &bytes)) << name;
        EXPECT_EQ(bytes, "outline") << name;
        EXPECT_TRUE(PathExists(JoinPath(JoinPath(ExeDir(), "chapter"), Utf8ToSjis("タイトル"))))
            << name;
        // This has to come before the write below, because ReplaceFile does not create a missing
        // folder.
        EXPECT_TRUE(EnsureSaveDir()) << name;
        EXPECT_TRUE(std::filesystem::is_directory(testing::Utf8Path(game + "/savedata"))) << name;
        EXPECT_TRUE(ReplaceFile(JoinPath(SaveDir(), "1.dat"), "slot")) << name;
        EXPECT_EQ(folder.ReadBytes(std::string(name) + "/savedata/1.dat"), "slot") << name;
    }
    // A neighbour whose engine name only starts like the game folder's is
    // not taken for it.
    SetExecutableForTesting(folder.Native("zoë") + "/sorivane");
    // No backslash stands between the folder and "x", so this names a sibling folder. Matching on
    // the leading characters alone would wrongly lead it into "zoë".
    EXPECT_EQ(NativePath(ExeDir() + "x\\a").find("zoë"), std::string::npos);
}

TEST_F(PathsTest, TestsCanMoveTheGameFolder) {
    SetExeDirForTesting(folder.Engine("ゲーム"));
    EXPECT_EQ(ExeDir(), folder.Engine("ゲーム"));
    EXPECT_EQ(SaveDir(), folder.Engine("ゲーム") + "\\savedata");
    // After this call the folder set above no longer applies, which is what TearDown relies on.
    SetExeDirForTesting("");
    EXPECT_NE(ExeDir(), folder.Engine("ゲーム"));
}

// The backslash is added whatever the first part's last byte is: after ソ it is still needed, since
// that 0x5C belongs to the character. An empty first part also gets one, which suits the empty
// folder FolderOfExecutable gives for a file under the root.
TEST_F(PathsTest, JoinPathPutsOneBackslashBetween) {
    EXPECT_EQ(JoinPath("C:\\game", "setting.ini"), "C:\\game\\setting.ini");
    EXPECT_EQ(JoinPath("", "setting.ini"), "\\setting.ini");
    const std::string so = Utf8ToSjis("ソ");  // ends in byte 0x5C
    EXPECT_EQ(JoinPath(so, "a"), so + "\\a");
}

TEST_F(PathsTest, EnsureSaveDirCreatesTheFolderUnderAJapaneseGameFolder) {
    std::filesystem::create_directory(testing::Utf8Path(folder.Native("ゲーム")));
    SetExeDirForTesting(folder.Engine("ゲーム"));
    EXPECT_TRUE(EnsureSaveDir());
    EXPECT_TRUE(std::filesystem::is_directory(testing::Utf8Path(folder.Native("ゲーム/savedata"))));
    EXPECT_TRUE(EnsureSaveDir());  // already there
}

// A name that is already taken counts as success only if it is a folder, and the file in the way
// is not removed.
TEST_F(PathsTest, EnsureSaveDirFailsWhenAPlainFileHasTheName) {
    SetExeDirForTesting(folder.Engine());
    folder.WriteBytes("savedata", "not a folder");
    EXPECT_FALSE(EnsureSaveDir());
    EXPECT_EQ(folder.ReadBytes("savedata"), "not a folder");
}

// Only the last folder is created; a missing game folder is an error and is not made along the
// way.
TEST_F(PathsTest, EnsureSaveDirFailsWhenTheGameFolderIsMissing) {
    SetExeDirForTesting(folder.Engine("missing"));
    EXPECT_FALSE(EnsureSaveDir());
}

TEST_F(PathsTest, ShiftJisPathReachesAUtf8FileName) {
    // ソ and 表 both end in 0x5C, which must not be taken for a backslash.
    std::filesystem::create_directory(testing::Utf8Path(folder.Native("表")));
    const std::string path = folder.Engine("表/ソース.dat");
    ASSERT_TRUE(ReplaceFile(path, "bytes"));
    EXPECT_EQ(folder.ReadBytes("表/ソース.dat"), "bytes");
    std::string read;
    ASSERT_TRUE(ReadWholeFile(path, &read));
    EXPECT_EQ(read, "bytes");
    EXPECT_TRUE(PathExists(path));
    EXPECT_FALSE(PathExists(folder.Engine("表/ソ.dat")));
}

// The second text is shorter than the first, so a leftover tail would show. Its explicit length of
// 7 keeps the zero byte after the six letters, and empty contents must give an empty file, not a
// failure.
TEST_F(PathsTest, ReplaceFileSwapsTheWholeFileAndLeavesNoTemporaryFile) {
    const std::string path = folder.Engine("slot.dat");
    ASSERT_TRUE(ReplaceFile(path, "first version, longer"));
    ASSERT_TRUE(ReplaceFile(path, std::string("second\0", 7)));
    EXPECT_EQ(folder.ReadBytes("slot.dat"), std::string("second\0", 7));
    ASSERT_TRUE(ReplaceFile(path, ""));
    EXPECT_EQ(folder.ReadBytes("slot.dat"), "");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"slot.dat"});
}

TEST_F(PathsTest, ReadOnlyFileIsNotReplaced) {
    const std::string path = folder.Engine("setting.ini");
    ASSERT_TRUE(ReplaceFile(path, "old"));
    const std::filesystem::path file = testing::Utf8Path(folder.Native("setting.ini"));
    // On Windows this sets the file's read-only attribute.
    std::filesystem::permissions(file, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                           std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    // Opening for append tries the permission without changing the contents. Root may write
    // regardless of the mode bits, and then the test would prove nothing.
    if (std::ofstream(file, std::ios::app)) GTEST_SKIP() << "permissions do not bind this user (root)";
    // On POSIX a rename needs write permission on the folder, not on the file it replaces, so the
    // rename alone would not protect a read-only file.
    EXPECT_FALSE(ReplaceFile(path, "new"));
    EXPECT_EQ(folder.ReadBytes("setting.ini"), "old");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"setting.ini"});
    // Writable again, so the folder can be removed.
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

TEST_F(PathsTest, FailedReplaceLeavesWhatWasThere) {
    // A folder in the way: the rename fails, the folder and its file stay,
    // and no temporary file is left behind.
    std::filesystem::create_directory(testing::Utf8Path(folder.Native("slot.dat")));
    folder.WriteBytes("slot.dat/inside", "kept");
    EXPECT_FALSE(ReplaceFile(folder.Engine("slot.dat"), "new"));
    EXPECT_EQ(folder.ReadBytes("slot.dat/inside"), "kept");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"slot.dat"});

    // No folder to write into.
    EXPECT_FALSE(ReplaceFile(folder.Engine("missing/slot.dat"), "new"));
    // A path naming a folder rather than a file.
    EXPECT_FALSE(ReplaceFile(folder.Engine() + "\\", "new"));
}

// The size limit is inclusive: 100 bytes are refused at 99 and read at 100. A refused read leaves
// the caller's string as it was, and a null output gives false.
TEST_F(PathsTest, ReadWholeFileRefusesWhatIsNotAReadableFile) {
    std::string bytes = "untouched";
    EXPECT_FALSE(ReadWholeFile(folder.Engine("missing"), &bytes));
    EXPECT_FALSE(ReadWholeFile(folder.Engine(), &bytes));  // a folder
    folder.WriteBytes("big", std::string(100, 'x'));
    EXPECT_FALSE(ReadWholeFile(folder.Engine("big"), &bytes, 99));
    EXPECT_EQ(bytes, "untouched");
    EXPECT_TRUE(ReadWholeFile(folder.Engine("big"), &bytes, 100));
    EXPECT_EQ(bytes, std::string(100, 'x'));
    EXPECT_FALSE(ReadWholeFile(folder.Engine("big"), nullptr));
}

}  // namespace
}  // namespace sorivane::platform
