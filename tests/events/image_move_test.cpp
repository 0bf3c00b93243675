/*
 * Checks how a move event carries layers to a new position and opacity over a number of frames,
 * and what it draws into them on the way. Most tests put a layer straight into the sequence, build
 * a move from record text and step it: the first call captures the start, the next ones put
 * interpolated values, and the last reports the end. Drawn text is compared with the same text
 * drawn alone on a reference surface. The sequence's layer map is the shared state, so putting a
 * layer under a used key replaces the earlier record. The last tests wipe a surface or hide a
 * layer and then rebuild from a finished move.
 */
#include "events/image_move.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/engine_state.h"
#include "engine/layers.h"
#include "engine/message_window.h"
#include "engine/settings.h"
#include "engine/texts.h"
#include "events/image.h"
#include "events/layer_fonts.h"
#include "events/move_steps.h"
#include "events/picture_scene.h"
#include "events/text_fit.h"
#include "media/image.h"
#include "media/screen.h"
#include "media/text.h"
#include "support/game_folder.h"
#include "support/scripted_event.h"

namespace sorivane::events {
namespace {

using testing::PixelAt;

using testing::kBlue;
using testing::kClear;
using testing::kRed;

// The current render target is global to the media layer. Each helper that draws into a surface
// therefore sets the back buffer again before it returns, or later drawing would land in that
// surface.
class ImageMoveTest : public testing::PictureTest {
protected:
    // A layer showing a one-colour picture through its own render target.
    engine::Layer& PutPictureLayer(int key, int x, int y, int width, int height, int alpha,
                                   std::uint32_t argb = kRed) {
        const int picture = testing::MakePicture(width, height, argb);
        const int screen = media::MakeRenderTarget(width, height, 1);
        EXPECT_NE(screen, -1);
        media::SetRenderTarget(screen);
        media::DrawImage(0, 0, picture, 1);
        media::SetRenderTarget(media::kBackBuffer);
        // The record keeps both the source picture and the surface it was drawn into. The clean
        // and rebuild tests need the pair: they spoil the surface and expect it to be painted
        // again from the picture. The returned reference is the map's own element, so a later put
        // under the same key changes what it shows.
        sequence->layers[key] = engine::Layer{key, x, y, width, height, alpha, picture, screen};
        return sequence->layers[key];
    }

    // Runs a move to its end; what each call returned and the layer after it.
    struct Trace {
        // Holds one entry per call, while x and alpha grow only on calls that returned kPutLayers
        // with the layer present. For a normal move codes is therefore two longer than the others,
        // by the capture and the finish.
        std::vector<int> codes;
        std::vector<int> x;
        std::vector<int> alpha;
    };
    Trace RunThrough(ImageMove& move, int key, int limit = 100) {
        Trace trace;
        // The limit turns a move that does not end into a failed comparison instead of a hanging
        // test; codes then simply lacks the closing kNext.
        for (int i = 0; i < limit; ++i) {
            const int code = Step(move);
            trace.codes.push_back(code);
            if (code == engine::kPutLayers && sequence->layers.count(key) != 0) {
                trace.x.push_back(sequence->layers.at(key).x);
                trace.alpha.push_back(sequence->layers.at(key).alpha);
            }
            if (code == engine::kNext) break;
        }
        return trace;
    }

    // The pixels of `text` drawn alone at (x, y) into a width x height surface.
    std::vector<std::uint32_t> TextAlone(const std::string& text, int font, unsigned colour, int x,
                                         int y, int width, int height) {
        const int surface = media::MakeRenderTarget(width, height, 1);
        media::SetRenderTarget(surface);
        // The blend mode is set here because a mode left over from earlier drawing would change
        // the reference pixels.
        media::SetBlendMode(media::BlendMode::Alpha, 255);
        media::DrawText(x, y, text.c_str(), colour, font, 0);
        // The surface stops being the render target before it is read and deleted.
        media::SetRenderTarget(media::kBackBuffer);
        auto pixels = media::ReadPixels(surface, 0, 0, width, height);
        media::DeleteHandle(surface);
        return pixels;
    }

