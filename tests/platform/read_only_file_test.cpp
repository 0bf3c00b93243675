/*
 * Checks that an opened file hands out copies of byte ranges, and that a range it cannot deliver
 * in full gives false and an empty buffer. The fixture writes real files into a scratch folder of
 * its own for each test, and the tests open them by path.
 */
#include "platform/read_only_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace sorivane::platform {
namespace {

class ReadOnlyFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(SORIVANE_BINARY_DIR) / "read_only_scratch" / test->name();
        // Clears what an earlier run left, so a test starts with an empty folder.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::filesystem::path dir_;
};

TEST_F(ReadOnlyFileTest, CopiesRangesWithinTheFileOut) {
    auto file = ReadOnlyFile::Open(Write("a", "0123456789"));
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->Size(), 10u);
    // Offset 10 with size 0 is the very end and allowed; offset 11 is not. In the last case 1 plus
    // the largest size_t wraps to 0, so a check on the sum alone would let it through.
    const struct {
        std::size_t offset;
        std::size_t size;
        bool copied;
        const char* bytes;
    } cases[] = {
        {0, 10, true, "0123456789"}, {3, 4, true, "3456"}, {10, 0, true, ""},
        {8, 3, false, ""},           {11, 0, false, ""},  {1, static_cast<std::size_t>(-1), false, ""},
    };
    for (const auto& c : cases) {
        // Starts non-empty to show that failed and zero-length copies clear it.
        std::vector<unsigned char> out{'x'};
        EXPECT_EQ(file->CopyOut(c.offset, c.size, &out), c.copied) << c.offset << "+" << c.size;
        EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes);
    }
}

TEST_F(ReadOnlyFileTest, AFileCutShortAfterOpeningGivesNoBytes) {
    const std::string path = Write("cut", std::string(100000, 'p'));
    auto file = ReadOnlyFile::Open(path);
    ASSERT_NE(file, nullptr);
    std::filesystem::resize_file(path, 10);
    std::vector<unsigned char> out;
    // This range lay within the file when it was opened but is now past its end.
    EXPECT_FALSE(file->CopyOut(50000, 1000, &out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(file->CopyOut(0, 10, &out));
}

TEST_F(ReadOnlyFileTest, OnlyRegularFilesOpen) {
    EXPECT_EQ(ReadOnlyFile::Open((dir_ / "missing").string()), nullptr);
    EXPECT_EQ(ReadOnlyFile::Open(dir_.string()), nullptr);
    auto empty = ReadOnlyFile::Open(Write("empty", ""));
    // An empty file opens normally; null is kept for paths that cannot be opened as a file.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Size(), 0u);
    std::vector<unsigned char> out;
    EXPECT_TRUE(empty->CopyOut(0, 0, &out));
}

}  // namespace
}  // namespace sorivane::platform
