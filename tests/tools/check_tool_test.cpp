/*
 * Writes small games to disk, runs the check tool on them and compares its report and exit code.
 * WriteCleanGame lays down a game that gives no finding; tests then change a file or two, so what
 * the tool reports comes from that change. Many expected texts carry a line number that depends on
 * the length of kTitleBody: TitleScreen adds a case's lines after it, and a longer or shorter body
 * would shift those numbers. The largest test drives a table of BrokenGame rows, each on a game of
 * its own.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "support/game_folder.h"
#include "tools/tool_run.h"

namespace sorivane::tools::testing {
namespace {

using sorivane::testing::GameFolder;
using sorivane::testing::PackBytes;
using sorivane::testing::ProjectText;
using sorivane::testing::SequenceText;
using sorivane::testing::Sjis;

// The first 24 bytes of a PNG: enough for its width and height.
std::string PngHeader(int width, int height) {
    // Eight bytes of signature, four of chunk length (13), four of chunk name and two numbers of
    // four bytes make the 24.
    std::string bytes = "\x89PNG\r\n\x1A\n";
    // Built with its length given, since the leading zero byte would otherwise end the string at
    // once.
    bytes += std::string("\0\0\0\x0D", 4) + "IHDR";
    for (int value : {width, height}) {
        // Highest byte first, as PNG stores its numbers: 800 is 0x320 and goes out as 00 00 03 20.
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
    return bytes;
}

// The title screen of the clean game; its body starts on line 5, so a case's
// extra lines start on line 32.
const std::string kTitleBody =
    "<<IMG>>\n"
    "ImgNum:900\n"
    "ImgName:window.png\n"
    "<<MES>>\n"
    "MessageLayer:900\n"
    "<<MES>>\n"
    "ミナ：\n"
    "こんにちは。\n"
    "<<BGMSE>>\n"
    "BGM:theme.ogg\n"
    "<<BRANCH>>\n"
    "■:BRANCHSTART\n"
    "VarName:a\n"
    "Term:EQU\n"
    "Kind:CONST\n"
    "Value:1\n"
    "<<BRANCH>>\n"
    "□:TRUE\n"
    "<<BRANCH>>\n"
    "◆:BRANCHEND\n"
    "<<BUTTON>>\n"
    "SequenceName:はい\n"
    "<<MOVE>>\n"
    "ToChapterName:タイトル\n"
    "ToSequenceName:タイトル画面\n"
    "ToScCounter:0\n"
    "Mode:JUMP\n";

const char kTitleScreen[] = "chapter/タイトル/タイトル画面.seq";

// The variable the title reads, set where nothing else looks.
const std::string kSetA = "<<VAR>>\nVarName:a\nOperation:EQU\nKind:CONST\nValue:1\n";

// A button definition of the ten records a button uses; its picture first.
std::string ButtonRecords(int count) {
    std::string records = "<<IMG>>\nImgNum:50\nImgName:window.png\n";
    for (int i = 1; i < count; ++i) records += "<<WAIT>>\nWaitTime:0\n";
    return records;
}
const std::string kButtonRecords = ButtonRecords(10);

std::string TitleScreen(const std::string& extra) { return SequenceText("s", {}, kTitleBody + extra); }

// A small game the player reads without fault: a title chapter with its
// screen, a button chapter with one button, and all five packs. The message
// window is 800×180: 31 characters a line, 5 lines.
void WriteCleanGame(const GameFolder& game) {
    game.WriteText("chapter/project.psf", ProjectText("Game", {"Game", "-タイトル", "-ボタン"}));
    // The title's branch reads the variable a. Without this setter the clean game would have a
    // finding of its own, and the expected counts would no longer hold. The suggestion "a" for a
    // misspelt variable rests on it too.
    game.WriteText("chapter/Game.seq", SequenceText("g", {}, kSetA));
    // A chapter's own sequence file carries the chapter's name, and its header lists the other
    // sequences in the folder. A file that exists but is left out of the list is reported when a
    // record refers to it.
    game.WriteText("chapter/タイトル/タイトル.seq", SequenceText("t", {"タイトル画面"}, ""));
    game.WriteText(kTitleScreen, TitleScreen(""));
    game.WriteText("chapter/ボタン/ボタン.seq", SequenceText("b", {"はい"}, ""));
    game.WriteText("chapter/ボタン/はい.seq", SequenceText("b", {}, kButtonRecords));
    // From the 800×180 in this header follow the 31 characters and 5 lines that the message cases
    // count on.
    game.Write("resource/img.mxf", PackBytes({{"window.png", PngHeader(800, 180)}}));
    game.Write("resource/cg.mxf", "");
    game.Write("resource/bg.mxf", "");
    game.Write("resource/bgm.mxf", PackBytes({{"theme.ogg", "OggS"}}));
    // Pack entries have their names in Shift-JIS, so the Japanese one is converted; ASCII names
    // are the same bytes either way. In the clean game chime.wav is in this pack alone, which lets
    // a case ask for it as music and get a finding.
    game.Write("resource/se.mxf", PackBytes({{Sjis("決定.wav"), "RIFF"}, {"chime.wav", "RIFF"}}));
}

class CheckToolTest : public ToolTest {
protected:
    ToolRun Check(const std::string& folder) { return Run(SORIVANE_CHECK_TOOL, Quote(folder)); }
};

TEST_F(CheckToolTest, CleanGameAndSampleGameReportNothing) {
    GameFolder game;
    WriteCleanGame(game);
    // The second folder is the sample game in the build tree. This test does not make it, so it
    // has to be there before the test runs.
    for (const std::string& folder : {game.Root(), std::string(SORIVANE_BINARY_DIR) + "/play"}) {
        const ToolRun run = Check(folder);
        EXPECT_EQ(run.exitCode, 0) << folder << "\n" << run.out << run.err;
        EXPECT_EQ(run.out, "no problems found\n") << folder;
    }
}

// The player starts with an empty second outline line, so the checker must
// not call it a mistake: both read the outline through the same code.
TEST_F(CheckToolTest, AnEmptySecondOutlineLineIsNoMistake) {
    GameFolder game;
    WriteCleanGame(game);
    game.Write("chapter/project.psf", Sjis("ProjectName:Game\r\n\nGame\r\n-タイトル\r\n-ボタン\r\n"));
    const ToolRun run = Check(game.Root());
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "no problems found\n");
}

// A branch opener on a save slot ("VarName:save1") asks whether the slot
// holds a game and compares nothing; any other opener needs its comparison.
TEST_F(CheckToolTest, OnlyASaveSlotTestOpensABranchWithoutAComparison) {
    const struct {
        const char* variable;
        const char* expected;
    } cases[] = {
        {"save1", "no problems found\n"},
        {"saved", "no problems found\n"},
        {"a", "chapter/タイトル/タイトル画面.seq:32: <<BRANCH>> needs the parameter \"Term\""},
        {"Save1", "chapter/タイトル/タイトル画面.seq:32: <<BRANCH>> needs the parameter \"Term\""},
    };
    for (const auto& c : cases) {
        GameFolder game;
        WriteCleanGame(game);
        game.WriteText(kTitleScreen, TitleScreen(std::string("<<BRANCH>>\n■:BRANCHSTART\nVarName:") + c.variable +
                                                 "\n<<BRANCH>>\n□:TRUE\n<<BRANCH>>\n◆:BRANCHEND\n"));
        const ToolRun run = Check(game.Root());
        EXPECT_NE(run.out.find(c.expected), std::string::npos) << c.variable << ":\n" << run.out;
    }
}

TEST_F(CheckToolTest, FolderWithoutOutlineIsNoGame) {
    GameFolder game;
    game.Write("resource/img.mxf", "");
    const ToolRun run = Check(game.Root());
    // Exit code 2 sets a folder that cannot be checked apart from a game with mistakes, which
    // gives 1. The message goes to the error stream, so the output stays empty.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("holds no game"), std::string::npos) << run.err;
}

// One row of the table below. Rows fill the fields by position, so a new field belongs at the end
// with a default; put in elsewhere it would shift the values of the rows already there. The
// converted text and the raw tail together make up the file.
struct BrokenGame {
    const char* problem;
    const char* file;      // written over the clean game's file (UTF-8 path)
    std::string text;      // UTF-8, LF; written as Shift-JIS with CR LF
    std::string rawTail;   // bytes appended as they are
    // Compared from the start of an output line. It may stop before the message does; a closing
    // line feed in it demands that nothing, such as a suggestion, follows.
    const char* expected;  // "file:line: start of the message"
    // The total the summary must give. Some mistakes bring others with them: the outline of binary
    // garbage leads to 3.
    int problems = 1;
    bool removeFile = false;  // take the file away instead of writing it
    // With nullptr there is no second file. It is written after the first and may replace one of
    // the clean game's packs or add a script. Its bytes get no conversion, so a row with Japanese
    // text converts it itself.
    const char* alsoFile = nullptr;  // a second file, written as these bytes
    std::string alsoBytes = {};
};

TEST_F(CheckToolTest, EachKindOfMistakeIsReportedWithItsFileAndLine) {
    const std::string longLine(40, 'a');
    // Line numbers can be worked out from 32, the first extra line. In the jump past the end, the
    // tag is 32, the chapter 33, the sequence 34 and the counter 35, where the finding stands; ten
    // records have the indexes 0 to 9, so 10 is the first wrong one. In the tall message, the
    // speaker is 33 and the text runs from 34 to 40; five lines fit, 34 to 38, so 39 is reported.
    // In the crossed blocks, the loop opener takes 32 to 37 and the branch closer follows at 38.
    const BrokenGame cases[] = {
        // Reading.
        {"outline label too short", "chapter/project.psf", "Game\n[Chapters]\nGame\n", "",
         "chapter/project.psf:1: the first line is shorter than its 12-byte label", 2},
        {"chapter folder missing", "chapter/project.psf",
         ProjectText("Game", {"Game", "-タイトル", "-ボタン", "-空き"}), "",
         "chapter/project.psf:6: the folder chapter/空き of chapter \"空き\" does not exist"},
        {"listed sequence file missing", "chapter/タイトル/タイトル.seq",
         SequenceText("t", {"タイトル画面", "無い画面"}, ""), "",
         "chapter/タイトル/タイトル.seq:5: sequence file chapter/タイトル/無い画面.seq cannot be read"},
        {"header without Scenario line", kTitleScreen, "a\nb\nc\n", "",
         "chapter/タイトル/タイトル画面.seq:4: no \"Scenario:\" line ends the header"},
        {"lines before the first tag", kTitleScreen, SequenceText("s", {}, "memo\nmore\n" + kTitleBody), "",
         "chapter/タイトル/タイトル画面.seq:5: text before the first record tag is ignored by the player (2 lines)"},
        {"unknown tag", kTitleScreen, TitleScreen("<<PICTURE>>\n"), "",
         "chapter/タイトル/タイトル画面.seq:32: \"<<PICTURE>>\" is not a record tag"},
        {"tag with a trailing blank", kTitleScreen, TitleScreen("<<WAIT>> \n"), "",
         "chapter/タイトル/タイトル画面.seq:32: a tag line must hold the tag alone"},
        {"outline of binary garbage", "chapter/project.psf", "", "\xFF\xFE\n\x01",
         "chapter/project.psf:1: the text is not valid Shift-JIS at byte 1 (0xFF)", 3},
        {"damaged pack", "resource/img.mxf", "", PackBytes({{"window.png", PngHeader(800, 180)}}) + "x.png",
         "resource/img.mxf:1: the pack is damaged after entry 1; the player reads no entry after it"},
        {"music pack missing", "resource/bgm.mxf", "", "",
         "chapter/タイトル/タイトル画面.seq:14: no bgm pack entry is named \"theme.ogg\" "
         "(resource/bgm.mxf is missing or holds no usable entry)", 1, true},
        // Parameters and numbers.
        {"unknown parameter", kTitleScreen, TitleScreen("<<WAIT>>\nWaitTme:10\n"), "",
         "chapter/タイトル/タイトル画面.seq:33: <<WAIT>> has no parameter \"WaitTme\"; did you mean \"WaitTime\"?"},
        {"stray line in a record", kTitleScreen, TitleScreen("<<WAIT>>\nWaitTime:3\nand then\n"), "",
         "chapter/タイトル/タイトル画面.seq:34: <<WAIT>> has no parameter \"and then\"\n"},
        {"required parameter missing", kTitleScreen, TitleScreen("<<IMPORT>>\nChapterName:タイトル\n"), "",
         "chapter/タイトル/タイトル画面.seq:32: <<IMPORT>> needs the parameter \"SequenceName\""},
        {"condition of a branch opener missing", kTitleScreen,
         TitleScreen("<<BRANCH>>\n■:BRANCHSTART\nVarName:a\nKind:CONST\nValue:1\n<<BRANCH>>\n◆:BRANCHEND\n"), "",
         "chapter/タイトル/タイトル画面.seq:32: <<BRANCH>> needs the parameter \"Term\""},
        {"condition of a loop on a save slot missing; a branch's slot test needs none", kTitleScreen,
         TitleScreen("<<BRANCH>>\n■:BRANCHSTART\nVarName:save1\n<<BRANCH>>\n◆:BRANCHEND\n"
                     "<<CONTROL>>\n■:CONTROL-WHILE\nVarName:save1\nKind:CONST\nValue:1\n<<CONTROL>>\n◆:CONTROLEND\n"),
         "", "chapter/タイトル/タイトル画面.seq:37: <<CONTROL>> needs the parameter \"Term\""},
        {"number that does not parse", kTitleScreen, TitleScreen("<<WAIT>>\nWaitTime:ten\n"), "",
         "chapter/タイトル/タイトル画面.seq:33: \"WaitTime\" value \"ten\" is neither a number nor \"INFINITY\""},
        {"number with text after it", kTitleScreen, TitleScreen("<<IMG>>\nImgNum:3\nX:12px\n"), "",
         "chapter/タイトル/タイトル画面.seq:34: \"X\" value \"12px\" has text after its number; the player reads 12"},
        {"constant operand that is no number", kTitleScreen,
         TitleScreen("<<VAR>>\nVarName:a\nOperation:ADD\nKind:CONST\nValue:x\n"), "",
         "chapter/タイトル/タイトル画面.seq:36: \"Value\" value \"x\" is not a number"},
        {"word the parameter does not know", kTitleScreen, TitleScreen("<<IMG>>\nImgNum:3\nSHOW:YES\n"), "",
         "chapter/タイトル/タイトル画面.seq:34: \"SHOW\" value \"YES\" is not \"SHOW\" or \"HIDE\""},
        // Pictures and sounds.
        {"picture no pack holds", kTitleScreen, TitleScreen("<<IMG>>\nImgNum:1\nImgName:windw.png\n"), "",
         "chapter/タイトル/タイトル画面.seq:34: no img pack entry is named \"windw.png\"; the closest is \"window.png\""},
        {"sound no pack holds", kTitleScreen, TitleScreen("<<BGMSE>>\nSE:決定.ogg\n"), "",
         "chapter/タイトル/タイトル画面.seq:33: no se pack entry is named \"決定.ogg\"; the closest is \"決定.wav\""},
        {"music looked up in its own pack", kTitleScreen, TitleScreen("<<BGMSE>>\nBGM:chime.wav\n"), "",
         "chapter/タイトル/タイトル画面.seq:33: no bgm pack entry is named \"chime.wav\""},
        // Targets.
        {"jump to a missing chapter", kTitleScreen,
         TitleScreen("<<MOVE>>\nToChapterName:無い\nToSequenceName:x\nToScCounter:0\n"), "",
         "chapter/タイトル/タイトル画面.seq:33: no chapter is named \"無い\""},
        {"jump to an index past the end", kTitleScreen,
         TitleScreen("<<MOVE>>\nToChapterName:ボタン\nToSequenceName:はい\nToScCounter:10\n"), "",
         "chapter/タイトル/タイトル画面.seq:35: sequence \"はい\" has 10 records; index 10 is none of them"},
        {"import of a missing sequence", kTitleScreen,
         TitleScreen("<<IMPORT>>\nChapterName:タイトル\nSequenceName:無い\n"), "",
         "chapter/タイトル/タイトル画面.seq:34: chapter \"タイトル\" has no sequence named \"無い\""},
        {"button with no definition", kTitleScreen, TitleScreen("<<BUTTON>>\nSequenceName:いいえ\n"), "",
         "chapter/タイトル/タイトル画面.seq:33: chapter \"ボタン\" has no button sequence named \"いいえ\""},
        {"load without a loading screen", kTitleScreen, TitleScreen("<<CLOAD>>\nTarget:slot1\n"), "",
         "chapter/タイトル/タイトル画面.seq:32: a load needs sequence \"ローディング画面\""},
        {"save to a slot outside the save folder", kTitleScreen, TitleScreen("<<SAVE>>\nTarget:../x\n"), "",
         "chapter/タイトル/タイトル画面.seq:33: slot name \"../x\" cannot be a save file's name"},
        // Blocks.
        {"branch never closed", kTitleScreen,
         TitleScreen("<<BRANCH>>\n■:BRANCHSTART\nVarName:a\nTerm:EQU\nKind:CONST\nValue:1\n"), "",
         "chapter/タイトル/タイトル画面.seq:32: this branch is not closed before the end of its sequence"},
        {"loop closer without a loop", kTitleScreen, TitleScreen("<<CONTROL>>\n◆:CONTROLEND\n"), "",
         "chapter/タイトル/タイトル画面.seq:32: CONTROLEND closes no open loop"},
        {"blocks that cross", kTitleScreen,
         TitleScreen("<<CONTROL>>\n■:CONTROL-WHILE\nVarName:a\nTerm:EQU\nKind:CONST\nValue:1\n"
                     "<<BRANCH>>\n◆:BRANCHEND\n"),
         "", "chapter/タイトル/タイトル画面.seq:38: BRANCHEND closes the loop opened at line 32"},
        {"case label outside a branch", kTitleScreen, TitleScreen("<<BRANCH>>\n□:TRUE\n"), "",
         "chapter/タイトル/タイトル画面.seq:32: a case label stands in no open branch"},
        // Text.
        {"bytes that are no Shift-JIS", kTitleScreen, TitleScreen("<<MES>>\n：\n"), "ab\xFF\r\n",
         "chapter/タイトル/タイトル画面.seq:34: the text is not valid Shift-JIS at byte 3 (0xFF)"},
        {"message line wider than the window", kTitleScreen, TitleScreen("<<MES>>\n：\n" + longLine + "\n"), "",
         "chapter/タイトル/タイトル画面.seq:34: the line holds 40 characters; the message window shows 31"},
        {"message taller than the window", kTitleScreen, TitleScreen("<<MES>>\n：\n1\n2\n3\n4\n5\n6\n7\n"), "",
         "chapter/タイトル/タイトル画面.seq:39: the message window shows 5 lines"},
        {"speaker line without its colon", kTitleScreen, TitleScreen("<<MES>>\nミナ\nやあ\n"), "",
         "chapter/タイトル/タイトル画面.seq:33: the speaker line does not end in \"：\""},
        {"speaker line with an ASCII colon", kTitleScreen, TitleScreen("<<MES>>\nミナ:\nやあ\n"), "",
         "chapter/タイトル/タイトル画面.seq:33: the speaker line ends in the ASCII colon \":\"; write the "
         "full-width colon \"：\" instead"},
        // Variables.
        {"variable read in a condition but never set", kTitleScreen,
         TitleScreen("<<BRANCH>>\n■:BRANCHSTART\nVarName:b\nTerm:EQU\nKind:CONST\nValue:1\n<<BRANCH>>\n◆:BRANCHEND\n"),
         "",
         "chapter/タイトル/タイトル画面.seq:34: variable \"b\" is read here but set nowhere in the game, so it is "
         "always 0; did you mean \"a\"?"},
        {"variable read as an operand but never set", kTitleScreen,
         TitleScreen("<<VAR>>\nVarName:a\nOperation:ADD\nKind:VAR\nValue:count\n"), "",
         "chapter/タイトル/タイトル画面.seq:36: variable \"count\" is read here but set nowhere in the game, so it is always 0\n"},
        {"global variable read but never set", kTitleScreen,
         TitleScreen("<<BRANCH>>\n■:BRANCHSTART\nGVarName:a\nTerm:EQU\nKind:CONST\nValue:1\n<<BRANCH>>\n◆:BRANCHEND\n"),
         "", "chapter/タイトル/タイトル画面.seq:34: global variable \"a\" is read here but set nowhere in the game"},
        // Buttons and places.
        {"button definition short of a record", "chapter/ボタン/はい.seq", SequenceText("b", {}, ButtonRecords(9)), "",
         "chapter/ボタン/はい.seq:22: the button definition \"はい\" has 9 records; a button uses exactly 10, one per "
         "role (0 base picture, 1 appear effect"},
        {"sequence file the header does not list", kTitleScreen,
         TitleScreen("<<IMPORT>>\nChapterName:タイトル\nSequenceName:隠し\n"), "",
         "chapter/タイトル/タイトル画面.seq:34: sequence file chapter/タイトル/隠し.seq exists, but the header of "
         "chapter \"タイトル\" does not list it",
         1, false, "chapter/タイトル/隠し.seq", Sjis(SequenceText("h", {}, "<<WAIT>>\n"))},
        {"misspelt chapter", kTitleScreen,
         TitleScreen("<<MOVE>>\nToChapterName:ボタソ\nToSequenceName:はい\nToScCounter:0\n"), "",
         "chapter/タイトル/タイトル画面.seq:33: no chapter is named \"ボタソ\"; did you mean \"ボタン\"?"},
        {"misspelt sequence", kTitleScreen, TitleScreen("<<IMPORT>>\nChapterName:タイトル\nSequenceName:タイトル画百\n"),
         "",
         "chapter/タイトル/タイトル画面.seq:34: chapter \"タイトル\" has no sequence named \"タイトル画百\"; did you "
         "mean \"タイトル画面\"?"},
        {"misspelt button", kTitleScreen, TitleScreen("<<BUTTON>>\nSequenceName:はいい\n"), "",
         "chapter/タイトル/タイトル画面.seq:33: chapter \"ボタン\" has no button sequence named \"はいい\"; did you "
         "mean \"はい\"?"},
        {"picture in the pack with an upper-case extension", kTitleScreen,
         TitleScreen("<<IMG>>\nImgNum:1\nImgName:logo.png\n"), "",
         "chapter/タイトル/タイトル画面.seq:34: the img pack holds \"logo.PNG\", but the player skips it: it reads "
         "only lower-case extensions; rename the file to \"logo.png\"",
         1, false, "resource/img.mxf", PackBytes({{"window.png", PngHeader(800, 180)}, {"logo.PNG", "x"}})},
    };
    // Each row starts from its own clean game, so no row sees what another changed and they can
    // stand in any order.
    for (const BrokenGame& c : cases) {
        GameFolder game;
        WriteCleanGame(game);
        std::string crlf;
        for (char ch : c.text) {
            if (ch == '\n') crlf.push_back('\r');
            crlf.push_back(ch);
        }
        if (c.removeFile) {
            // The name is joined as plain text, not through Utf8Path. That is enough for the one
            // row that removes a file, since its name is ASCII.
            std::filesystem::remove(std::filesystem::path(game.Root()) / c.file);
        } else {
            // The tail is added after the conversion because it holds bytes that are no text to
            // convert, such as 0xFF or a whole pack.
            game.Write(c.file, Sjis(crlf) + c.rawTail);
        }
        if (c.alsoFile != nullptr) game.Write(c.alsoFile, c.alsoBytes);
        const ToolRun run = Check(game.Root());
        EXPECT_EQ(run.exitCode, 1) << c.problem;
        // A line feed in front of both sides ties the match to the start of a line, the first line
        // included. Without it the text could match in the middle of a longer path.
        EXPECT_NE(("\n" + run.out).find(std::string("\n") + c.expected), std::string::npos)
            << c.problem << ": expected \"" << c.expected << "\" in\n" << run.out;
        const std::string summary = std::to_string(c.problems) + (c.problems == 1 ? " problem" : " problems") +
                                    " found\n";
        // The count catches what the search above cannot: one mistake reported twice, or a second
        // finding that follows from the first. The blocks that cross, for example, must give a
        // single finding and not a further one for the loop left open.
        EXPECT_TRUE(run.out.ends_with(summary)) << c.problem << ": expected " << summary << "in\n" << run.out;
    }
}

}  // namespace
}  // namespace sorivane::tools::testing