    // A fresh empty text layer the extras can write into.
    engine::Layer& TextLayer(int key, int width, int height) {
        const int screen = media::MakeRenderTarget(width, height, 1);
        // The -1 stands for no picture, so whatever is painted on this surface afterwards comes
        // from the move under test.
        sequence->layers[key] = engine::Layer{key, 0, 0, width, height, 255, -1, screen};
        return sequence->layers[key];
    }
    std::vector<std::uint32_t> Pixels(int key) {
        const engine::Layer& layer = sequence->layers.at(key);
        return media::ReadPixels(layer.screen, 0, 0, layer.width, layer.height);
    }
    // Counts pixels whose top byte, the alpha, is not zero. Tests use it to prove that a reference
    // drawing is not blank, since two blank surfaces would also compare as equal.
    static int Painted(const std::vector<std::uint32_t>& pixels) {
        return static_cast<int>(std::count_if(pixels.begin(), pixels.end(),
                                              [](std::uint32_t p) { return (p >> 24) != 0; }));
    }
};

TEST_F(ImageMoveTest, TheWorkedInterpolationExamples) {
    struct Case {
        const char* what;
        const char* record;
        int startX;
        int startAlpha;
        std::vector<int> x;
        std::vector<int> alpha;
    };
    // The travelled part is cut toward zero before it is applied to the start. For -10 over 3
    // frames that gives -3, -6 and -10. For a fade the first quarter of 255 is 63.75, cut to 63,
    // so fading in shows 63 and fading out shows 255 - 63 = 192. The last frame lands exactly on
    // the target.
    const Case cases[] = {
        {"relative +50 over 10", "ImgNum:1\nMoveWait:10\nX:+50\nY:+0\n", 100, 255,
         {105, 110, 115, 120, 125, 130, 135, 140, 145, 150}, std::vector<int>(10, 255)},
        {"absolute 10 over 3", "ImgNum:1\nMoveWait:3\nX:10\nY:20\n", 0, 255, {3, 6, 10}, {255, 255, 255}},
        {"fade in over 4", "ImgNum:1\nMoveWait:4\nFade:FADEIN\nX:+0\nY:+0\n", 7, 0,
         {7, 7, 7, 7}, {63, 127, 191, 255}},
        {"fade out over 4", "ImgNum:1\nMoveWait:4\nFade:FADEOUT\nX:+0\nY:+0\n", 7, 255,
         {7, 7, 7, 7}, {192, 128, 64, 0}},
        {"relative -10 over 3", "ImgNum:1\nMoveWait:3\nX:-10\nY:+0\n", 0, 255, {-3, -6, -10}, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        // Putting layer 1 anew gives each case its own start values instead of the end of the case
        // before.
        PutPictureLayer(1, c.startX, 20, 8, 8, c.startAlpha);
        auto move = Make<ImageMove>(c.record);
        const Trace trace = RunThrough(*move, 1);
        EXPECT_EQ(trace.x, c.x) << c.what;
        EXPECT_EQ(trace.alpha, c.alpha) << c.what;
        // Capture, N animation frames, finish.
        EXPECT_EQ(trace.codes.size(), c.x.size() + 2) << c.what;
        EXPECT_EQ(trace.codes.front(), engine::kFillLayers) << c.what;
        // The start is y = 20, and the records ask either for +0 or for the absolute 20, so y has
        // to stay.
        EXPECT_EQ(sequence->layers.at(1).y, 20) << c.what;
    }
}

TEST_F(ImageMoveTest, TheMoveStartsFromTheLayerAsItIsOnItsFirstFrame) {
    PutPictureLayer(1, 0, 0, 8, 8, 255);
    auto move = Make<ImageMove>("ImgNum:1\nMoveWait:2\nX:+100\nY:+0\n");
    // The relative target is worked out from the captured position: 40 + 100 = 140, with 90
    // halfway. Capturing in Begin would have given 50 and 100.
    sequence->layers.at(1).x = 40;  // moved between Begin and the first frame
    EXPECT_EQ(RunThrough(*move, 1).x, (std::vector<int>{90, 140}));
}

TEST_F(ImageMoveTest, ImgDeleteHidesOnTheSecondCallAndFinishesOnTheThird) {
    PutPictureLayer(3, 15, 25, 8, 8, 255);
    // ImgDelete outranks the rest of the record: MoveWait:50 would otherwise need 52 calls, and
    // X:0 and Y:0 would move the layer.
    auto move = Make<ImageMove>("ImgNum:3\nImgDelete:\nMoveWait:50\nX:0\nY:0\n");
    EXPECT_EQ(Step(*move), engine::kFillLayers);
    EXPECT_TRUE(sequence->layers.at(3).Visible());
    EXPECT_EQ(Step(*move), engine::kPutLayers);
    const engine::Layer& layer = sequence->layers.at(3);
    EXPECT_FALSE(layer.Visible());
    EXPECT_EQ(layer.x, 15);  // hidden where it was, record kept
    EXPECT_EQ(layer.alpha, 255);
    EXPECT_EQ(Step(*move), engine::kNext);
}

TEST_F(ImageMoveTest, AllWithNoVisibleLayerStillTakesItsFrames) {
    PutPictureLayer(4, 0, 0, 8, 8, 255);
    // ClearLayer makes the layer invisible but leaves its record in the map, so its position can
    // still be checked afterwards.
    engine::ClearLayer(sequence->layers, 4);
    auto move = Make<ImageMove>("ImgNum:ALL\nMoveWait:3\nX:+10\nY:+0\n");
    const Trace trace = RunThrough(*move, 4);
    // Three frames pass although there is nothing to move. The time a script spends on an ALL move
    // does not depend on which layers happen to be visible.
    EXPECT_EQ(trace.codes, (std::vector<int>{engine::kFillLayers, engine::kPutLayers, engine::kPutLayers,
                                             engine::kPutLayers, engine::kNext}));
    EXPECT_FALSE(sequence->layers.at(4).Visible());
    EXPECT_EQ(sequence->layers.at(4).x, 0);
}

TEST_F(ImageMoveTest, AllMovesEveryVisibleLayerAsFoundOnTheFirstFrame) {
    PutPictureLayer(1, 0, 0, 8, 8, 255);
    PutPictureLayer(2, 50, 5, 8, 8, 255);
    PutPictureLayer(3, 70, 7, 8, 8, 255);
    // Layer 3 is hidden before the move captures its layers, so it is left out and keeps x = 70.
    engine::ClearLayer(sequence->layers, 3);
    auto move = Make<ImageMove>("MoveWait:2\nX:+10\nY:+1\n");  // no number acts as ALL
    // The key only chooses which layer is traced; the move itself acts on all visible ones.
    RunThrough(*move, 1);
    EXPECT_EQ(sequence->layers.at(1).x, 10);
    EXPECT_EQ(sequence->layers.at(2).x, 60);
    EXPECT_EQ(sequence->layers.at(2).y, 6);
    EXPECT_EQ(sequence->layers.at(3).x, 70);
    EXPECT_FALSE(sequence->layers.at(3).Visible());
}

TEST_F(ImageMoveTest, MissingValuesMeanNoFramesAndNoChange) {
    struct Case {
        const char* record;
        int calls;
        int x;
        int y;
    };
    // The calls are one capture, MoveWait frames and one finish, so MoveWait:2 gives 4 and a
    // missing or negative value gives 2. With no frames the target is not applied either: X:90
    // leaves x at 10.
    const Case cases[] = {
        {"ImgNum:1\nX:90\nY:90\n", 2, 10, 20},               // no MoveWait: capture, then done
        {"ImgNum:1\nMoveWait:-5\nX:90\nY:90\n", 2, 10, 20},  // negative: the same
        {"ImgNum:1\nMoveWait:2\nY:+6\n", 4, 10, 26},         // no X: x stays
        {"ImgNum:1\nMoveWait:2\nX:4\n", 4, 4, 20},           // no Y: y stays
        {"ImgNum:1\nMoveWait:2\n", 4, 10, 20},
    };
    for (const Case& c : cases) {
        // An alpha of 200 rather than 255 makes it visible if a move without Fade wrote full
        // opacity.
        PutPictureLayer(1, 10, 20, 8, 8, 200);
        auto move = Make<ImageMove>(c.record);
        const Trace trace = RunThrough(*move, 1);
        EXPECT_EQ(static_cast<int>(trace.codes.size()), c.calls) << c.record;
        EXPECT_EQ(sequence->layers.at(1).x, c.x) << c.record;
        EXPECT_EQ(sequence->layers.at(1).y, c.y) << c.record;
        EXPECT_EQ(sequence->layers.at(1).alpha, 200) << c.record;  // no Fade: no fade
    }
}

TEST_F(ImageMoveTest, ExtremeNumbersNeverCrash) {
    // The start lies within 5 of the int limits, so adding the distance in int would overflow, and
    // -99999999999 does not even fit into an int as text. The frame count is at the limit as well,
    // which makes a product of distance and frame far larger than int.
    PutPictureLayer(1, INT_MAX - 5, INT_MIN + 5, 8, 8, 255);
    auto endless = Make<ImageMove>("ImgNum:1\nMoveWait:2147483647\nX:+2147483647\nY:-99999999999\n");
    // Five calls are enough to pass through the arithmetic; running this move to its end would
    // take more than two thousand million.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Step(*endless), i == 0 ? engine::kFillLayers : engine::kPutLayers);
    }
    // Targets beyond int are held at its limits.
    auto far = Make<ImageMove>("ImgNum:1\nMoveWait:1\nX:+2147483647\nY:-99999999999\nFade:FADEOUT\n");
    // This move starts wherever the unfinished one left the layer, which is still close enough to
    // both limits for the targets to go past them.
    RunThrough(*far, 1);
    EXPECT_EQ(sequence->layers.at(1).x, INT_MAX);
    EXPECT_EQ(sequence->layers.at(1).y, INT_MIN);
    EXPECT_EQ(sequence->layers.at(1).alpha, 0);
}

TEST_F(ImageMoveTest, ALayerTheSequenceDoesNotHaveBecomesAnInvisibleRecord) {
    auto move = Make<ImageMove>("ImgNum:42\nMoveWait:1\nX:5\nY:5\n");
    // The layer map has no key 42 at the start, so RunThrough has to look the key up with count
    // before it reads the layer. The record appears while the move runs, but without a picture or
    // surface there is nothing to show.
    RunThrough(*move, 42);
    ASSERT_EQ(sequence->layers.count(42), 1u);
    EXPECT_FALSE(sequence->layers.at(42).Visible());
}

TEST_F(ImageMoveTest, FadesTakeAndGiveUpTheLayerOwnership) {
    PutPictureLayer(5, 0, 0, 8, 8, 0);
    // No Step runs in this test: beginning the move is enough to change the owner. A fade in takes
    // the layer over, and a fade out removes the entry whoever held it.
    auto in = Make<ImageMove>("ImgNum:5\nMoveWait:1\nFade:FADEIN\nX:0\nY:0\n");
    EXPECT_EQ(sequence->layerOwners.at(5), in.get());
    auto out = Make<ImageMove>("ImgNum:5\nMoveWait:1\nFade:FADEOUT\nX:0\nY:0\n");
    EXPECT_EQ(sequence->layerOwners.count(5), 0u);
    auto all = Make<ImageMove>("MoveWait:1\nFade:FADEIN\nX:0\nY:0\n");
    // A move without a number files its ownership under key 0, not under each layer it will move.
    EXPECT_EQ(sequence->layerOwners.at(0), all.get());
}

TEST_F(ImageMoveTest, WaitHardHoldsTheScriptUntilTheMoveIsOver) {
    FilePicture("mina.png", 8, 8, kRed);
    // SHOW:HIDE puts the picture with alpha 0, which gives the fade in that follows its starting
    // value.
    Add<Image>("ImgNum:10\nImgName:mina.png\nX:-200\nY:60\nSHOW:HIDE\n");
    Add<ImageMove>("ImgNum:10\nMoveWait:4\nFade:FADEIN\nX:280\nY:60\nWait:HARD\n");
    auto after = std::make_unique<testing::ScriptedEvent>("after");
    sequence->AddEvent(std::move(after));

    Frames(1);  // the picture is put; the move begins
    ASSERT_EQ(sequence->ScCounter, 1);
    // A hard wait makes the move non-resident, so the script counter stays on it until it reports
    // kNext.
    EXPECT_FALSE(sequence->Events()[1]->IsResident());
    Frames(5);  // capture and four frames
    EXPECT_EQ(sequence->ScCounter, 1);
    EXPECT_EQ(sequence->layers.at(10).x, 280);
    EXPECT_EQ(sequence->layers.at(10).alpha, 255);
    // The layer has already reached its target a frame earlier, but the counter advances only with
    // the finishing call, the sixth after the move began: one capture, four frames, one finish.
    Frames(1);
    EXPECT_EQ(sequence->ScCounter, 2);
}

TEST_F(ImageMoveTest, ARunningMoveTakesTheMouseFromEveryone) {
    auto move = Make<ImageMove>("ImgNum:1\nMoveWait:3\nX:0\nY:0\n");
    testing::ScriptedEvent other("other");
    engine::IEvent* owner = &other;
    // The owner is already set to another event and is replaced all the same. The move has not
    // been stepped yet and its layer does not exist, so having begun is enough to take the input.
    move->HandleInput(&owner, system->project, *set, *sequence);
    EXPECT_EQ(owner, move.get());
}

TEST_F(ImageMoveTest, CleanRedrawsTheLayerPicture) {
    engine::Layer& layer = PutPictureLayer(1, 0, 0, 10, 10, 255, kRed);
    const int blue = testing::MakePicture(10, 10, kBlue);
    // Blue is painted onto the surface only; the record still names the red picture, and that is
    // what CLEAN has to draw from.
    media::SetRenderTarget(layer.screen);
    media::DrawImage(0, 0, blue, 1);
    media::SetRenderTarget(media::kBackBuffer);
    ASSERT_EQ(PixelAt(layer.screen, 5, 5), kBlue);

    auto move = Make<ImageMove>("ImgNum:1\nMoveWait:1\nX:+0\nY:+0\nLayer:CLEAN\n");
    RunThrough(*move, 1);
    EXPECT_EQ(PixelAt(sequence->layers.at(1).screen, 5, 5), kRed);
    // The move draws into the layer's surface, so it must hand the render target back, or the rest
    // of the frame would go into the layer.
    EXPECT_EQ(media::CurrentRenderTarget(), media::kBackBuffer);
}

TEST_F(ImageMoveTest, AnInnerPictureIsStampedIntoTheLayer) {
    PutPictureLayer(1, 0, 0, 40, 40, 255, kRed);
    FilePicture("badge.png", 5, 5, kBlue);
    // The 5 x 5 badge placed at (10, 20) covers columns 10..14 and rows 20..24. The probes take
    // its first and last pixel and the neighbours just outside.
    auto move = Make<ImageMove>("ImgNum:1\nMoveWait:1\nX:+0\nY:+0\nImgName:badge.png\nInnerX:10\nInnerY:20\n");
    RunThrough(*move, 1);
    const int screen = sequence->layers.at(1).screen;
    EXPECT_EQ(PixelAt(screen, 10, 20), kBlue);
    EXPECT_EQ(PixelAt(screen, 14, 24), kBlue);
    EXPECT_EQ(PixelAt(screen, 15, 24), kRed);
    EXPECT_EQ(PixelAt(screen, 9, 20), kRed);
    // Extras are drawn once, on the first animation frame only.
    media::SetRenderTarget(screen);
    media::ClearScreen();
    media::SetRenderTarget(media::kBackBuffer);
    auto longer = Make<ImageMove>("ImgNum:1\nMoveWait:3\nX:+0\nY:+0\nImgName:badge.png\nInnerX:0\nInnerY:0\n");
    // The first step captures and the second is the animation frame that stamps the badge. The
    // surface is then wiped, so a badge seen after the third step would have been drawn twice.
    Step(*longer);
    Step(*longer);
    media::SetRenderTarget(screen);
    media::ClearScreen();
    media::SetRenderTarget(media::kBackBuffer);
    Step(*longer);
    EXPECT_EQ(PixelAt(screen, 1, 1), kClear);
}

TEST_F(ImageMoveTest, CentredTextLandsInTheMiddleOfTheLayer) {
    TextLayer(1, 400, 100);
    auto move = Make<ImageMove>("ImgNum:1\nMoveWait:1\nX:+0\nY:+0\nText:Hello\nTextX:CENTER\nTextY:CENTER\n");
    RunThrough(*move, 1);
    const int font = engine::MessageWindow().MessageFont;
    const int width = media::GetTextWidth("Hello", font);
    ASSERT_GT(width, 0);
    const int x = CenteredStart(400, width);
    // The vertical centre uses the font size as the height of the line, while the horizontal one
    // uses the measured text width.
    const int y = CenteredStart(100, media::GetFontSize(font));
    const auto expected = TextAlone("Hello", font, 0xFFFFFF, x, y, 400, 100);
    // Guards the comparison below, which would also hold if neither side had drawn anything.
    EXPECT_GT(Painted(expected), 0);
    EXPECT_EQ(Pixels(1), expected);
}

TEST_F(ImageMoveTest, LiveValuesAreWrittenAsNumbers) {
    engine::Settings& settings = engine::CurrentSettings();
    // The three settings get different values, so reading the wrong one shows up in the drawn
    // number.
    settings.SEVolume = 73;
    settings.BGMVolume = 8;
    settings.MesWait = 4;
    struct Case {
        const char* text;
        const char* shown;
    };
    // Only the part before a colon names the live value, so "sevolume:x" still gives 73. A word
    // that names no live value is drawn as it stands.
    const Case cases[] = {
        {"sevolume", "73"}, {"bgmvolume", "8"}, {"meswait", "4"}, {"sevolume:x", "73"}, {"plain", "plain"},
    };
    for (const Case& c : cases) {
        // A fresh surface for each case keeps the text of the previous one from showing through.
        TextLayer(1, 120, 40);
        auto move = Make<ImageMove>(std::string("ImgNum:1\nMoveWait:1\nX:+0\nY:+0\nTextX:3\nTextY:4\nText:") +
                                    c.text + "\nTextColor:0x00FF00\n");
        RunThrough(*move, 1);
        EXPECT_EQ(Pixels(1), TextAlone(c.shown, engine::MessageWindow().MessageFont, 0x00FF00, 3, 4, 120, 40))
            << c.text;
    }
}

TEST_F(ImageMoveTest, SkipTextIsBlueOnlyWhileAutoSkipIsOnWhenItIsDrawn) {
    const std::string record = std::string("ImgNum:1\nMoveWait:1\nX:+0\nY:+0\nTextX:0\nTextY:0\nText:") +
                               engine::texts::kSkipText + "\n";
    const int font = engine::MessageWindow().MessageFont;
    TextLayer(1, 160, 40);
    auto white = Make<ImageMove>(record);
    RunThrough(*white, 1);
    // The mode stays on for the second half, where the same record is drawn in blue. The colour is
    // chosen at the moment of drawing and is not followed afterwards.
    engine::State().SkipMode = true;  // switched on after drawing: stays white
    EXPECT_EQ(Pixels(1), TextAlone(engine::texts::kSkipText, font, 0xFFFFFF, 0, 0, 160, 40));

    TextLayer(1, 160, 40);
    auto blue = Make<ImageMove>(record);
    RunThrough(*blue, 1);
    const auto bluePixels = Pixels(1);
    EXPECT_GT(Painted(bluePixels), 0);
    EXPECT_EQ(bluePixels, TextAlone(engine::texts::kSkipText, font, 0x0000FF, 0, 0, 160, 40));
}

TEST_F(ImageMoveTest, TextWithItsOwnLookUsesOneCachedFontPerLook) {
    TextLayer(1, 200, 60);
    const std::string base = "ImgNum:1\nMoveWait:1\nX:+0\nY:+0\nText:Aa\nTextX:0\nTextY:0\nTextFont:Sans\nTextSize:30\n";
    // The same look asked for twice must give one font. Thickness and edge each make a further
    // look, which brings the count to 3.
    RunThrough(*Make<ImageMove>(base), 1);
    RunThrough(*Make<ImageMove>(base), 1);
    EXPECT_EQ(LayerFontCount(), 1);
    RunThrough(*Make<ImageMove>(base + "TextThick:3\n"), 1);
    RunThrough(*Make<ImageMove>(base + "TextEdge:2\n"), 1);
    EXPECT_EQ(LayerFontCount(), 3);
    // Only the face alone is no look of its own: the message font serves.
    RunThrough(*Make<ImageMove>("ImgNum:1\nMoveWait:1\nText:Aa\nTextX:0\nTextY:0\nTextFont:Sans\n"), 1);
    EXPECT_EQ(LayerFontCount(), 3);

    const std::string thick = "3";
    const std::string edge = "2";
    // The key joins the raw texts of the record without turning them into numbers, so "30" and "
    // 30" are different looks. A null pointer means the value was not given and adds nothing to
    // the key.
    EXPECT_EQ(LayerFontKey({"Sans", "30", &thick, &edge}), "TextFontSansTextSize30TextThick3TextEdge2");
    EXPECT_EQ(LayerFontKey({"Sans", " 30", nullptr, &edge}), "TextFontSansTextSize 30TextEdge2");
    // A 30-pixel face draws taller than the default font.
    const int font = LayerFont({"Sans", "30", nullptr, nullptr});
    // The plain 30-pixel look was made by the first record above, so asking for it directly finds
    // the cached font and the count stays at 3.
    EXPECT_EQ(LayerFontCount(), 3);
    EXPECT_EQ(media::GetFontSize(font), 30);
}

class ImageMoveSlotTest : public ImageMoveTest {
protected:
    // Builds a save file as the move expects it: the length of the picture, the picture, one zero
    // byte, then the text lines. The date and the message are read from those lines.
    void WriteSlot(const std::string& slot, const std::string& message = "Good morning.") {
        const std::string bmp = testing::MakeBmp(95, 70, 0xFF00FF00);
        std::string bytes;
        const auto n = static_cast<std::uint32_t>(bmp.size());
        // The length is stored in four bytes, lowest first: 0x1234 becomes 34 12 00 00. Writing it
        // byte by byte gives the same file whatever the byte order of the machine.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
        bytes += bmp;
        bytes.push_back('\0');
        bytes += "SaveDate:2014/7/5 9:3:7\nLastMessage:" + message + "\nChapter:c\n";
        game.Write("savedata/" + slot + ".dat", bytes);
    }
    testing::GameFolder game;
};

TEST_F(ImageMoveSlotTest, SaveFormsDrawTheSlotThumbnailAndTexts) {
    WriteSlot("save1");
    PutPictureLayer(1, 0, 0, 200, 150, 255, kRed);
    auto thumb = Make<ImageMove>("ImgNum:1\nMoveWait:1\nX:+0\nY:+0\nImgName:save1\nInnerX:10\nInnerY:5\n");
    RunThrough(*thumb, 1);
    const int screen = sequence->layers.at(1).screen;
    EXPECT_EQ(PixelAt(screen, 10, 5), 0xFF00FF00u);
    // The thumbnail is 95 x 70 and starts at (10, 5), so its last pixel is (104, 74) and column
    // 105 shows the layer again.
    EXPECT_EQ(PixelAt(screen, 104, 74), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(screen, 105, 74), kRed);

    TextLayer(2, 300, 80);
    auto text = Make<ImageMove>("ImgNum:2\nMoveWait:1\nX:+0\nY:+0\nText:save1\nTextX:2\nTextY:1\n");
    RunThrough(*text, 2);
    const int font = engine::MessageWindow().MessageFont;
    auto expected = TextAlone("2014/7/5 9:3:7", font, 0xFFFFFF, 2, 1, 300, 80);
    // The message goes 30 pixels below the date: 1 + 30 = 31.
    const auto message = TextAlone("Good morning.", font, 0xFFFFFF, 2, 31, 300, 80);
    // Merges the two reference drawings into one. A painted pixel has a non-zero alpha in its top
    // byte and is therefore the larger number next to a clear one, so each line survives where
    // only it was drawn.
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = std::max(expected[i], message[i]);
    EXPECT_EQ(Pixels(2), expected);
}

TEST_F(ImageMoveSlotTest, ALongLastMessageEndsWithAnEllipsisInsideTheLayer) {
    const std::string message = "Good morning! From today you help out in this library of falling stars.";
    WriteSlot("save1", message);
    TextLayer(2, 300, 80);
    RunThrough(*Make<ImageMove>("ImgNum:2\nMoveWait:1\nX:+0\nY:+0\nText:save1\nTextX:20\nTextY:1\n"), 2);
    const int font = engine::MessageWindow().MessageFont;
    // The room for the text is what lies right of its start: 300 - 20 = 280.
    const std::string fitted = FitTextToWidth(message, 280, font);
    // Without this check a message that happened to fit would pass and test nothing.
    ASSERT_NE(fitted, message);
    auto expected = TextAlone("2014/7/5 9:3:7", font, 0xFFFFFF, 20, 1, 300, 80);
    const auto shown = TextAlone(fitted, font, 0xFFFFFF, 20, 31, 300, 80);
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = std::max(expected[i], shown[i]);
    EXPECT_EQ(Pixels(2), expected);
}

TEST_F(ImageMoveSlotTest, AMissingSlotDrawsNothing) {
    PutPictureLayer(1, 0, 0, 120, 80, 255, kRed);
    // No file was written for save9. The layer has to keep its red picture, and the text form
    // below must not paint a single pixel.
    auto thumb = Make<ImageMove>("ImgNum:1\nMoveWait:1\nX:+0\nY:+0\nImgName:save9\nInnerX:0\nInnerY:0\n");
    RunThrough(*thumb, 1);
    EXPECT_EQ(PixelAt(sequence->layers.at(1).screen, 3, 3), kRed);
    TextLayer(2, 100, 40);
    RunThrough(*Make<ImageMove>("ImgNum:2\nMoveWait:1\nText:save9\nTextX:CENTER\nTextY:0\n"), 2);
    EXPECT_EQ(Painted(Pixels(2)), 0);
}

TEST_F(ImageMoveTest, RebuildingPaintsTheSurfacesAgainAndReplaysWithoutMovingTwice) {
    PutPictureLayer(1, 0, 0, 10, 10, 0, kRed);
    // The layer starts at alpha 0 and fades in, so this move becomes the owner of the layer before
    // it is asked to rebuild it.
    auto move = Make<ImageMove>("ImgNum:1\nMoveWait:2\nFade:FADEIN\nX:+30\nY:+0\n");
    RunThrough(*move, 1);
    ASSERT_EQ(sequence->layers.at(1).x, 30);
    const int screen = sequence->layers.at(1).screen;
    // The surface lost its pixels.
    media::SetRenderTarget(screen);
    media::ClearScreen();
    media::SetRenderTarget(media::kBackBuffer);

    move->RebuildLayers(*sequence);
    EXPECT_EQ(PixelAt(sequence->layers.at(1).screen, 5, 5), kRed);
    // Rebuilding puts the move back among the residents, so it will be run again from the
    // beginning. The replay may not add the +30 a second time, which would end at 60.
    EXPECT_TRUE(sequence->IsResidentListed(move.get()));
    RunThrough(*move, 1);
    EXPECT_EQ(sequence->layers.at(1).x, 30);  // still where the finished move left it
    EXPECT_EQ(sequence->layers.at(1).alpha, 255);
}

TEST_F(ImageMoveTest, RebuildingLeavesADeletedLayerHidden) {
    PutPictureLayer(1, 0, 0, 10, 10, 0, kRed);
    auto fadeIn = Make<ImageMove>("ImgNum:1\nMoveWait:1\nFade:FADEIN\nX:+0\nY:+0\n");
    RunThrough(*fadeIn, 1);
    // A second event hides the layer after the fade in has finished. Rebuilding the older event
    // must go by the layer as it is now and not by what that event once did, or a deleted picture
    // would come back.
    RunThrough(*Make<ImageMove>("ImgNum:1\nImgDelete:\n"), 1);
    ASSERT_FALSE(sequence->layers.at(1).Visible());
    fadeIn->RebuildLayers(*sequence);
    EXPECT_FALSE(sequence->layers.at(1).Visible());
}

}  // namespace
}  // namespace sorivane::events
