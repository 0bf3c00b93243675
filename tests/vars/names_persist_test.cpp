// Every name a script can hold round-trips through the player's scrambled
// files, and no name disturbs another entry: each printable character of
// code page 932, alone, inside a longer name and ending one, as chapter and
// sequence name in skip.dat and as variable name in system.dat.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "events/message/read_record.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/scramble.h"
#include "platform/scrambled_ini.h"
#include "support/game_folder.h"
#include "support/media_session.h"
#include "support/printable_characters.h"
#include "vars/global_vars.h"

namespace sorivane::vars {
namespace {

// The characters in groups that share a file: ASCII and kana, then per lead
// byte two halves (0x80 and 0x87, whose names the last-byte rule must keep
// apart, fall into the same half).
std::vector<std::vector<std::string>> Groups(const std::vector<std::string>& characters) {
    std::vector<std::vector<std::string>> groups;
    int previousKey = -1;
    for (const std::string& character : characters) {
        const unsigned char first = static_cast<unsigned char>(character[0]);
        const int key = character.size() == 1 ? 0 : first * 2 + (static_cast<unsigned char>(character[1]) >= 0x9F);
        if (key != previousKey) groups.emplace_back();
        previousKey = key;
        groups.back().push_back(character);
    }
    return groups;
}

std::vector<std::string> NamesOf(const std::string& character) {
    return {character, "a" + character + "Z", testing::Sjis("名") + character};
}

std::string Hex(int value) { return platform::FormatHex08(static_cast<std::uint32_t>(value)); }

TEST(NamesPersistTest, EveryPrintableCharacterAsChapterSequenceAndVariableName) {
    testing::ResetProcessState();
    testing::GameFolder game;
    ASSERT_TRUE(platform::EnsureSaveDir());
    const std::vector<std::string> characters = testing::PrintableCharacters();
    ASSERT_EQ(characters.size(), 9762u);

    std::set<std::string> keys;
    std::size_t names = 0;
    for (const std::vector<std::string>& group : Groups(characters)) {
        // Written the way StoreReadIndex and SetGlobal write one entry, all
        // into one file per group, each with its own value.
        platform::ScrambledIni record;
        platform::ScrambledIni globals;
        int value = 1;
        for (const std::string& character : group) {
            for (const std::string& name : NamesOf(character)) {
                ASSERT_TRUE(record.Set(name, "Sequence", Hex(value))) << name;
                ASSERT_TRUE(record.Set("Chapter", name, Hex(value + 1))) << name;
                ASSERT_TRUE(globals.Set("VAR", name, Hex(-value))) << name;
                keys.insert(platform::ScrambleName(name));
                ++names;
                value += 2;
            }
        }
        ASSERT_TRUE(platform::ReplaceFile(events::ReadRecordPath(), record.Bytes()));
        ASSERT_TRUE(platform::ReplaceFile(GlobalVarsPath(), globals.Bytes()));

        engine::ResetState();
        value = 1;
        for (const std::string& character : group) {
            for (const std::string& name : NamesOf(character)) {
                ASSERT_EQ(events::LookupReadIndex(events::ReadRecordPath(), name, "Sequence"), value)
                    << "chapter " << platform::SjisToUtf8(name);
                ASSERT_EQ(events::LookupReadIndex(events::ReadRecordPath(), "Chapter", name), value + 1)
                    << "sequence " << platform::SjisToUtf8(name);
                ASSERT_EQ(GetGlobal(name), -value) << "variable " << platform::SjisToUtf8(name);
                value += 2;
            }
        }
    }
    // No two names share a key anywhere, not only within a group.
    EXPECT_EQ(keys.size(), names);
    testing::ResetProcessState();
}

}  // namespace
}  // namespace sorivane::vars
