// The line-by-line reading of the outline and sequence files that the
// loader and the checker share: what each file means, and every problem with
// its line, reading on past each one.
#include "project/script_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "support/game_folder.h"

namespace sorivane::project {
namespace {

using sorivane::testing::Sjis;

// One expected problem. Only the start of a message is given, so a case need not spell out the
// whole text, while line and stopping flag must match exactly.
struct Expected {
    int line;
    std::string start;  // the start of the message
    bool stops;
};

void ExpectProblems(const LineProblems& problems, const std::vector<Expected>& expected, const char* what) {
    // ASSERT_EQ leaves this helper, not the calling test, when the counts differ. That keeps the
    // indexing below in range and lets the caller go on to its next case.
    ASSERT_EQ(problems.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(problems[i].line, expected[i].line) << what << ": " << problems[i].message;
        // With a start position of 0, rfind can match only at the beginning: it returns 0 for a
        // matching prefix and npos for anything else.
        EXPECT_EQ(problems[i].message.rfind(expected[i].start, 0), 0u) << what << ": " << problems[i].message;
        EXPECT_EQ(problems[i].stopsThePlayer, expected[i].stops) << what << ": " << problems[i].message;
    }
    // FirstStop has to be null exactly when no expected problem stops the player, so lists that
    // are empty or hold only notes are checked too.
    EXPECT_EQ(FirstStop(problems) != nullptr,
              std::any_of(expected.begin(), expected.end(), [](const Expected& e) { return e.stops; }))
        << what;
}

TEST(ScriptTextTest, OutlineEntriesKeepTheirLinesParentsAndChildren) {
    const Outline outline = ReadOutline(Sjis("ProjectName:Story\r\nx\r\nStory\r\n-タイトル\r\n\n-Part\r\n--Scene\r\n"));
    EXPECT_EQ(outline.projectName, "Story");
    EXPECT_TRUE(outline.problems.empty());
    ASSERT_EQ(outline.entries.size(), 4u);
    const struct {
        std::string name;
        std::string parent;
        int depth;
        int line;
        std::vector<std::string> children;
    } expected[] = {
        {"Story", "root", 0, 3, {Sjis("タイトル"), "Part"}},
        {Sjis("タイトル"), "Story", 1, 4, {}},
        {"Part", "Story", 1, 6, {"Scene"}},  // the blank line 5 is no entry
        {"Scene", "Part", 2, 7, {}},
    };
    for (std::size_t i = 0; i < outline.entries.size(); ++i) {
        const OutlineEntry& entry = outline.entries[i];
        EXPECT_EQ(entry.name, expected[i].name);
        EXPECT_EQ(entry.parent, expected[i].parent) << entry.name;
        EXPECT_EQ(entry.depth, expected[i].depth) << entry.name;
        EXPECT_EQ(entry.line, expected[i].line) << entry.name;
        EXPECT_EQ(entry.children, expected[i].children) << entry.name;
    }
}

TEST(ScriptTextTest, OutlineProblemsStopThePlayerOnlyWhereItCannotGoOn) {
    // "Short" has 5 bytes against the label's 12. A second line that is empty but ended by CR LF
    // still counts as present, while an empty file is reported for its missing second line and not
    // for its label.
    const struct {
        const char* what;
        std::string bytes;
        std::vector<Expected> problems;
    } cases[] = {
        {"one line only", "ProjectName:P", {{1, "the file ends before its second line", true}}},
        {"label too short", "Short\r\nx\r\nP\r\n", {{1, "the first line is shorter than its 12-byte label", true}}},
        {"empty second line", "ProjectName:P\r\n\r\nP\r\n", {}},
        {"empty file", "", {{1, "the file ends before its second line", true}}},
    };
    for (const auto& c : cases) ExpectProblems(ReadOutline(c.bytes).problems, c.problems, c.what);
}

TEST(ScriptTextTest, RecordsKeepTheFileLinesOfTheirTagAndEveryLine) {
    const SequenceText text = ReadSequenceText(Sjis(
        "a\r\nLabel: 二番目\r\nc\r\nSub\r\nOther\r\nScenario:\r\n"
        "<<VAR>>\r\nVarName:n\nValue:1\r\n\n<<MES>>\r\n：\r\n\r\nやあ\r\n"));
    EXPECT_TRUE(text.problems.empty());
    EXPECT_EQ(text.secondName, Sjis("二番目"));
    ASSERT_EQ(text.listed.size(), 2u);
    EXPECT_EQ(text.listed[0].name, "Sub");
    EXPECT_EQ(text.listed[0].line, 4);
    EXPECT_EQ(text.listed[1].line, 5);
    ASSERT_EQ(text.records.size(), 2u);
    EXPECT_EQ(text.records[0].code, engine::kCodeVar);
    EXPECT_EQ(text.records[0].line, 7);
    EXPECT_EQ(text.records[0].text, "<<VAR>>\nVarName:n\nValue:1\n");  // LF-only lines are read too
    EXPECT_EQ(text.records[0].sourceLines, (std::vector<int>{8, 9}));
    EXPECT_EQ(text.records[1].line, 11);
    // A line holding only a CR is an empty line of its record; a bare LF is skipped.
    EXPECT_EQ(RecordSource(text.records[1]), Sjis("：\n\nやあ\n"));
    // The CR-only line keeps its number 13, so the three numbers match the three lines of
    // RecordSource one for one.
    EXPECT_EQ(text.records[1].sourceLines, (std::vector<int>{12, 13, 14}));
}

TEST(ScriptTextTest, SequenceProblemsAreAllKeptWithTheirLines) {
    const struct {
        const char* what;
        std::string bytes;
        std::vector<Expected> problems;
        std::size_t records;
    } cases[] = {
        {"empty header line and no Scenario line after it", "a\r\n\nc\r\nSub\r\n",
         {{2, "header line 2 is empty", true}, {5, "no \"Scenario:\" line ends the header", true}}, 0},
        {"two empty header lines", "a\r\n\n\nScenario:\r\n<<WAIT>>\r\n",
         {{2, "header line 2 is empty", true}, {3, "header line 3 is empty", true}}, 1},
        {"lines before the first tag are a note, not a stop",
         "a\r\nb\r\nc\r\nScenario:\r\nmemo\r\nmore\r\n<<WAIT>>\r\nWaitTime:1\r\n",
         {{5, "text before the first record tag is ignored by the player (2 lines)", false}}, 1},
        {"a tag with a blank is no tag", "a\r\nb\r\nc\r\nScenario:\r\n<<WAIT>> \r\n",
         {{5, "text before the first record tag is ignored by the player (1 line)", false}}, 0},
        {"empty body", "a\r\nb\r\nc\r\nScenario:\r\n", {}, 0},
    };
    for (const auto& c : cases) {
        const SequenceText text = ReadSequenceText(c.bytes);
        ExpectProblems(text.problems, c.problems, c.what);
        EXPECT_EQ(text.records.size(), c.records) << c.what;
    }
}

}  // namespace
}  // namespace sorivane::project
