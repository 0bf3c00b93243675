#include "vars/global_vars.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/engine_state.h"
#include "engine/pending_writes.h"
#include "support/game_folder.h"
#include "support/media_session.h"

namespace sorivane::vars {
namespace {

using testing::Sjis;

// The file's scrambling, written out here byte by byte: every byte XOR 0x07.
std::string Xor(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0x07);
    return out;
}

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

TEST_F(GlobalVarsTest, TheFileLivesInTheSaveFolder) {
    EXPECT_EQ(GlobalVarsPath(), game.EnginePath() + "\\savedata\\system.dat");
}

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

// Noise or a 70 KB line: read as 0, and the next write keeps what was
// there. A folder in the file's place: the value holds for the run and the
// folder is left alone.
TEST_F(GlobalVarsTest, ADamagedFileIsNotMadeWorse) {
    std::string noise;
    for (int i = 0; i < 4096; ++i) noise.push_back(static_cast<char>((i * 7919) & 0xFF));
    const std::string longLine = "[" + Xor("VAR") + "]\r\n" + Xor("v") + "=" + std::string(70 * 1024, '7') + "\r\n";
    for (const std::string& damaged : {noise, longLine}) {
        game.Write("savedata/system.dat", damaged);
        Restart();
        EXPECT_EQ(GetGlobal("v"), 0);
        EXPECT_EQ(GetGlobal("w"), 0);
        SetGlobal("w", 5);
        const std::string after = FileBytes();
        EXPECT_EQ(after.substr(0, damaged.size()), damaged);
        Restart();
        EXPECT_EQ(GetGlobal("w"), 5);
    }

    testing::GameFolder other;
    other.Write("savedata/system.dat/inside", "x");
    Restart();
    EXPECT_EQ(GetGlobal("w"), 0);
    SetGlobal("w", 6);
    EXPECT_EQ(GetGlobal("w"), 6);
    EXPECT_EQ(other.Read("savedata/system.dat/inside"), "x");
}

}  // namespace
}  // namespace sorivane::vars
