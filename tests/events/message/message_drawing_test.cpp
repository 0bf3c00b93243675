/*
 * Runs messages through the shared fixture and checks where the speaker and each body character
 * land, on the window or on the name plate. Most tests swap in a recording painter and compare its
 * calls, so positions are exact and no font matters. The others leave the painter alone and read
 * pixels back from the surfaces. Window and plate records are shared engine state, so a test
 * assigns them, and changes them, before it runs a frame.
 */
#include "events/message/message_drawing.h"

#include <gtest/gtest.h>

#include "engine/settings.h"
#include "events/message/message_fixture.h"
#include "support/media_bytes.h"

namespace sorivane::events {
namespace {

using testing::Scene;
using testing::Sjis;

using Call = RecordingPainter::Call;


class MessageDrawingTest : public MessageFixture {
protected:
    // Shows the whole text in one frame and returns what was drawn.
    std::vector<Call> DrawnText(const std::string& source) {
        // The painter has to be in place before the frame runs, since calls are recorded only
        // while it draws.
        message->SetTextPainter(&painter);
        // A wait of 0 reveals the whole text in the first frame, so one frame yields every call.
        engine::CurrentSettings().MesWait = 0;
        AddMessage(scene, source);
        Frame(scene);
        return painter.calls;
    }
    int WindowScreen() const { return engine::MessageWindow().MessageLayerRecord.screen; }
    int PlateScreen() const { return engine::MessageWindow().NameLayerRecord.screen; }

