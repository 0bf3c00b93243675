/*
 * Pins down the text form of a save and the slot file that wraps it. One handwritten text and one
 * record built in code describe the same save, and the tests go from one to the other through
 * WriteSaveText and ReadSaveText. Variants of that text show which deviations are tolerated, such
 * as reordered blocks, and which count as damage. The slot tests put a text behind a thumbnail
 * with EncodeSlotFile and take the two apart again with SplitSlotFile. It all works on strings in
 * memory, so no game or folder is set up.
 */
#include "flow/save_file.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/texts.h"

namespace sorivane::flow {
namespace {

// A save in sequence s1 of chapter c1 at event 12 with music m1, one picture
// on layer 10, a system button, a calling jump on the stack, one variable
// and the message window on layers 900 and 901.
constexpr char kExampleText[] =
    "SaveDate:2014/7/5 9:3:7\n"
    "LastMessage:Good morning.\n"
    "Chapter:c1\n"
    "Sequence:s1\n"
    "ScCounter:12\n"
    "BGM:m1.ogg\n"
    "<<IMG>>\n"
    "ImgName:room.png\n"
    "ImgNum:10\n"
    "X:0\n"
    "Y:0\n"
    "DX:800\n"
    "DY:600\n"
    "Alpha:255\n"
    "<<EVENT>>\n"
    "c1\n"
    "s1\n"
    "3\n"
    "<<STACK>>\n"
    "c0\n"
    "s0\n"
    "7\n"
    "\n"
    "<<VAR>>\n"
    "flag\n"
    "1\n"
    "<<NAMELAYER>>\n"
    "900\n"
    "<<MESSAGELAYER>>\n"
    "901\n";

// Must agree with kExampleText value for value: a change to one needs the same change in the
// other, or the byte comparison fails.
SaveRecord ExampleRecord() {
    SaveRecord record;
    record.date = "2014/7/5 9:3:7";
    record.lastMessage = "Good morning.";
    record.chapter = "c1";
    record.sequence = "s1";
    record.ScCounter = 12;
    record.bgmName = "m1.ogg";
    engine::Layer layer;
    layer.key = 10;
    layer.x = 0;
    layer.y = 0;
    layer.width = 800;
    layer.height = 600;
    layer.alpha = 255;
    record.layers = {layer};
    record.imageNames = {"room.png"};
    record.residentButtons = {{"c1", "s1", 3}};
    // The empty fourth value is written as the blank line after the 7 in the text, so a stack
    // entry takes four lines even without a result.
    record.stack = {{"c0", "s0", 7, ""}};
    record.variables = {{"flag", "1"}};
    record.nameLayerKey = 900;
    record.messageLayerKey = 901;
    return record;
}

// The layers are compared by hand because a read layer's image and screen are held against -1, not
// against the wanted record.
void ExpectSameRecord(const SaveRecord& got, const SaveRecord& want) {
    EXPECT_EQ(got.date, want.date);
    EXPECT_EQ(got.lastMessage, want.lastMessage);
    EXPECT_EQ(got.chapter, want.chapter);
    EXPECT_EQ(got.sequence, want.sequence);
    EXPECT_EQ(got.ScCounter, want.ScCounter);
    EXPECT_EQ(got.bgmName, want.bgmName);
    // The loop indexes both lists by the size of the first, so a difference in size has to end the
    // helper here. ASSERT_EQ returns from this function alone; the calling test runs on.
    ASSERT_EQ(got.layers.size(), want.layers.size());
    for (std::size_t i = 0; i < got.layers.size(); ++i) {
        const engine::Layer& a = got.layers[i];
        const engine::Layer& b = want.layers[i];
        EXPECT_EQ(a.key, b.key);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.alpha, b.alpha);
        EXPECT_EQ(a.image, -1);  // a read layer has no picture yet
        EXPECT_EQ(a.screen, -1);
    }
    EXPECT_EQ(got.imageNames, want.imageNames);
    EXPECT_EQ(got.residentButtons, want.residentButtons);
    EXPECT_EQ(got.stack, want.stack);
    EXPECT_EQ(got.variables, want.variables);
    EXPECT_EQ(got.nameLayerKey, want.nameLayerKey);
    EXPECT_EQ(got.messageLayerKey, want.messageLayerKey);
}

// Comparing with a fixed text catches a mistake that writer and reader share, which a mere round
// trip would let through.
TEST(SaveTextTest, TheExampleIsReadAndWrittenByteForByte) {
    EXPECT_EQ(WriteSaveText(ExampleRecord()), kExampleText);
    SaveRecord read;
    ASSERT_EQ(ReadSaveText(kExampleText, read), SaveTextStatus::kComplete);
    ExpectSameRecord(read, ExampleRecord());
    EXPECT_EQ(WriteSaveText(read), kExampleText);
}

// Empty lists leave no block behind, while the two window layers are written even at -1. Reading
// gives back -1 as a set value, which differs from the unset optional left when the block is
// absent.
TEST(SaveTextTest, AnEmptyGameWritesOnlyTheHeaderAndTheWindowLayers) {
    SaveRecord record;
    record.date = "2000/1/1 0:0:0";
    record.chapter = "c";
    record.sequence = "s";
    record.nameLayerKey = -1;
    record.messageLayerKey = -1;
    const std::string text = WriteSaveText(record);
    EXPECT_EQ(text,
              "SaveDate:2000/1/1 0:0:0\nLastMessage:\nChapter:c\nSequence:s\nScCounter:0\nBGM:\n"
              "<<NAMELAYER>>\n-1\n<<MESSAGELAYER>>\n-1\n");
    SaveRecord read;
    ASSERT_EQ(ReadSaveText(text, read), SaveTextStatus::kComplete);
    ExpectSameRecord(read, record);
}

// std::tm counts years from 1900 and months from 0, so tm_mon 6 is printed as 7 and 11 as 12.
TEST(SaveTextTest, TheDateHasNoLeadingZeros) {
    std::tm time{};
    time.tm_year = 2014 - 1900;
    time.tm_mon = 6;
    time.tm_mday = 5;
    time.tm_hour = 9;
    time.tm_min = 3;
    time.tm_sec = 7;
    EXPECT_EQ(FormatSaveDate(time), "2014/7/5 9:3:7");
    time.tm_mon = 11;
    time.tm_mday = 31;
    time.tm_hour = 23;
    time.tm_min = 59;
    time.tm_sec = 0;
    EXPECT_EQ(FormatSaveDate(time), "2014/12/31 23:59:0");
}

// The reader goes by line position, so a break kept in the chapter "c\n1" would push a line "1"
// into the sequence's place. The writer drops both break characters, giving "c1", in variable
// names as well as values.
TEST(SaveTextTest, LineBreaksInsideTextsCannotSplitTheirLines) {
    SaveRecord record = ExampleRecord();
    record.lastMessage = "two\r\nlines";
    record.chapter = "c\n1";
    record.imageNames = {"room\n.png"};
    record.variables = {{"fl\nag", "1\r"}};
    SaveRecord read;
    ASSERT_EQ(ReadSaveText(WriteSaveText(record), read), SaveTextStatus::kComplete);
    EXPECT_EQ(read.lastMessage, "twolines");
    EXPECT_EQ(read.chapter, "c1");
    EXPECT_EQ(read.imageNames, std::vector<std::string>{"room.png"});
    EXPECT_EQ(read.variables, (std::map<std::string, std::string>{{"flag", "1"}}));
}

TEST(SaveTextTest, CarriageReturnsBlocksInAnyOrderAndUncheckedKeysReadTheSame) {
    std::string crlf;
    for (const char c : std::string(kExampleText)) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    // The blocks after the six header lines come in another order, with the message layer first
    // and the picture last.
    const std::string reordered =
        "SaveDate:2014/7/5 9:3:7\nLastMessage:Good morning.\nChapter:c1\nSequence:s1\nScCounter:12\n"
        "BGM:m1.ogg\n<<MESSAGELAYER>>\n901\n<<VAR>>\nflag\n1\n<<STACK>>\nc0\ns0\n7\n\n<<NAMELAYER>>\n900\n"
        "<<EVENT>>\nc1\ns1\n3\n<<IMG>>\nImgName:room.png\nImgNum:10\nX:0\nY:0\nDX:800\nDY:600\nAlpha:255\n";
    // Values are taken after their key's length, whatever the key says.
    const std::string otherKeys =
        "SaveDate:2014/7/5 9:3:7\nLastMessage:Good morning.\nXXXXXXXXc1\nYYYYYYYYYs1\nZZZZZZZZZZ12\n"
        "QQQQm1.ogg\n<<IMG>>\nNNNNNNNNroom.png\nKKKKKKK10\nAB0\nCD0\nEFG800\nHIJ600\nLMNOPQ255\n"
        "<<EVENT>>\nc1\ns1\n3\n<<STACK>>\nc0\ns0\n7\n\n<<VAR>>\nflag\n1\n<<NAMELAYER>>\n900\n<<MESSAGELAYER>>\n901";
    for (const std::string& text : {crlf, reordered, otherKeys}) {
        SaveRecord read;
        ASSERT_EQ(ReadSaveText(text, read), SaveTextStatus::kComplete) << text;
        SaveRecord want = ExampleRecord();
        // With CRLF input the date and the last message keep their trailing carriage return, while
        // the other values lose it; the stack's blank line, then a lone carriage return, still
        // reads as empty.
        if (text == crlf) {  // the screens' texts stay as they stand
            want.date += '\r';
            want.lastMessage += '\r';
        }
        ExpectSameRecord(read, want);
    }
}

TEST(SaveTextTest, AnUnknownLineEndsTheReadingAndKeepsWhatCameBefore) {
    // The marker replaced is nine characters long. The well-formed variable and window layer
    // blocks behind it go unread too, yet the status stays complete.
    const std::string text = std::string(kExampleText).replace(std::string(kExampleText).find("<<STACK>>"), 9,
                                                                "<<JUNK>>");
    SaveRecord read;
    ASSERT_EQ(ReadSaveText(text, read), SaveTextStatus::kComplete);
    EXPECT_EQ(read.layers.size(), 1u);
    EXPECT_EQ(read.residentButtons.size(), 1u);
    EXPECT_TRUE(read.stack.empty());
    EXPECT_TRUE(read.variables.empty());
    EXPECT_FALSE(read.nameLayerKey.has_value());
    EXPECT_FALSE(read.messageLayerKey.has_value());
}

TEST(SaveTextTest, DamagedTextsAreNotComplete) {
    // An intact header, so that in the cases built on it the damage lies in the block that
    // follows.
    const std::string header =
        "SaveDate:2014/7/5 9:3:7\nLastMessage:hi\nChapter:c1\nSequence:s1\nScCounter:12\nBGM:\n";
    // Since key names go unchecked, a header line is faulted for its length: "SaveDate" has 8
    // characters where the key with its colon takes 9. The cut stack block ends after its third
    // line; the fourth may be empty but has to be there.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"header cut after the chapter", "SaveDate:x\nLastMessage:\nChapter:c1\n"},
        {"date line shorter than its key", "SaveDate\nLastMessage:\nChapter:c\nSequence:s\nScCounter:0\nBGM:\n"},
        {"message line shorter than its key", "SaveDate:\nLast\nChapter:c\nSequence:s\nScCounter:0\nBGM:\n"},
        {"chapter line shorter than its key", "SaveDate:\nLastMessage:\nChap\nSequence:s\nScCounter:0\nBGM:\n"},
        {"sequence line shorter than its key", "SaveDate:\nLastMessage:\nChapter:c\nSeq\nScCounter:0\nBGM:\n"},
        {"counter line shorter than its key", "SaveDate:\nLastMessage:\nChapter:c\nSequence:s\n1\nBGM:\n"},
        {"music line shorter than its key", "SaveDate:\nLastMessage:\nChapter:c\nSequence:s\nScCounter:0\nBG\n"},
        {"image name shorter than its key", header + "<<IMG>>\nImg\nImgNum:1\nX:0\nY:0\nDX:1\nDY:1\nAlpha:1\n"},
        {"layer alpha shorter than its key", header + "<<IMG>>\nImgName:a\nImgNum:1\nX:0\nY:0\nDX:1\nDY:1\nAl\n"},
        {"image block cut off", header + "<<IMG>>\nImgName:a\nImgNum:1\nX:0\n"},
        {"button block cut off", header + "<<EVENT>>\nc1\ns1\n"},
        {"stack block cut off", header + "<<STACK>>\nc0\ns0\n7"},
        {"variable without value", header + "<<VAR>>\nflag"},
        {"name layer without key", header + "<<NAMELAYER>>\n"},
        {"message layer without key", header + "<<NAMELAYER>>\n1\n<<MESSAGELAYER>>"},
    };
    for (const auto& c : cases) {
        SaveRecord read;
        EXPECT_EQ(ReadSaveText(c.text, read), SaveTextStatus::kDamaged) << c.what;
    }
}

