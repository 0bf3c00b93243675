// The background decoders give way to the thread that draws the frames.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "media/image.h"
#include "media/sound.h"
#include "media_test_support.h"

namespace sorivane::media {
namespace {

// Nice value of every thread of this process, by thread id.
std::map<int, int> ThreadNiceValues() {
    std::map<int, int> values;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return values;
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream stat(std::string("/proc/self/task/") + entry->d_name + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // Fields after the parenthesised name; nice is the 19th field.
        const auto close = text.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(text.substr(close + 2));
        std::string field;
        for (int i = 3; i <= 19 && fields >> field; ++i) {
            if (i == 19) values[std::stoi(entry->d_name)] = std::stoi(field);
        }
    }
    closedir(tasks);
    return values;
}

class BackgroundPriorityTest : public testing::MediaTest {};

TEST_F(BackgroundPriorityTest, DecodersRunBelowTheMainThreadAndLeaveItsPriority) {
    const int mainNice = getpriority(PRIO_PROCESS, 0);
    // The workers go down to nice 10 and no further: a whole run started at
    // 10 or lower in priority leaves nothing to see.
    if (mainNice >= 10) GTEST_SKIP() << "the tests run at nice " << mainNice << ", as low as the workers go";
    SetAsyncLoad(1);
    const testing::Bytes png = testing::SolidPng(64, 64, 0xFF336699u);
    const testing::Bytes wav = testing::MakeWav(200);
    const int picture = CreateImageFromMemory(png.data(), png.size());
    const int sound = CreateSoundFromMemory(wav.data(), wav.size());
    ASSERT_NE(picture, -1);
    ASSERT_NE(sound, -1);
    for (int round = 0; round < 100000 && PendingAsyncLoads() != 0; ++round) std::this_thread::yield();
    ASSERT_EQ(PendingAsyncLoads(), 0);

    const std::map<int, int> nice = ThreadNiceValues();
    const int self = getpid();  // the main thread's id is the process id
    ASSERT_EQ(nice.count(self), 1u);
    EXPECT_EQ(nice.at(self), mainNice);
    int lowered = 0;
    for (const auto& [thread, value] : nice) {
        if (thread != self && value > mainNice) ++lowered;
    }
    // The picture workers and the sound worker.
    EXPECT_GE(lowered, 2);
    SetAsyncLoad(0);
}

}  // namespace
}  // namespace sorivane::media
