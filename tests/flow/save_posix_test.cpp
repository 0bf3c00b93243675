// Saving on a disk that fills up half way through the slot, made with a
// file-size limit, which only Linux has.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "engine/engine_state.h"
#include "flow/save.h"
#include "flow/save_game.h"

namespace sorivane::flow {
namespace {

class SavePosixTest : public SaveTest {};

// A disk that fills up while the slot is written: the write of the new file
// fails halfway through.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit old_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(SavePosixTest, ASaveThatFailsHalfwayKeepsTheEarlierSlotAndTheGameRuns) {
    engine::State().LocalVars["round"] = "1";
    ASSERT_TRUE(SaveGame(*game_, "slot"));
    const std::string earlier = folder_.Read("savedata/slot.dat");
    ASSERT_GT(earlier.size(), 4000u);

    engine::State().LocalVars["round"] = "2";
    {
        const FileSizeLimit full(4000);
        EXPECT_FALSE(SaveGame(*game_, "slot"));
        EXPECT_EQ(RunSave("<<SAVE>>\nTarget:slot"), engine::kNext);
    }
    EXPECT_EQ(folder_.Read("savedata/slot.dat"), earlier);
    EXPECT_EQ(SaveFolderEntries(), 1u);
    EXPECT_EQ(ReadSlot("savedata/slot.dat").variables.at("round"), "1");

    EXPECT_TRUE(SaveGame(*game_, "slot"));
    EXPECT_EQ(ReadSlot("savedata/slot.dat").variables.at("round"), "2");
}

}  // namespace
}  // namespace sorivane::flow
