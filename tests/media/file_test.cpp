/*
 * Checks reading files through integer handles, using a ten-byte file written to a scratch folder
 * before each test. Paths go through EnginePath first, so the calls receive them in the engine's
 * form while the disk holds UTF-8 names. The tests cover sequential reads up to the end, the
 * different results for failure and end of file, and handles that keep separate positions.
 */
#include "media/file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "media_test_support.h"
#include "support/utf8_path.h"

namespace sorivane::media {
namespace {

// Files need no started media layer: the loader reads packs before anything
// is drawn.
class MediaFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testing::ScratchDir("files") + "/章フォルダ";
        std::filesystem::create_directories(sorivane::testing::Utf8Path(dir_));
        // The temporary stream is closed at the end of this statement, so the ten bytes are
        // written before a test opens the file.
        std::ofstream(sorivane::testing::Utf8Path(dir_ + "/タイトル.seq"), std::ios::binary) << "0123456789";
    }
    std::string dir_;
};

TEST_F(MediaFileTest, ShiftJisPathWithBackslashesReachesTheUtf8File) {
    const std::string path = testing::EnginePath(dir_ + "/タイトル.seq");
    // Guards the premise: without a backslash in the path the test would pass without trying the
    // separator conversion.
    ASSERT_NE(path.find('\\'), std::string::npos);
    EXPECT_EQ(FileSize(path.c_str()), 10);
    const int handle = FileOpen(path.c_str());
    ASSERT_GT(handle, 0);
    char buffer[16] = {};
    EXPECT_EQ(FileRead(buffer, 4, handle), 4);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    // Reading goes on where it stopped and ends at the end of the file.
    EXPECT_EQ(FileRead(buffer, 16, handle), 6);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    // End of file reads as 0, whereas a closed or unknown handle reads as -1.
    EXPECT_EQ(FileRead(buffer, 4, handle), 0);
    FileClose(handle);
    EXPECT_EQ(FileRead(buffer, 4, handle), -1);
}

TEST_F(MediaFileTest, MissingFilesAndFoldersFail) {
    const std::string missing = testing::EnginePath(dir_ + "/ない.seq");
    EXPECT_EQ(FileOpen(missing.c_str()), 0);
    EXPECT_EQ(FileSize(missing.c_str()), -1);
    EXPECT_EQ(FileOpen(testing::EnginePath(dir_).c_str()), 0);
    EXPECT_EQ(FileSize(testing::EnginePath(dir_).c_str()), -1);
    EXPECT_EQ(FileOpen(nullptr), 0);
    char buffer[4];
    EXPECT_EQ(FileRead(buffer, 4, 12345), -1);
    FileClose(12345);
}

TEST_F(MediaFileTest, EachOpenHasItsOwnPosition) {
    const std::string path = testing::EnginePath(dir_ + "/タイトル.seq");
    const int first = FileOpen(path.c_str());
    const int second = FileOpen(path.c_str());
    ASSERT_GT(first, 0);
    ASSERT_NE(first, second);
    char a[3] = {}, b[3] = {};
    FileRead(a, 3, first);
    FileRead(b, 3, second);
    // Both reads yield "012"; a shared position would give the second handle "345".
    EXPECT_EQ(std::string(a, 3), std::string(b, 3));
    FileClose(first);
    FileClose(second);
}

}  // namespace
}  // namespace sorivane::media
