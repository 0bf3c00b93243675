/*
 * Builds slot files byte by byte and checks what the summary reader takes from them. The layout is
 * a four-byte little-endian thumbnail length, the thumbnail, a zero byte and the text lines. Files
 * are written into a temporary game folder and read by slot name, with the summary preset so that
 * a field left alone differs from one set to empty. The thumbnail and the texts can fail
 * separately, but a file whose length field does not fit its bytes gives neither.
 */
#include "flow/slot_summary.h"

#include <gtest/gtest.h>

#include "media/image.h"
#include "support/game_folder.h"
#include "support/media_bytes.h"
#include "support/media_session.h"

namespace sorivane::flow {
namespace {

// The cast to unsigned makes the shifts work on the bit pattern, so negative lengths can be
// written too: -5 becomes FB FF FF FF.
std::string Le32(std::int32_t value) {
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF));
    return out;
}

// With the 13 bytes "not a picture" as thumbnail the file starts 0D 00 00 00, then come those 13
// bytes, one zero byte and the text.
std::string SlotFile(const std::string& thumbnail, const std::string& text) {
    return Le32(static_cast<std::int32_t>(thumbnail.size())) + thumbnail + std::string(1, '\0') + text;
}

class SlotSummaryTest : public testing::MediaSession {
protected:
    SaveSlotSummary Read(const std::string& slot) {
        SaveSlotSummary summary{"untouched", "untouched", -1};
        ReadSlotSummary(slot, summary);
        return summary;
    }
    testing::GameFolder game;
    const std::string thumbnail = testing::MakeBmp(95, 70, 0xFF336699);
};

TEST_F(SlotSummaryTest, TheDateTheLastMessageAndTheThumbnail) {
    game.Write("savedata/save1.dat",
               SlotFile(thumbnail, "SaveDate:2014/7/5 9:3:7\nLastMessage:Good morning.\nChapter:c1\n"));
    const SaveSlotSummary summary = Read("save1");
    EXPECT_EQ(summary.date, "2014/7/5 9:3:7");
    EXPECT_EQ(summary.lastMessage, "Good morning.");
    ASSERT_NE(summary.thumbnail, -1);
    int width = 0;
    int height = 0;
    ASSERT_EQ(media::GetImageSize(summary.thumbnail, &width, &height), 0);
    EXPECT_EQ(width, 95);
    EXPECT_EQ(height, 70);
    EXPECT_EQ(testing::PixelAt(summary.thumbnail, 50, 30), 0xFF336699u);
}

// Found by fuzzing: a thumbnail whose PNG chunk claims far more bytes than
// the file holds (13959200 in 1092) had the decoder checksum memory that is
// not there for seconds before it gave up.
TEST_F(SlotSummaryTest, AThumbnailWhoseChunkRunsPastItsBytesIsNoThumbnail) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // The length has to be given: the literal begins with a zero byte, and without the 25 the
    // string would be empty.
    png += std::string("\0\0\0\x0dIHDR\0\0\0\xc8\0\0\0\x2c\x08\x06\0\0\0\x20\x8d\xf7\x0a", 25);
    // The literal is split because c is a hex digit and would otherwise be read as part of the
    // \x20 escape.
    png += std::string("\0\xd5\0\x20" "cHRM", 8);
    // The pieces so far make 8 + 25 + 8 = 41 bytes, so 1051 bytes of filler follow.
    png.resize(1092, '\x7a');
    game.Write("savedata/fuzzed.dat", SlotFile(png, "SaveDate:2026/1/2 3:4:5\nLastMessage:Hello\n"));
    const SaveSlotSummary summary = Read("fuzzed");
    EXPECT_EQ(summary.thumbnail, -1);
    EXPECT_EQ(summary.date, "2026/1/2 3:4:5");
    EXPECT_EQ(summary.lastMessage, "Hello");
}

TEST_F(SlotSummaryTest, TextsAreTakenFromFixedPlacesAndKeepTheirCarriageReturns) {
    game.Write("savedata/a.dat", SlotFile(thumbnail, "SaveDate:1/2/3 4:5:6\r\nLastMessage:\r\n"));
    SaveSlotSummary summary = Read("a");
    EXPECT_EQ(summary.date, "1/2/3 4:5:6\r");
    EXPECT_EQ(summary.lastMessage, "\r");
    // Lines are not checked for their keys, and short ones give nothing.
    game.Write("savedata/b.dat", SlotFile(thumbnail, "XXXXXXXXXabc\nshort\n"));
    // The date starts after 9 characters, the length of "SaveDate:", so nine X leave abc. The
    // message starts after 12, and "short" has five.
    summary = Read("b");
    EXPECT_EQ(summary.date, "abc");
    EXPECT_EQ(summary.lastMessage, "");
}

TEST_F(SlotSummaryTest, DamagedFilesLeaveTheSummaryAlone) {
    // good.substr(4) is this file without its length field, so the cases can put a wrong length
    // before otherwise intact bytes.
    const std::string good = SlotFile(thumbnail, "SaveDate:x\nLastMessage:y\n");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"shorter than the length", "\x10\x00"},
        {"negative length", Le32(-5) + good.substr(4)},
        {"length past the end", Le32(static_cast<std::int32_t>(good.size())) + good.substr(4)},
        {"huge length", Le32(0x7FFFFFFF) + good.substr(4)},
        {"cut inside the thumbnail", good.substr(0, 100)},
    };
    for (const auto& c : cases) {
        game.Write("savedata/bad.dat", c.bytes);
        const SaveSlotSummary summary = Read("bad");
        EXPECT_EQ(summary.date, "untouched") << c.what;
        EXPECT_EQ(summary.lastMessage, "untouched") << c.what;
        EXPECT_EQ(summary.thumbnail, -1) << c.what;
    }
    const SaveSlotSummary missing = Read("missing");
    EXPECT_EQ(missing.date, "untouched");
}

TEST_F(SlotSummaryTest, AThumbnailThatDoesNotDecodeGivesTextsOnly) {
    game.Write("savedata/c.dat", SlotFile("not a picture", "SaveDate:d\nLastMessage:m\n"));
    SaveSlotSummary summary = Read("c");
    EXPECT_EQ(summary.date, "d");
    EXPECT_EQ(summary.thumbnail, -1);
    // The thumbnail alone, without the zero byte and the texts.
    game.Write("savedata/d.dat", Le32(static_cast<std::int32_t>(thumbnail.size())) + thumbnail);
    summary = Read("d");
    EXPECT_NE(summary.thumbnail, -1);
    // Empty, not "untouched": a file that ends after a whole thumbnail counts as readable and its
    // texts are cleared, unlike the damaged files above.
    EXPECT_EQ(summary.date, "");
}

}  // namespace
}  // namespace sorivane::flow