    RecordingPainter painter;
    Scene scene{0};
};

TEST_F(MessageDrawingTest, EveryCharacterTakesOneCellOfTheGrid) {
    AssignWindow();
    const std::vector<Call> calls = DrawnText(Sjis("ミナ：\nab\ncde\n"));
    const int w = WindowScreen();
    // The speaker is one call with the whole name, centred on the plate; body text is one call per
    // character. Columns step by 24 from x 40 and rows by 29. The LF after the speaker's colon
    // counts as a line break, so "ab" sits on row 1 at y 29 and "cde" on row 2 at y 58.
    const std::vector<Call> expected = {
        {PlateScreen(), 74, 9, Sjis("ミナ")},  // (200 - 52) / 2, (44 - 26) / 2
        {w, 40, 29, "a"}, {w, 64, 29, "b"}, {w, 40, 58, "c"}, {w, 64, 58, "d"}, {w, 88, 58, "e"},
    };
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(media::CurrentRenderTarget(), media::kBackBuffer);
}

TEST_F(MessageDrawingTest, FullWidthAndOddBytesEachTakeOneCell) {
    AssignWindow();
    // あ, い (two bytes each); 0x82 0x20 is no character: two cells; a lead
    // byte at the very end stands alone.
    const std::vector<Call> calls = DrawnText(Sjis("：\nあい\n") + "\x82\x20x\x82");
    const int w = WindowScreen();
    const std::vector<Call> expected = {
        {w, 40, 29, Sjis("あ")}, {w, 64, 29, Sjis("い")},
        {w, 40, 58, "\x82"}, {w, 64, 58, " "}, {w, 88, 58, "x"}, {w, 112, 58, "\x82"},
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(MessageDrawingTest, WithoutAPlateTheSpeakerTakesTheWindowsFirstLine) {
    AssignWindow(false);
    const std::vector<Call> calls = DrawnText(Sjis("ミナ：\nab\n"));
    const int w = WindowScreen();
    // The speaker occupies row 0 of the window, which pushes the body down one row: "a" is at y 58
    // here, against 29 when there is a plate.
    const std::vector<Call> expected = {{w, 40, 0, Sjis("ミナ")}, {w, 40, 58, "a"}, {w, 64, 58, "b"}};
    EXPECT_EQ(calls, expected);
}

TEST_F(MessageDrawingTest, ThePlateIsHiddenForNoSpeakerAndShownAgainForOne) {
    AssignWindow();
    // Starting from a hidden plate makes the 255 expected below prove that the first message
    // showed it again.
    engine::MessageWindow().NameLayerRecord.alpha = 0;
    AddMessage(scene, Sjis("ミナ：\nx\n"));
    AddMessage(scene, Sjis("：\ny\n"));
    message->SetTextPainter(&painter);
    engine::CurrentSettings().MesWait = 0;

    Frame(scene);
    ASSERT_EQ(scene.sequence->layers.count(901), 1u);
    EXPECT_EQ(scene.sequence->layers.at(901).alpha, 255);
    EXPECT_EQ(scene.sequence->layers.at(901).screen, PlateScreen());
    EXPECT_EQ(scene.sequence->layers.at(900).alpha, 255);
    EXPECT_EQ(scene.sequence->layers.at(900).y, 420);

    Frame(scene, true);  // on to the message without a speaker
    Frame(scene);
    EXPECT_EQ(scene.sequence->layers.at(901).alpha, 0);
    EXPECT_EQ(engine::MessageWindow().NameLayerRecord.alpha, 0);
    for (const Call& call : painter.calls) {
        if (call.text == "y") {
            // With a plate assigned, a message without a speaker keeps its text on the same row as
            // one with a speaker.
            EXPECT_EQ(call.y, 29);
        }
    }
}

// What the player sees: the glyphs land in their cells of the window's
// render target and nowhere else.
TEST_F(MessageDrawingTest, TheGlyphsLightTheirCellsOfTheWindow) {
    AssignWindow();
    engine::CurrentSettings().MesWait = 0;
    AddMessage(scene, Sjis("ミナ：\nab\ncde\n"));
    Frame(scene);

    const std::vector<std::uint32_t> pixels = media::ReadPixels(WindowScreen(), 0, 0, 800, 180);
    ASSERT_EQ(pixels.size(), 800u * 180u);
    struct Cell {
        int x, y;
    };
    const Cell cells[] = {{40, 29}, {64, 29}, {40, 58}, {64, 58}, {88, 58}};
    int litPerCell[5] = {};
    int litOutside = 0;
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 800; ++x) {
            // The top byte is alpha; a pixel still fully transparent was not drawn on.
            if ((pixels[static_cast<std::size_t>(y) * 800 + x] >> 24) == 0) continue;
            int* count = &litOutside;
            for (int i = 0; i < 5; ++i) {
                // Bounds are half-open, so neighbouring cells share no pixel: x 63 belongs to the
                // first cell and x 64 to the second.
                if (x >= cells[i].x && x < cells[i].x + 24 && y >= cells[i].y && y < cells[i].y + 29) {
                    count = &litPerCell[i];
                }
            }
            ++*count;
        }
    }
    for (int i = 0; i < 5; ++i) EXPECT_GT(litPerCell[i], 10) << "cell " << i;
    EXPECT_EQ(litOutside, 0);
    // The speaker is on the plate, not in the window.
    int plateLit = 0;
    for (const std::uint32_t p : media::ReadPixels(PlateScreen(), 0, 0, 200, 44)) plateLit += (p >> 24) != 0;
    EXPECT_GT(plateLit, 20);
}

TEST_F(MessageDrawingTest, EachFrameStartsFromTheWindowsBasePicture) {
    AssignWindow();
    const int red = testing::MakePicture(800, 180, 0xFFFF0000);
    engine::MessageWindow().MessageLayerRecord.image = red;
    AddMessage(scene, "\x81\x46\nab\n");
    Frame(scene);
    // The point (700, 150) is far from the text, whose two cells end at x 88 and y 58, so only the
    // base picture can colour it.
    EXPECT_EQ(testing::PixelAt(WindowScreen(), 700, 150), 0xFFFF0000u);
    // Something drawn into the window between frames is gone after the next.
    media::SetRenderTarget(WindowScreen());
    media::ClearScreen();
    media::SetRenderTarget(media::kBackBuffer);
    Frame(scene);
    EXPECT_EQ(testing::PixelAt(WindowScreen(), 700, 150), 0xFFFF0000u);
}

TEST_F(MessageDrawingTest, ASurfaceThatIsNoRenderTargetLeavesTheScreenAlone) {
    AssignWindow();
    // Neither number is a surface that can be drawn into. Drawing that went on regardless would
    // land on the back buffer, which is why that is painted green first.
    engine::MessageWindow().MessageLayerRecord.screen = 99999;
    engine::MessageWindow().NameLayerRecord.screen = 99998;
    const int green = testing::MakePicture(800, 600, 0xFF00FF00);
    media::SetRenderTarget(media::kBackBuffer);
    media::DrawImage(0, 0, green, 0);
    message->SetTextPainter(&painter);
    const TextGrid grid{40, 0, 24};
    engine::LayerTable layers;
    // Splitting fills the speaker, body and length that the next call reads.
    message->SplitSpeaker(Sjis("ミナ：\nab\n"));
    DrawMessageWindow(message->speaker, message->body, message->bodyLength, grid, layers, painter);
    EXPECT_TRUE(painter.calls.empty());
    EXPECT_EQ(testing::PixelAt(media::kBackBuffer, 400, 300), 0xFF00FF00u);
    EXPECT_EQ(media::CurrentRenderTarget(), media::kBackBuffer);
}

}  // namespace
}  // namespace sorivane::events
