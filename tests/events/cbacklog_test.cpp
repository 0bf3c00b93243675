#include "events/cbacklog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/mouse.h"
#include "events/backlog_view.h"
#include "engine/layers.h"
#include "flow/flow_game.h"
#include "media/image.h"
#include "media/screen.h"
#include "media/text.h"
#include "support/media_bytes.h"

namespace sorivane::events {
namespace {

using testing::Sjis;

TEST(BacklogDisplayLinesTest, EveryLfEndedPartThenASeparator) {
    struct Case {
        const char* name;
        std::vector<std::string> entries;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"message", {"ミナ：\nこんにちは\nまたね\n"}, {"ミナ：", "こんにちは", "またね", ""}},
        {"no speaker", {"：\nhello\n"}, {"hello", ""}},
        {"tail without LF", {"a\nb"}, {"a", ""}},
        {"no LF at all", {"only"}, {""}},
        {"choice", {"左へ行く\n", "右へ行く\n"}, {"左へ行く", "", "右へ行く", ""}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        std::deque<std::string> backlog;
        for (const std::string& entry : c.entries) backlog.push_back(Sjis(entry));
        std::vector<std::string> want;
        for (const std::string& line : c.lines) want.push_back(Sjis(line));
        EXPECT_EQ(BacklogDisplayLines(backlog), want) << c.name;
    }
}

// A layer 340 high with the default size 24: pitch 34, ten lines a page;
// 25 lines scroll between 10 and 25.
TEST(BacklogGeometryTest, ScrollingStaysBetweenAPageAndTheNewestLine) {
    const BacklogPage page = BacklogPageFor(340, 24);
    EXPECT_EQ(page.pitch, 34);
    EXPECT_EQ(page.page, 10);
    struct Case {
        int bottom, wheel, want;
    };
    const Case cases[] = {{25, -3, 22}, {25, 1, 25}, {12, -5, 10}, {10, 0, 10}, {11, 100, 25}, {25, -1000, 10},
                          {25, -2147483647, 10}, {25, 2147483647, 25}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScrolledBottom(c.bottom, c.wheel, page.page, 25), c.want) << c.bottom << " " << c.wheel;
    }
}

TEST(BacklogGeometryTest, TheMarkerStandsAFontHeigherAtTheNewestEnd) {
    // Along the layer by how far the view is scrolled...
    EXPECT_EQ(MarkerTop(10, 10, 25, 340, 24), 12);
    EXPECT_EQ(MarkerTop(24, 10, 25, 340, 24), 14 * 316 / 15 + 12);
    // ...but at the newest end one font height above where that formula
    // would put it (316 + 12).
    EXPECT_EQ(MarkerTop(25, 10, 25, 340, 24), 316 + 12 - 24);
    // A history shorter than a page, or none, is at its newest end.
    EXPECT_EQ(MarkerTop(10, 10, 3, 340, 24), 304);
    EXPECT_EQ(MarkerTop(10, 10, 0, 340, 24), 304);
}

// The screen drawn into a real picture layer of the played sequence.
class CBacklogTest : public testing::FlowGame {
protected:
    void SetUp() override {
        FlowGame::SetUp();
        mouse = engine::Mouse::Create();
        media::SetDefaultFontSize(24);
        engine::State().game->img["panel.png"] = testing::MakePicture(400, 340, 0xFF000000);
        scene = &AddSequence("c", "s");
        Place(*scene, "<<IMG>>\nImgNum:900\nImgName:panel.png\nX:0\nY:0\nSHOW:SHOW");
    }

    // 25 display lines: twelve one-line entries and one without an LF.
    void FillHistory() {
        engine::Game& game = *engine::State().game;
        for (int i = 0; i < 12; ++i) game.AddBacklog("line " + std::to_string(i) + "\n");
        game.AddBacklog("unshown");
    }

    CBacklog& Open(const std::string& layer = "Layer:900") {
        backlog = &static_cast<CBacklog&>(Place(*scene, "<<CBACKLOG>>\n" + layer));
        Script(*scene, "after").finalCode = engine::kStay;
        Play("c", "s");
        Frames(2);  // the picture, then the screen's first frame
        return *backlog;
    }

