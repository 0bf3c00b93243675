#include "platform/scrambled_ini.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/scramble.h"
#include "platform/temp_folder.h"
#include "support/scrambled.h"

namespace sorivane::platform {
namespace {

using testing::Xor;

class ScrambledIniTest : public ::testing::Test {
protected:
    std::string Path() const { return folder.Engine("system.dat"); }
    std::string Contents() const { return folder.ReadBytes("system.dat"); }
    std::string Read(const std::string& section, const std::string& key) const {
        return ReadScrambledEntry(Path(), section, key).value_or("<none>");
    }

    testing::TempFolder folder;
};

TEST_F(ScrambledIniTest, EntriesAreStoredScrambledWithCrLf) {
    ASSERT_TRUE(WriteScrambledEntry(Path(), "VAR", "flag", "0X000001"));
    EXPECT_EQ(Contents(), "[" + Xor("VAR") + "]\r\n" + Xor("flag") + "=" + Xor("0X000001") + "\r\n");
    EXPECT_EQ(Read("VAR", "flag"), "0X000001");
    EXPECT_EQ(Read("VAR", "other"), "<none>");
    EXPECT_EQ(Read("OTHER", "flag"), "<none>");
}

TEST_F(ScrambledIniTest, MissingFileReadsNothing) {
    EXPECT_EQ(Read("VAR", "flag"), "<none>");
    EXPECT_EQ(Contents(), "<missing>");
}

// Scrambled names may hold blanks, brackets, quotes and '=' (here they are
// written plain to show it): the line is taken literally, a section name
// ends at its last ']' and a key at its last '='.
TEST_F(ScrambledIniTest, NamesAreTakenLiterally) {
    const std::string names[] = {Xor(" a "), Xor("[x]"), Xor("a=b"), Xor("=="), Xor("\"q\""),
                                 Xor("]"), Xor("["), Xor(""), Xor(";c"), Xor("\t")};
    int value = 0;
    for (const std::string& section : names) {
        for (const std::string& key : names) {
            ASSERT_TRUE(WriteScrambledEntry(Path(), section, key, std::to_string(value++)));
        }
    }
    value = 0;
    for (const std::string& section : names) {
        for (const std::string& key : names) {
            EXPECT_EQ(Read(section, key), std::to_string(value++)) << section << "/" << key;
        }
    }
    // A key line that would read as a header, or a value with '=', is refused.
    EXPECT_FALSE(WriteScrambledEntry(Path(), "VAR", Xor("[k"), Xor("v]")));
    EXPECT_FALSE(WriteScrambledEntry(Path(), "VAR", "k", Xor("a=b")));
}

// Names are byte patterns: letter case is not folded.
TEST_F(ScrambledIniTest, NamesDifferingInCaseStayApart) {
    ASSERT_TRUE(WriteScrambledEntry(Path(), "VAR", "pa", "1"));
    ASSERT_TRUE(WriteScrambledEntry(Path(), "VAR", "PA", "2"));
    ASSERT_TRUE(WriteScrambledEntry(Path(), "var", "pa", "3"));
    EXPECT_EQ(Read("VAR", "pa"), "1");
    EXPECT_EQ(Read("VAR", "PA"), "2");
    EXPECT_EQ(Read("var", "pa"), "3");
}

TEST_F(ScrambledIniTest, LineBreaksInAScrambledTextAreRefused) {
    ASSERT_TRUE(WriteScrambledEntry(Path(), "VAR", "a", "1"));
    const std::string before = Contents();
    // 0x0A and 0x0D scramble into CR and LF; script names never hold them.
    EXPECT_FALSE(WriteScrambledEntry(Path(), "VAR", "b\n", "1"));
    EXPECT_FALSE(WriteScrambledEntry(Path(), "V\r", "b", "1"));
    EXPECT_FALSE(WriteScrambledEntry(Path(), "VAR", "b", "\n"));
    EXPECT_EQ(Contents(), before);
}

// Every other line stays byte for byte: LF files stay LF, a last line
// without its line end gets one before the new entry, foreign lines and
// later sections keep their place.
TEST_F(ScrambledIniTest, AWriteChangesOnlyItsOwnLine) {
    const std::string v = Xor("VAR");
    folder.WriteBytes("system.dat", "note\n[" + v + "]\n" + Xor("a") + "=" + Xor("1") + "\n\n[" +
                                        Xor("B") + "]\n" + Xor("a") + "=" + Xor("2"));
    ASSERT_TRUE(WriteScrambledEntry(Path(), "VAR", "a", "10"));
    ASSERT_TRUE(WriteScrambledEntry(Path(), "VAR", "b", "20"));
    ASSERT_TRUE(WriteScrambledEntry(Path(), "B", "c", "30"));
    EXPECT_EQ(Contents(), "note\n[" + v + "]\n" + Xor("a") + "=" + Xor("10") + "\n" + Xor("b") + "=" +
                              Xor("20") + "\n\n[" + Xor("B") + "]\n" + Xor("a") + "=" + Xor("2") + "\n" +
                              Xor("c") + "=" + Xor("30") + "\n");
}

TEST_F(ScrambledIniTest, TheFirstSectionAndKeyOfANameWin) {
    const std::string v = Xor("VAR");
    folder.WriteBytes("system.dat", "[" + v + "]\r\n" + Xor("a") + "=" + Xor("1") + "\r\n" + Xor("a") +
                                        "=" + Xor("2") + "\r\n[" + v + "]\r\n" + Xor("b") + "=" +
                                        Xor("3") + "\r\n");
    EXPECT_EQ(Read("VAR", "a"), "1");
    EXPECT_EQ(Read("VAR", "b"), "<none>");
    ASSERT_TRUE(WriteScrambledEntry(Path(), "VAR", "a", "4"));
    EXPECT_EQ(Read("VAR", "a"), "4");
}

// A frame's changes go in one pass; the bytes come out as writing them one
// at a time makes them, whatever the file looked like.
TEST(ScrambledIniSetAllTest, ManyEntriesInOnePassEqualOneAtATime) {
    const std::string var = "[" + Xor("VAR") + "]";
    const std::string files[] = {
        "",
        var + "\r\n" + Xor("a") + "=" + Xor("1") + "\r\n",
        var + "\n" + Xor("a") + "=" + Xor("1") + "\n\n[other]\n" + Xor("b") + "=x\n",
        var + "\r\n" + Xor("b") + "=" + Xor("1"),  // no line end at the end
        var + "\r\n" + Xor("a") + "=" + Xor("1") + "\r\n" + var + "\r\n" + Xor("a") + "=" + Xor("2") + "\r\n",
        "[other]\r\nx=y\r\n",
        var + "\r\n" + Xor("a") + "=" + Xor("1") + "\r\n" + Xor("a") + "=" + Xor("3") + "\r\n",
    };
    const std::map<std::string, std::string> entries = {
        {"a", "0X000005"}, {"b", "00000000"}, {"c", "0X0000FF"}, {"line\nbreak", "1"}};
    for (const std::string& file : files) {
        ScrambledIni together(file);
        together.SetAll("VAR", entries);
        ScrambledIni oneByOne(file);
        for (const auto& [key, value] : entries) oneByOne.Set("VAR", key, value);
        EXPECT_EQ(together.Bytes(), oneByOne.Bytes()) << file;
    }
}

}  // namespace
}  // namespace sorivane::platform
