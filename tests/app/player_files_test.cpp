// The files the player keeps in the game folder: where each lives, and that
// a damaged one neither crashes the player nor loses what it held.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/engine_state.h"
#include "engine/pending_writes.h"
#include "engine/settings.h"
#include "events/message/read_record.h"
#include "platform/scrambled_ini.h"
#include "support/game_folder.h"
#include "support/media_session.h"
#include "support/scrambled.h"
#include "vars/global_vars.h"

namespace sorivane {
namespace {

using testing::GameFolder;
using testing::Xor;

class PlayerFilesTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ResetProcessState(); }
    void TearDown() override { testing::ResetProcessState(); }
};

TEST_F(PlayerFilesTest, EachFileLivesInItsPlaceInTheGameFolder) {
    GameFolder game;
    const struct {
        const char* what;
        std::string path;
        std::string expected;
    } files[] = {
        {"settings", engine::SettingsPath(), game.EnginePath() + "\\setting.ini"},
        {"global flags", vars::GlobalVarsPath(), game.EnginePath() + "\\savedata\\system.dat"},
        {"read marks", events::ReadRecordPath(), game.EnginePath() + "\\savedata\\skip.dat"},
    };
    for (const auto& file : files) EXPECT_EQ(file.path, file.expected) << file.what;
}

// One scrambled file of the save folder, seen through one of its readers.
struct ScrambledFile {
    const char* what;
    const char* file;  // below the game folder
    const char* section;
    const char* key;
    std::function<int()> read;        // the entry's value, 0 when there is none
    std::function<bool(int)> write;   // whether the write says it succeeded
    bool reportsAFailedWrite;
    int readAfterAFailedWrite;        // the global flags keep it for the run
};

int EntryAsNumber(const std::optional<std::string>& entry) { return entry ? std::stoi(*entry) : 0; }

const ScrambledFile kScrambledFiles[] = {
    {"a scrambled entry", "savedata/system.dat", "VAR", "flag",
     [] { return EntryAsNumber(platform::ReadScrambledEntry(vars::GlobalVarsPath(), "VAR", "flag")); },
     [](int value) { return platform::WriteScrambledEntry(vars::GlobalVarsPath(), "VAR", "flag", std::to_string(value)); },
     true, 0},
    {"a global flag", "savedata/system.dat", "VAR", "flag",
     [] { return vars::GetGlobal("flag"); },
     [](int value) {
         vars::SetGlobal("flag", value);
         engine::WritePendingEntries();  // as the frame ends
         return true;
     },
     false, 6},
    {"a read mark", "savedata/skip.dat", "Story", "Main",
     [] { return events::LookupReadIndex(events::ReadRecordPath(), "Story", "Main"); },
     [](int value) { return events::StoreReadIndex(events::ReadRecordPath(), "Story", "Main", value); },
     true, 0},
};

// A new run: nothing known but the files.
void Restart() { engine::ResetState(); }

// Noise or a 70 KB line of another key: read as nothing, and the next write
// keeps every byte that was there. The entry itself with a 70 KB value:
// read as nothing, and the write repairs it. A folder in the file's place:
// read as nothing, the write fails and the folder is left alone.
TEST_F(PlayerFilesTest, ADamagedScrambledFileIsNotMadeWorse) {
    std::string noise;
    for (int i = 0; i < 4096; ++i) noise.push_back(static_cast<char>((i * 7919) & 0xFF));
    for (const ScrambledFile& c : kScrambledFiles) {
        SCOPED_TRACE(c.what);
        const std::string header = "[" + Xor(c.section) + "]\r\n";
        const struct {
            std::string bytes;
            bool keptWhole;  // false: the damaged line is the entry the write replaces
        } damagedFiles[] = {
            {noise, true},
            {header + std::string(70 * 1024, 'k') + "=" + std::string(70 * 1024, '7') + "\r\n", true},
            {header + Xor(c.key) + "=" + std::string(70 * 1024, '7') + "\r\n", false},
        };
        for (const auto& damaged : damagedFiles) {
            GameFolder game;
            game.Write(c.file, damaged.bytes);
            Restart();
            EXPECT_EQ(c.read(), 0);
            EXPECT_TRUE(c.write(5));
            Restart();
            EXPECT_EQ(c.read(), 5);
            const std::string after = game.Read(c.file);
            const std::string kept = damaged.keptWhole ? damaged.bytes : header;
            EXPECT_EQ(after.substr(0, kept.size()), kept) << "the bytes that were there were not kept";
        }

        GameFolder game;
        game.Write(std::string(c.file) + "/inside", "x");
        Restart();
        EXPECT_EQ(c.read(), 0);
        const bool written = c.write(6);
        if (c.reportsAFailedWrite) {
            EXPECT_FALSE(written);
        }
        EXPECT_EQ(c.read(), c.readAfterAFailedWrite);
        EXPECT_EQ(game.Read(std::string(c.file) + "/inside"), "x");
    }
}

}  // namespace
}  // namespace sorivane
