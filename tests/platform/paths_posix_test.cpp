// The paths' cases that only Linux has: the executable found through
// /proc, file modes, FIFOs, and temporary files of processes that fork
// made and ended.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

#include "platform/paths.h"
#include "platform/temp_folder.h"

namespace sorivane::platform {
namespace {

class PathsPosixTest : public ::testing::Test {
protected:
    void TearDown() override { SetExeDirForTesting(""); }

    testing::TempFolder folder;
};

TEST_F(PathsPosixTest, ExeDirIsTheExecutablesFolderAsAnEnginePath) {
    SetExeDirForTesting("");
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    const std::string& dir = ExeDir();
    EXPECT_EQ(dir.find('/'), std::string::npos);
    EXPECT_NE(dir.back(), '\\');
    EXPECT_EQ(NativePath(dir), exe.parent_path().string());
    EXPECT_EQ(&ExeDir(), &dir);  // cached, not worked out again
}

// A killed save leaves its temporary file; only those of processes that are
// gone are removed, never a running save's or anything else.
TEST_F(PathsPosixTest, AbandonedTemporariesOfEndedProcessesAreRemoved) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);  // child is gone now
    const std::string dead = std::to_string(child);
    const std::string self = std::to_string(getpid());
    const std::string kept[] = {".sorivane-" + self + "-4.tmp", ".sorivane-1-0.tmp",  // running
                                ".sorivane-" + dead + ".tmp",   ".sorivane--1.tmp",   // not such a name
                                ".sorivane-" + dead + "-x.tmp", "sorivane-" + dead + "-1.tmp",
                                "save1.dat",                    "system.dat"};
    for (const std::string& name : kept) folder.WriteBytes(name, "kept");
    folder.WriteBytes(".sorivane-" + dead + "-0.tmp", "abandoned");
    folder.WriteBytes(".sorivane-" + dead + "-17.tmp", "abandoned");

    RemoveAbandonedTemporaries(folder.Engine());

    std::vector<std::string> expected(std::begin(kept), std::end(kept));
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> left = folder.Entries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, expected);
}

TEST_F(PathsPosixTest, ReplaceFileKeepsThePermissions) {
    const std::string path = folder.Engine("setting.ini");
    ASSERT_TRUE(ReplaceFile(path, "old"));
    ASSERT_EQ(chmod(folder.Native("setting.ini").c_str(), 0604), 0);
    ASSERT_TRUE(ReplaceFile(path, "new"));
    struct stat info;
    ASSERT_EQ(stat(folder.Native("setting.ini").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0604u);
}

TEST_F(PathsPosixTest, ReadWholeFileRefusesAFifo) {
    std::string bytes = "untouched";
    ASSERT_EQ(mkfifo(folder.Native("fifo").c_str(), 0600), 0);
    EXPECT_FALSE(ReadWholeFile(folder.Engine("fifo"), &bytes));  // would block
    EXPECT_EQ(bytes, "untouched");
}

}  // namespace
}  // namespace sorivane::platform