TEST(SlotFileTest, TheThumbnailAndTheTextAreSplitAgain) {
    const std::string file = EncodeSlotFile("BMbytes", kExampleText);
    // The length comes first as four bytes, lowest first: 7 for "BMbytes", which then fills bytes
    // 4 to 10. The zero byte is at 11 and the text starts at 12. The explicit count of 4 keeps the
    // literal from ending at its first zero.
    EXPECT_EQ(file.substr(0, 4), std::string("\x07\x00\x00\x00", 4));
    EXPECT_EQ(file[11], '\0');
    std::string_view thumbnail;
    std::string_view text;
    ASSERT_TRUE(SplitSlotFile(file, &thumbnail, &text));
    EXPECT_EQ(thumbnail, "BMbytes");
    EXPECT_EQ(text, kExampleText);
}

TEST(SlotFileTest, LengthsOutsideTheFileAndAMissingZeroByteAreDamage) {
    // This file has 4 + 7 + 1 + 11 = 23 bytes, so a length of 255 runs past its end, and four FF
    // bytes read as a signed number give -1. The last case changes byte 11 alone and leaves the
    // length valid.
    const std::string good = EncodeSlotFile("BMbytes", "SaveDate:x\n");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"shorter than the length", std::string("\x07\x00", 2)},
        {"negative length", std::string("\xFF\xFF\xFF\xFF", 4) + good.substr(4)},
        {"length past the end", std::string("\xFF\x00\x00\x00", 4) + good.substr(4)},
        {"no zero byte after the thumbnail", good.substr(0, 11) + "X" + good.substr(12)},
    };
    for (const auto& c : cases) {
        std::string_view thumbnail;
        std::string_view text;
        EXPECT_FALSE(SplitSlotFile(c.bytes, &thumbnail, &text)) << c.what;
    }
}

}  // namespace
}  // namespace sorivane::flow