    // Whether anything but the black panel shows in the rows [top, bottom)
    // of the layer's right strip, where the marker stands.
    bool MarkerIn(int top, int bottom) {
        const int screen = scene->layers.at(900).screen;
        const std::vector<std::uint32_t> pixels = media::ReadPixels(screen, 360, top, 40, bottom - top);
        for (std::uint32_t pixel : pixels) {
            if ((pixel & 0x00FFFFFF) != 0) return true;
        }
        return false;
    }

    engine::Mouse* mouse = nullptr;
    engine::Sequence* scene = nullptr;
    CBacklog* backlog = nullptr;
};

TEST_F(CBacklogTest, OpensAtTheNewestLinesAndTheWheelScrolls) {
    FillHistory();
    CBacklog& screen = Open();
    EXPECT_EQ(screen.Total(), 25);
    EXPECT_EQ(screen.Bottom(), 25);
    EXPECT_TRUE(MarkerIn(304, 328));
    EXPECT_FALSE(MarkerIn(0, 290));

    mouse->wheel = -100;
    Frames(1);
    EXPECT_EQ(mouse->wheel, 0);  // consumed
    EXPECT_EQ(screen.Bottom(), 10);
    EXPECT_TRUE(MarkerIn(12, 36));
    EXPECT_FALSE(MarkerIn(50, 340));
    mouse->wheel = 4;
    Frames(1);
    EXPECT_EQ(screen.Bottom(), 14);
    EXPECT_EQ(scene->ScCounter, 1);  // still open
}

TEST_F(CBacklogTest, AnEmptyHistoryShowsOnlyTheMarker) {
    CBacklog& screen = Open();
    EXPECT_EQ(screen.Total(), 0);
    EXPECT_EQ(screen.Bottom(), 10);  // raised to a page
    EXPECT_TRUE(MarkerIn(304, 328));
}

TEST_F(CBacklogTest, ALeftOrRightPressClosesIt) {
    for (int button = 0; button < 2; ++button) {
        SCOPED_TRACE(button);
        Open();
        (button == 0 ? mouse->leftCount : mouse->rightCount) = 1;
        Frames(1);
        mouse->leftCount = mouse->rightCount = 0;
        EXPECT_EQ(scene->ScCounter, 2);
        scene->ScCounter = 0;
        scene->Events().resize(1);
    }
}

// A layer whose height is not a whole number of lines shows the top of
// the line below the page, clipped by the layer.
TEST_F(CBacklogTest, ALinePartlyInsideTheLayerIsDrawnAndClipped) {
    engine::State().game->img["tall.png"] = testing::MakePicture(400, 360, 0xFF000000);
    Place(*scene, "<<IMG>>\nImgNum:901\nImgName:tall.png\nX:0\nY:0\nSHOW:SHOW");
    FillHistory();
    Frames(1);
    CBacklog& screen = Open("Layer:901");
    mouse->wheel = -100;
    Frames(1);
    ASSERT_EQ(screen.Bottom(), 10);  // ten whole lines (0..9); line 10 starts at y 350
    const std::vector<std::uint32_t> below =
        media::ReadPixels(scene->layers.at(901).screen, 20, 350, 150, 10);
    int lit = 0;
    for (std::uint32_t pixel : below) lit += (pixel & 0x00FFFFFF) != 0;
    EXPECT_GT(lit, 0);
}

// A layer that exists but has nothing to draw into yet (cleared, or its
// panel put by a later event) keeps the screen open; it draws once the
// panel is back.
TEST_F(CBacklogTest, AClearedLayerKeepsItOpenUntilItsPanelIsBack) {
    FillHistory();
    Open();
    const engine::Layer panel = scene->layers.at(900);
    engine::ClearLayers(scene->layers);
    Frames(3);
    EXPECT_EQ(scene->ScCounter, 1);
    scene->layers[900] = panel;
    media::SetRenderTarget(panel.screen);
    media::ClearScreen();
    media::SetRenderTarget(media::kBackBuffer);
    EXPECT_FALSE(MarkerIn(0, 340));
    Frames(1);
    EXPECT_TRUE(MarkerIn(304, 328));
    EXPECT_EQ(scene->ScCounter, 1);
}

TEST_F(CBacklogTest, WithoutALayerToDrawIntoItFinishesAtOnce) {
    for (const char* layer : {"", "Layer:901", "Layer:x"}) {
        SCOPED_TRACE(layer);
        Open(layer);
        EXPECT_EQ(scene->ScCounter, 2);
        scene->ScCounter = 0;
        scene->Events().resize(1);
    }
}

}  // namespace
}  // namespace sorivane::events
