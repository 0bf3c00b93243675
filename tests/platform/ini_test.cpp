/*
 * Runs the INI reader and writer against a real file in a temporary folder. Tests put raw bytes
 * there or let WriteIniString create the file, then check values through the readers and, after
 * writes, often the exact bytes of the whole file. Byte comparison matters because a write may
 * touch one line only: comments, spacing, line endings and damaged parts must survive. Reading and
 * writing have to agree on which line a name means, so many tests write and then read the same
 * key.
 */
#include "platform/ini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/scramble.h"
#include "platform/sjis.h"
#include "platform/temp_folder.h"
#include "support/utf8_path.h"

namespace sorivane::platform {
namespace {

class IniTest : public ::testing::Test {
protected:
    std::string Path() const { return folder.Engine("test.ini"); }
    void Write(const std::string& bytes) const { folder.WriteBytes("test.ini", bytes); }
    std::string Contents() const { return folder.ReadBytes("test.ini"); }
    // The marker fallback separates a key that is absent, which gives "<default>", from one
    // present without a value, which gives an empty string.
    std::string Read(const std::string& section, const std::string& key) const {
        return ReadIniString(section, key, "<default>", Path());
    }

    // GoogleTest builds a new fixture for each test, so each one begins with its own folder and no
    // test.ini.
    testing::TempFolder folder;
};

TEST_F(IniTest, MissingFileSectionOrKeyGivesTheFallback) {
    EXPECT_EQ(Read("Option", "SEVolume"), "<default>");
    EXPECT_EQ(ReadIniInt("Option", "SEVolume", 50, Path()), 50);
    Write("[Option]\r\nSEVolume=80\r\n[Other]\r\nMesWait=3\r\n");
    EXPECT_EQ(Read("Missing", "SEVolume"), "<default>");
    // The search must end at the next header, or MesWait would be found under [Other].
    EXPECT_EQ(Read("Option", "MesWait"), "<default>");  // in another section
    EXPECT_EQ(ReadIniInt("Option", "BGMVolume", 50, Path()), 50);
    EXPECT_EQ(ReadIniInt("Option", "SEVolume", 50, Path()), 80);
}

TEST_F(IniTest, NamesMatchIgnoringAsciiCase) {
    Write("[oPTION]\r\nsevolume=80\r\n");
    EXPECT_EQ(Read("Option", "SEVolume"), "80");
    EXPECT_EQ(Read("OPTION", "SEVOLUME"), "80");
    // Exact matching turns the case folding off, so the same file now has no such key.
    EXPECT_EQ(ReadIniString("Option", "SEVolume", "<default>", Path(), NameMatch::Exact), "<default>");
    ASSERT_TRUE(WriteIniString("OPTION", "SEVOLUME", "90", Path()));
    // The write finds the existing line despite the case and keeps the file's spelling of header
    // and key; only the value changes.
    EXPECT_EQ(Contents(), "[oPTION]\r\nsevolume=90\r\n");
}

TEST_F(IniTest, BlanksAroundNamesAndValuesAndQuotesAreDropped) {
    Write("  [ Option ]  \n  Key =  spaced value \t\nQuoted=\"a b\"\nSingle=' x '\nHalf=\"open\nEmpty=\n");
    EXPECT_EQ(Read("Option", "Key"), "spaced value");
    // Blanks are dropped from the names asked for, not just from those in the file.
    EXPECT_EQ(Read(" Option", "Key "), "spaced value");
    EXPECT_EQ(Read("Option", "Quoted"), "a b");
    // Blanks inside the quotes stay, so quoting is how a value keeps its outer blanks.
    EXPECT_EQ(Read("Option", "Single"), " x ");
    // Only a matching pair of quotes is removed; a single one belongs to the value.
    EXPECT_EQ(Read("Option", "Half"), "\"open");
    EXPECT_EQ(Read("Option", "Empty"), "");
    EXPECT_EQ(ReadIniInt("Option", "Empty", 7, Path()), 7);
}

// A key written without a value reads as if it were not there; a value of
// blanks or empty quotes is empty too, while text without digits reads 0.
TEST_F(IniTest, ReadIntOfAnEmptyValueGivesTheFallback) {
    Write("[Option]\r\nSEVolume=\r\nBGMVolume=  \r\nMesWait=\"\"\r\nWindowMode=x\r\n");
    EXPECT_EQ(ReadIniInt("Option", "SEVolume", 50, Path()), 50);
    EXPECT_EQ(ReadIniInt("Option", "BGMVolume", 50, Path()), 50);
    EXPECT_EQ(ReadIniInt("Option", "MesWait", 2, Path()), 2);
    EXPECT_EQ(ReadIniInt("Option", "WindowMode", 1, Path()), 0);
}

TEST_F(IniTest, ReadIntTakesTheLeadingNumber) {
    Write("[S]\nA=12abc\nB=abc\nC=-3\nD=  7\nE=99999999999\n");
    struct Case {
        const char* key;
        int expected;
    };
    // E exceeds the int range and is held at 2147483647 instead of wrapping. B is present without
    // digits and gives 0, while F is absent and gives the fallback -1.
    const Case cases[] = {{"A", 12}, {"B", 0}, {"C", -3}, {"D", 7}, {"E", 2147483647}, {"F", -1}};
    for (const Case& c : cases) EXPECT_EQ(ReadIniInt("S", c.key, -1, Path()), c.expected) << c.key;
}

TEST_F(IniTest, FirstSectionAndFirstKeyOfANameWin) {
    Write("[S]\nk=1\nk=2\n[T]\nk=3\n[s]\nk=4\n");
    EXPECT_EQ(Read("S", "k"), "1");
    ASSERT_TRUE(WriteIniString("S", "k", "5", Path()));
    // [s] names the same section as [S], yet neither it nor the second k is touched: the write
    // goes to the line a read would find.
    EXPECT_EQ(Contents(), "[S]\nk=5\nk=2\n[T]\nk=3\n[s]\nk=4\n");
    ASSERT_TRUE(WriteIniString("S", "new", "6", Path()));
    // A new key joins the first [S], ahead of [T], not the later [s].
    EXPECT_EQ(Contents(), "[S]\nk=5\nk=2\nnew=6\n[T]\nk=3\n[s]\nk=4\n");
}

TEST_F(IniTest, WriteCreatesFileAndSectionWithCrLf) {
    ASSERT_TRUE(WriteIniString("Option", "SEVolume", "80", Path()));
    EXPECT_EQ(Contents(), "[Option]\r\nSEVolume=80\r\n");
    ASSERT_TRUE(WriteIniString("Other", "Key", "v", Path()));
    // The new section follows directly, with no blank line put in between.
    EXPECT_EQ(Contents(), "[Option]\r\nSEVolume=80\r\n[Other]\r\nKey=v\r\n");
    EXPECT_EQ(Read("Option", "SEVolume"), "80");
    EXPECT_EQ(Read("Other", "Key"), "v");
}

TEST_F(IniTest, WriteChangesOnlyItsOwnLine) {
    // The endings are mixed on purpose for this check: [Other] ends in LF alone and one line has
    // no equals sign. A writer that rebuilt the file from parsed entries would alter both.
    const std::string before =
        "; settings written by hand\r\n"
        "\r\n"
        "[Option]\r\n"
        "  SEVolume   =  10  \r\n"
        "BGMVolume=20\r\n"
        "MesWait=3\r\n"
        "\r\n"
        "[Other]\n"
        "odd line without equals\r\n"
        "x=1\r\n";
    Write(before);

    ASSERT_TRUE(WriteIniString("Option", "BGMVolume", "75", Path()));
    std::string expected = before;
    expected.replace(expected.find("BGMVolume=20"), 12, "BGMVolume=75");
    EXPECT_EQ(Contents(), expected);

    // The line's own spelling and spacing up to '=' stay; the value is new.
    ASSERT_TRUE(WriteIniString("Option", "sevolume", "5", Path()));
    // The 20 characters replaced include the two blanks after 10, which go with the old value.
    expected.replace(expected.find("  SEVolume   =  10  "), 20, "  SEVolume   =5");
    EXPECT_EQ(Contents(), expected);

    // A new key goes after the section's last line, before the blank line.
    ASSERT_TRUE(WriteIniString("Option", "WindowMode", "0", Path()));
    // The 11 characters skipped are "MesWait=3" and its CR LF, so the insertion point is the start
    // of the blank line.
    expected.insert(expected.find("MesWait=3\r\n") + 11, "WindowMode=0\r\n");
    EXPECT_EQ(Contents(), expected);

    EXPECT_EQ(Read("Option", "SEVolume"), "5");
    EXPECT_EQ(Read("Option", "BGMVolume"), "75");
    EXPECT_EQ(Read("Option", "MesWait"), "3");
    EXPECT_EQ(Read("Option", "WindowMode"), "0");
    EXPECT_EQ(Read("Other", "x"), "1");
}

TEST_F(IniTest, LfFilesStayLf) {
    Write("[A]\nx=1\n\n[B]\ny=2\n");
    ASSERT_TRUE(WriteIniString("A", "z", "3", Path()));
    // New lines take the ending the file already uses, in an existing section and, below, in a new
    // one.
    EXPECT_EQ(Contents(), "[A]\nx=1\nz=3\n\n[B]\ny=2\n");
    ASSERT_TRUE(WriteIniString("C", "w", "4", Path()));
    EXPECT_EQ(Contents(), "[A]\nx=1\nz=3\n\n[B]\ny=2\n[C]\nw=4\n");
}

TEST_F(IniTest, FileWithoutNewlineAtTheEnd) {
    Write("[A]\r\nx=1");
    ASSERT_TRUE(WriteIniString("A", "y", "2", Path()));
    // The unfinished last line gets its line break first; otherwise the file would read "x=1y=2".
    EXPECT_EQ(Contents(), "[A]\r\nx=1\r\ny=2\r\n");
    Write("[A]\r\nx=1");
    ASSERT_TRUE(WriteIniString("B", "y", "2", Path()));
    EXPECT_EQ(Contents(), "[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
    Write("[A]");
    ASSERT_TRUE(WriteIniString("A", "y", "2", Path()));
    // A file without any line break offers no ending to copy, so CR LF is used.
    EXPECT_EQ(Contents(), "[A]\r\ny=2\r\n");
    Write("[A]\r\nx=1");
    ASSERT_TRUE(WriteIniString("A", "x", "9", Path()));
    // Replacing a value adds no line break, so the file still ends without one.
    EXPECT_EQ(Contents(), "[A]\r\nx=9");
}

TEST_F(IniTest, WriteRefusesLineBreaksAndHeaderLookingLines) {
    const std::string before = "[A]\r\nx=1\r\n";
    Write(before);
    struct Case {
        const char* name;
        // These are std::string with explicit lengths in the table because a NUL would cut a plain
        // literal short.
        std::string section;
        std::string key;
        std::string value;
    };
    const Case cases[] = {
        {"NUL in section", std::string("A\0B", 3), "k", "v"},
        {"CR in section", "A\rB", "k", "v"},
        {"LF in key", "A", "k\nx", "v"},
        {"NUL in key", "A", std::string("k\0", 2), "v"},
        {"CR in value", "A", "k", "v\r"},
        {"LF in value", "A", "k", "v\nx=1"},
        {"empty key", "A", "", "v"},
        {"blank key", "A", " \t", "v"},
        {"line that reads as a header", "A", "[k", "v]"},
    };
    // Each refused input would read back as something else. A value of "v\nx=1" would add a second
    // x line, and key "[k" with value "v]" would form "[k=v]", a section header.
    for (const Case& c : cases) {
        EXPECT_FALSE(WriteIniString(c.section, c.key, c.value, Path())) << c.name;
        EXPECT_EQ(Contents(), before) << c.name;
    }
    // Nothing is created for a refused write either.
    const std::string other = folder.Engine("other.ini");
    EXPECT_FALSE(WriteIniString("A", "k\n", "v", other));
    EXPECT_FALSE(std::filesystem::exists(folder.Native("other.ini")));
}

TEST_F(IniTest, KeysContainingEqualsSignsKeepTheirOwnValues) {
    // Keys "a" and "a=b": the line "a=b=2" could be either; each key finds
    // its own line whichever was written first.
    ASSERT_TRUE(WriteIniString("S", "a=b", "2", Path()));
    EXPECT_EQ(Read("S", "a=b"), "2");
    ASSERT_TRUE(WriteIniString("S", "a", "1", Path()));
    // Split at its first equals sign, the earlier line "a=b=2" would give key a the value "b=2";
    // the key's own line has to win.
    EXPECT_EQ(Read("S", "a"), "1");
    EXPECT_EQ(Read("S", "a=b"), "2");
    ASSERT_TRUE(WriteIniString("S", "a=b", "3", Path()));
    ASSERT_TRUE(WriteIniString("S", "a", "4", Path()));
    EXPECT_EQ(Read("S", "a"), "4");
    EXPECT_EQ(Read("S", "a=b"), "3");
    // Still two lines in their first order: neither key's write replaced the other's line or added
    // a new one.
    EXPECT_EQ(Contents(), "[S]\r\na=b=3\r\na=4\r\n");
}

TEST_F(IniTest, ANameHoldingAnEqualsSignRoundTripsWithExactMatching) {
    // Keys "P=1" and "P": the line of the first also reads as key "P".
    const std::string withEquals = "P=1";
    const std::string plain = "P";
    const std::string section = "\x51\x46\x55";
    // The line for P goes in first and the other is appended below it, so the first line that
    // reads as P is the right one.
    ASSERT_TRUE(WriteIniString(section, plain, ScrambleValue("0X000007"), Path(), NameMatch::Exact));
    ASSERT_TRUE(WriteIniString(section, withEquals, ScrambleValue("0X000009"), Path(), NameMatch::Exact));
    // The scrambled text must come back from the file unchanged, or unscrambling would not give
    // the original value.
    EXPECT_EQ(UnscrambleValue(ReadIniString(section, plain, "", Path(), NameMatch::Exact)), "0X000007");
    EXPECT_EQ(UnscrambleValue(ReadIniString(section, withEquals, "", Path(), NameMatch::Exact)),
              "0X000009");
}

TEST_F(IniTest, ValuesContainingEqualsSignsDoNotPileUp) {
    ASSERT_TRUE(WriteIniString("S", "url", "a=b", Path()));
    EXPECT_EQ(Read("S", "url"), "a=b");
    ASSERT_TRUE(WriteIniString("S", "url", "c=d", Path()));
    EXPECT_EQ(Read("S", "url"), "c=d");
    // A single line is left. Had the old line been taken for key "url=a", the second write would
    // have added another.
    EXPECT_EQ(Contents(), "[S]\r\nurl=c=d\r\n");
}

TEST_F(IniTest, DamagedFilesNeverCrashAndKeepTheirBytes) {
    // The length of 10 is given because the first byte is NUL, which would otherwise make the
    // string empty.
    std::string junk("\x00\xFF\xFE[\x01=\x02\r\r\n", 10);
    junk += std::string(200000, 'x');  // one huge line without newline inside
    // "[S" lacks its closing bracket and must not open a section, or the k below it would be found
    // before the real one. The lone \x83 is the first half of a double-byte character, and must
    // not swallow the line break after it.
    junk += "\n[\n]\n=\n==\n[S\nk=in broken header\n[]\n\x83\n";
    junk += std::string("k=\0hidden", 9);
    junk += "\n[S]\nk=real";
    Write(junk);
    EXPECT_EQ(Read("S", "k"), "real");
    EXPECT_EQ(Read("", "k"), "");  // "[]" section holds "k=\0hidden", cut at the NUL
    // The huge line of x has no equals sign, so it is no key.
    EXPECT_EQ(Read("S", "x"), "<default>");
    ASSERT_TRUE(WriteIniString("S", "k", "new", Path()));
    std::string expected = junk;
    // The last 4 bytes are "real", and the file ends there without a line break.
    expected.replace(expected.size() - 4, 4, "new");
    EXPECT_EQ(Contents(), expected);
    ASSERT_TRUE(WriteIniString("S", "added", "1", Path()));
    // The file's first line ends in CR LF, so new lines do too.
    EXPECT_EQ(Contents(), expected + "\r\nadded=1\r\n");
}

TEST_F(IniTest, FilesThatCannotBeReadAreNeverOverwritten) {
    // A folder where the file should be.
    const std::filesystem::path file = testing::Utf8Path(folder.Native("test.ini"));
    std::filesystem::create_directory(file);
    EXPECT_EQ(Read("S", "k"), "<default>");
    // A missing file would be created by this call; one that exists but cannot be read must make
    // it fail instead.
    EXPECT_FALSE(WriteIniString("S", "k", "v", Path()));
    EXPECT_TRUE(std::filesystem::is_directory(file));
    // The folder has to go before Write can create a file of the same name.
    std::filesystem::remove(file);

    // Far bigger than any INI file: neither parsed nor replaced.
    Write("[S]\nk=1\n");
    // Grows the file to 64 MiB while the valid "[S]\nk=1" stays at its start, so it is the size
    // that makes the read give the fallback.
    std::filesystem::resize_file(file, 64 << 20);
    EXPECT_EQ(Read("S", "k"), "<default>");
    EXPECT_FALSE(WriteIniString("S", "k", "2", Path()));
    EXPECT_EQ(std::filesystem::file_size(file), 64u << 20);
}

TEST_F(IniTest, WriteIntoAMissingFolderFails) {
    // Writing creates the file but not the folders leading to it.
    EXPECT_FALSE(WriteIniString("S", "k", "v", folder.Engine("missing/test.ini")));
}

}  // namespace
}  // namespace sorivane::platform
