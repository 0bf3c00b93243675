#include "events/message/read_record.h"

#include <gtest/gtest.h>

#include <string>

#include "support/game_folder.h"
#include "support/scrambled.h"

namespace sorivane::events {
namespace {

using testing::GameFolder;
using testing::Sjis;
using testing::Xor;

class ReadRecordTest : public ::testing::Test {
protected:
    std::string Path() const { return ReadRecordPath(); }
    std::string FileBytes() const { return game.Read("savedata/skip.dat"); }

    GameFolder game;
};

TEST_F(ReadRecordTest, NothingStoredReadsAsZeroAndCreatesNothing) {
    EXPECT_EQ(LookupReadIndex(Path(), "Story", "Main"), 0);
    EXPECT_FALSE(game.Exists("savedata"));
}

TEST_F(ReadRecordTest, IndexTwentySixIsWrittenAsScrambledHexWithItsPrefix) {
    ASSERT_TRUE(StoreReadIndex(Path(), "Story", "Main", 26));
    // "0X00001A" scrambled; "Story" and "Main" end in bytes that scramble
    // to no lead byte, so they are scrambled whole.
    const std::string value = "7_77776F";
    EXPECT_EQ(Xor("0X00001A"), value);
    EXPECT_EQ(FileBytes(), "[" + Xor("Story") + "]\r\n" + Xor("Main") + "=" + value + "\r\n");
    EXPECT_EQ(LookupReadIndex(Path(), "Story", "Main"), 26);
}

TEST_F(ReadRecordTest, ZeroIsWrittenWithoutPrefix) {
    ASSERT_TRUE(StoreReadIndex(Path(), "Story", "Main", 0));
    EXPECT_NE(FileBytes().find("=" + Xor("00000000") + "\r\n"), std::string::npos);
}

// A name whose last byte stays a lead byte when scrambled keeps that byte
// as it was: ぁ ends in 0x9F, which would become 0x98. ÷ ends in 0x80, no
// lead byte, and is scrambled whole, so it does not meet ∞ (0x81 0x87).
TEST_F(ReadRecordTest, TheLastByteRuleKeepsANameFromEndingInALeadByte) {
    ASSERT_TRUE(StoreReadIndex(Path(), Sjis("ぁ"), Sjis("ぁ"), 7));
    ASSERT_TRUE(StoreReadIndex(Path(), "Ch", Sjis("÷"), 9));
    ASSERT_TRUE(StoreReadIndex(Path(), "Ch", Sjis("∞"), 11));
    const std::string bytes = FileBytes();
    EXPECT_NE(bytes.find("[\x85\x9F]\r\n\x85\x9F="), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\r\n\x86\x87=" + Xor("0X000009")), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\r\n\x86\x80=" + Xor("0X00000B")), std::string::npos) << bytes;
    EXPECT_EQ(LookupReadIndex(Path(), Sjis("ぁ"), Sjis("ぁ")), 7);
    EXPECT_EQ(LookupReadIndex(Path(), "Ch", Sjis("÷")), 9);
    EXPECT_EQ(LookupReadIndex(Path(), "Ch", Sjis("∞")), 11);
}

TEST_F(ReadRecordTest, TheSameSequenceInTwoChaptersHasTwoMarks) {
    const std::string sequence = Sjis("本章");
    ASSERT_TRUE(StoreReadIndex(Path(), Sjis("第一章"), sequence, 12));
    ASSERT_TRUE(StoreReadIndex(Path(), Sjis("第二章"), sequence, 4));
    EXPECT_EQ(LookupReadIndex(Path(), Sjis("第一章"), sequence), 12);
    EXPECT_EQ(LookupReadIndex(Path(), Sjis("第二章"), sequence), 4);
    EXPECT_EQ(LookupReadIndex(Path(), Sjis("第三章"), sequence), 0);
    // Scrambled names are byte patterns: letter case is not folded.
    ASSERT_TRUE(StoreReadIndex(Path(), "pa", "x", 3));
    EXPECT_EQ(LookupReadIndex(Path(), "PA", "x"), 0);
}

// 編 holds the byte 0xD2 and め the byte 0xDF, which the first files' mask
// turned into NUL and CR: such names now keep their marks like any other.
TEST_F(ReadRecordTest, NamesThatOnceScrambledIntoLineBreaksAreKept) {
    ASSERT_TRUE(StoreReadIndex(Path(), "Story", "Main", 4));
    ASSERT_TRUE(StoreReadIndex(Path(), "Story", Sjis("本編"), 6));
    ASSERT_TRUE(StoreReadIndex(Path(), Sjis("はじめに"), "Main", 8));
    EXPECT_EQ(LookupReadIndex(Path(), "Story", "Main"), 4);
    EXPECT_EQ(LookupReadIndex(Path(), "Story", Sjis("本編")), 6);
    EXPECT_EQ(LookupReadIndex(Path(), Sjis("はじめに"), "Main"), 8);
}

TEST_F(ReadRecordTest, AStoreReplacesOnlyItsOwnLine) {
    ASSERT_TRUE(StoreReadIndex(Path(), "A", "s", 3));
    ASSERT_TRUE(StoreReadIndex(Path(), "B", "s", 5));
    ASSERT_TRUE(StoreReadIndex(Path(), "A", "s", 8));
    EXPECT_EQ(LookupReadIndex(Path(), "A", "s"), 8);
    EXPECT_EQ(LookupReadIndex(Path(), "B", "s"), 5);
}

// Values a damaged or hand-edited file may hold, already unscrambled where
// the case says so.
struct DamagedCase {
    const char* name;
    std::string storedValue;  // as it stands in the file
    int read;
};

class DamagedRecordTest : public ReadRecordTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedRecordTest, ReadsAsANumberWithoutFailing) {
    const DamagedCase& c = GetParam();
    game.Write("savedata/skip.dat", "[" + Xor("Story") + "]\r\n" + Xor("Main") + "=" + c.storedValue + "\r\n");
    EXPECT_EQ(LookupReadIndex(Path(), "Story", "Main"), c.read);
    // A store repairs the entry.
    ASSERT_TRUE(StoreReadIndex(Path(), "Story", "Main", 30));
    EXPECT_EQ(LookupReadIndex(Path(), "Story", "Main"), 30);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DamagedRecordTest,
    ::testing::Values(DamagedCase{"NotHexadecimal", Xor("zzzz"), 0},
                      // Plain hex text unscrambles into "7_77776F", whose leading 7 is read.
                      DamagedCase{"WrittenUnscrambled", "0X00001A", 7},
                      DamagedCase{"Empty", "", 0},
                      DamagedCase{"HexWithoutPrefix", Xor("1f"), 31},
                      DamagedCase{"TrailingGarbage", Xor("0X10zz"), 16},
                      DamagedCase{"BeyondInt", Xor("0XFFFFFFFF"), 0},
                      DamagedCase{"ManyDigits", Xor("123456789ABCDEF0123"), 0},
                      DamagedCase{"Negative", Xor("-5"), -5},
                      DamagedCase{"ScrambledNul", std::string("\x07", 1) + Xor("12"), 0}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sorivane::events
