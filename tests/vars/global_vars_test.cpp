#include "vars/global_vars.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/engine_state.h"
#include "engine/pending_writes.h"
#include "support/game_folder.h"
#include "support/media_session.h"
#include "support/scrambled.h"

namespace sorivane::vars {
namespace {

using testing::Sjis;

using testing::Xor;

class GlobalVarsTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ResetProcessState(); }
    void TearDown() override { testing::ResetProcessState(); }
    // A new run: nothing known but the file (the last frame wrote its changes).
    static void Restart() {
        engine::WritePendingEntries();
        engine::ResetState();
    }
    // The file once the frame's changes are written.
    std::string FileBytes() const {
        engine::WritePendingEntries();
        return game.Read("savedata/system.dat");
    }

    testing::GameFolder game;
};

TEST_F(GlobalVarsTest, UnknownNamesReadZeroAndWriteNothing) {
    EXPECT_EQ(GetGlobal("flag"), 0);
    EXPECT_FALSE(game.Exists("savedata"));
}

TEST_F(GlobalVarsTest, OneEntryIsStoredAsScrambledHex) {
    SetGlobal("flag", 1);
    EXPECT_EQ(FileBytes(), "[" + Xor("VAR") + "]\r\n" + Xor("flag") + "=" + Xor("0X000001") + "\r\n");
    EXPECT_EQ(FileBytes(), "[QFU]\r\nakf`=7_777776\r\n");
    SetGlobal("flag", 0);
    EXPECT_EQ(FileBytes(), "[QFU]\r\nakf`=77777777\r\n");
    SetGlobal("flag", -1);
    EXPECT_EQ(FileBytes(), "[QFU]\r\nakf`=7_AAAAAAAA\r\n");
}

// Within the run the cache answers; the file is for the next run.
TEST_F(GlobalVarsTest, ValuesSurviveARestart) {
    const std::pair<std::string, int> values[] = {
        {"flag", 1}, {"zero", 0}, {"neg", -1}, {"min", INT_MIN}, {"max", INT_MAX},
        {Sjis("はじめに"), 42}, {Sjis("本編"), -77}, {"Flag", 9},
    };
    for (const auto& [name, value] : values) SetGlobal(name, value);
    game.Write("savedata/system.dat", "");
    for (const auto& [name, value] : values) EXPECT_EQ(GetGlobal(name), value) << name;
    for (const auto& [name, value] : values) SetGlobal(name, value);
    Restart();
    for (const auto& [name, value] : values) EXPECT_EQ(GetGlobal(name), value) << name;
}

struct StoredCase {
    const char* name;
    std::string stored;  // the value as it stands in the file
    int read;
};

// Hand-edited or damaged values: the 32-bit pattern taken as signed, 0 for
// no number.
TEST_F(GlobalVarsTest, StoredTextReadsAsA32BitPatternOrZero) {
    const StoredCase cases[] = {
        {"pattern above 0x7FFFFFFF", Xor("0X80000000"), INT_MIN},
        {"no prefix", Xor("1f"), 31},
        {"not hexadecimal", Xor("zz"), 0},
        {"empty", "", 0},
        {"signed", Xor("-5"), -5},
    };
    for (const StoredCase& c : cases) {
        game.Write("savedata/system.dat", "[" + Xor("VAR") + "]\r\n" + Xor("v") + "=" + c.stored + "\r\n");
        Restart();
        EXPECT_EQ(GetGlobal("v"), c.read) << c.name;
    }
}

}  // namespace
}  // namespace sorivane::vars
