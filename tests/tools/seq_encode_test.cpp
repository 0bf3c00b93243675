#include <filesystem>
#include <string>

#include "tools/tool_run.h"

namespace sorivane::tools::testing {
namespace {

namespace fs = std::filesystem;

class SeqEncodeTest : public ToolTest {
protected:
    ToolRun Encode(const std::string& in, const std::string& out) {
        return Run(SORIVANE_SEQ_ENCODE_TOOL,
                   Quote((dir_ / in).string()) + " " + Quote((dir_ / out).string()));
    }
};

TEST_F(SeqEncodeTest, WritesShiftJisWithCrLfAfterEveryLine) {
    // LF and CR LF sources give the same file; a byte-order mark is dropped;
    // a last line without LF still gets its CR LF.
    const std::string lines[] = {"Sorivane sequence", "Label: タイトル", "Next:",
                                 "タイトル画面",      "Scenario:",       "<<WAIT>>",
                                 "WaitTime:INFINITY"};
    std::string lf;
    std::string crlf = "\xEF\xBB\xBF";
    for (const std::string& line : lines) {
        lf += line + "\n";
        crlf += line + "\r\n";
    }
    lf.pop_back();
    WriteAll(dir_ / "lf.seq", lf);
    WriteAll(dir_ / "crlf.seq", crlf);

    const std::string expected =
        "Sorivane sequence\r\n"
        "Label: \x83\x5E\x83\x43\x83\x67\x83\x8B\r\n"
        "Next:\r\n"
        "\x83\x5E\x83\x43\x83\x67\x83\x8B\x89\xE6\x96\xCA\r\n"
        "Scenario:\r\n"
        "<<WAIT>>\r\n"
        "WaitTime:INFINITY\r\n";
    for (const char* name : {"lf.seq", "crlf.seq"}) {
        const ToolRun run = Encode(name, "out.seq");
        EXPECT_EQ(run.exitCode, 0) << name << run.err;
        EXPECT_EQ(run.err, "") << name;
        EXPECT_EQ(ReadAll(dir_ / "out.seq"), expected) << name;
    }
}

// Blank lines that only space out the source must not become an empty
// chapter name or an empty last line of a message.
TEST_F(SeqEncodeTest, BlankLinesAmongRecordsAndOutlineAreSkippedByThePlayer) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"a.seq", "\nLabel: x\n\nScenario:\n\n<<MES>>\n\xEF\xBC\x9A\nhello\n\n<<WAIT>>\n",
         "\r\nLabel: x\r\n\r\nScenario:\r\n\n<<MES>>\r\n\x81\x46\r\nhello\r\n\n<<WAIT>>\r\n"},
        {"p.psf", "ProjectName:Demo\n\nDemo\n\n-x\n\n",
         "ProjectName:Demo\r\n\r\nDemo\r\n\n-x\r\n\n"},
        {"notes.txt", "a\n\nb\n", "a\r\n\r\nb\r\n"},
        // Body lines starting with "//" (inside a message too), even with
        // characters Shift-JIS lacks, become skipped lines; in the header
        // "//" is text.
        {"c.seq", "// not a comment\nLabel: x\n\nScenario:\n// a note \xE2\x98\x83\n<<MES>>\n\xEF\xBC\x9A\n//x\n",
         "// not a comment\r\nLabel: x\r\n\r\nScenario:\r\n\n<<MES>>\r\n\x81\x46\r\n\n"},
    };
    for (const Case& c : cases) {
        WriteAll(dir_ / c.file, c.text);
        const ToolRun run = Encode(c.file, "out");
        EXPECT_EQ(run.exitCode, 0) << c.file << run.err;
        EXPECT_EQ(ReadAll(dir_ / "out"), c.expected) << c.file;
    }
}

TEST_F(SeqEncodeTest, RefusesTextWithoutShiftJisFormNamingTheLine) {
    WriteAll(dir_ / "bad.seq", "a\nLabel: x\n\nScenario:\n<<MES>>\n\xF0\x9F\x98\x80\n");
    WriteAll(dir_ / "out.seq", "old");
    const ToolRun run = Encode("bad.seq", "out.seq");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("bad.seq:6:"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("U+1F600"), std::string::npos) << run.err;
    EXPECT_EQ(ReadAll(dir_ / "out.seq"), "old");
}

TEST_F(SeqEncodeTest, WarnsAboutHeadersThePlayerCannotUse) {
    struct Case {
        const char* file;
        const char* text;
        const char* warning;
    };
    const Case cases[] = {
        {"short.psf", "Proj:Demo\n\nDemo\n", "12-byte label"},
        {"short.seq", "a\nName:\n\nScenario:\n", "7-byte label"},
        {"open.seq", "a\nLabel: x\n\nnext\n", "Scenario:"},
        {"gap.seq", "a\nLabel: x\n\nnext\n\nScenario:\n", "line 5: a blank line"},
        // The wave dash comes back as a full-width tilde: no such file.
        {"dash.seq", "a\nLabel: x\n\n\xE3\x80\x9C\nScenario:\n", "look-alike"},
        {"dash.psf", "ProjectName:Demo\n\nDemo\n-\xE3\x80\x9C\n", "look-alike"},
    };
    for (const Case& c : cases) {
        WriteAll(dir_ / c.file, c.text);
        const ToolRun run = Encode(c.file, "out");
        EXPECT_EQ(run.exitCode, 0) << c.file;
        EXPECT_NE(run.err.find(c.warning), std::string::npos) << c.file << ": " << run.err;
    }
}

}  // namespace
}  // namespace sorivane::tools::testing
