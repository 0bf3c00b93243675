/*
 * Covers the layer table, which maps a key to a record of position, size, alpha and two handles,
 * image and screen. The first tests change and read tables alone, with made-up handle numbers. The
 * later ones draw real pictures through the media session and read pixels back, for the screen,
 * the save thumbnail and the redraw after a lost device. Negative handles carry meaning
 * throughout: a layer whose handles are -1 is kept in the table but not shown.
 */
#include "engine/layers.h"

#include <gtest/gtest.h>

#include "engine/device_restore.h"
#include "engine/engine_state.h"
#include "engine/sequence.h"
#include "media/image.h"
#include "media/screen.h"
#include "support/media_bytes.h"
#include "support/media_session.h"
#include "support/scripted_event.h"

namespace sorivane::engine {
namespace {

using testing::MakePicture;
using testing::PixelAt;

TEST(LayerTableTest, PutLayerKeepsOrClearsAsTheRecordSays) {
    struct Case {
        const char* what;
        Layer stored;
        Layer put;
        Layer expected;
    };
    // The fields run key, x, y, width, height, alpha, image, screen. The alpha of 128 differs from
    // those in the put records, so a kept value can be told from a replaced one.
    const Layer stored{7, 10, 20, 30, 40, 128, 3, 4};
    const Case cases[] = {
        {"negative alpha keeps the stored alpha", stored, {7, 1, 2, 3, 4, -1, 5, 6}, {7, 1, 2, 3, 4, 128, 5, 6}},
        {"a full record replaces", stored, {7, 1, 2, 3, 4, 9, 5, -1}, {7, 1, 2, 3, 4, 9, 5, -1}},
        {"image and screen -1 clear only those", stored, {7, 0, 0, 0, 0, 0, -1, -1}, {7, 10, 20, 30, 40, 128, -1, -1}},
        {"image -2 changes nothing", stored, {7, 0, 0, 0, 0, 0, -2, -1}, stored},
    };
    for (const Case& c : cases) {
        // A new table for each case, since PutLayer changes the stored record in place.
        LayerTable table{{7, c.stored}};
        PutLayer(table, c.put);
        const Layer& got = table.at(7);
        EXPECT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_EQ(got.y, c.expected.y) << c.what;
        EXPECT_EQ(got.width, c.expected.width) << c.what;
        EXPECT_EQ(got.alpha, c.expected.alpha) << c.what;
        EXPECT_EQ(got.image, c.expected.image) << c.what;
        EXPECT_EQ(got.screen, c.expected.screen) << c.what;
    }
}

TEST(LayerTableTest, AnInvisibleRecordForANewKeyIsStoredAsIs) {
    LayerTable table;
    // For a key already stored, -1 handles would leave position and alpha alone; with nothing
    // stored there is nothing to keep, so the record goes in whole, alpha 50 included.
    PutLayer(table, Layer{3, 1, 1, 1, 1, 50, -1, -1});
    ASSERT_EQ(table.count(3), 1u);
    EXPECT_FALSE(table.at(3).Visible());
    EXPECT_EQ(table.at(3).alpha, 50);
}

TEST(LayerTableTest, FillLayersRereadsTheFirstRecordOrCollectsTheVisibleOnes) {
    LayerTable table{{3, Layer{3, 0, 0, 1, 1, 255, 8, 8}}, {4, Layer{4, 0, 0, 1, 1, 255, -1, -1}},
                     {9, Layer{9, 5, 5, 1, 1, 255, 2, 2}}};
    std::vector<Layer> empty;
    // An empty list is filled with the visible layers: 3 and 9 are taken, 4 is left out for its -1
    // handles.
    FillLayers(table, empty);
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[0].key, 3);
    EXPECT_EQ(empty[1].key, 9);

    // These records carry only keys. A list that isn't empty is not collected anew: the first
    // record takes x = 5 from the table, while the second keeps image -1 although the table has 8
    // for key 3.
    std::vector<Layer> one{Layer{9}, Layer{3}};
    FillLayers(table, one);
    EXPECT_EQ(one[0].x, 5);      // re-read from the table
    EXPECT_EQ(one[1].image, -1); // the rest are left alone
}

TEST(LayerTableTest, ClearLayersEmptiesHandlesButKeepsTheRecords) {
    LayerTable table{{1, Layer{1, 4, 4, 1, 1, 99, 8, 8}}};
    ClearLayer(table, 2);  // missing key: nothing happens
    ClearLayers(table);
    EXPECT_EQ(table.at(1).alpha, 99);
    EXPECT_FALSE(table.at(1).Visible());
}

class LayerDrawingTest : public testing::MediaSession {};

TEST_F(LayerDrawingTest, HigherKeysCoverLowerOnesAndAlphaBlends) {
    const int red = MakePicture(100, 100, 0xFFFF0000);
    const int green = MakePicture(50, 50, 0xFF00FF00);
    const int blue = MakePicture(10, 10, 0xFF0000FF);
    // Key 10 is listed before key 5 on purpose: green must still end up over red, so the drawing
    // order has to come from the keys and not from the order of insertion.
    LayerTable table{{10, Layer{10, 0, 0, 50, 50, 255, green, green}},
                     {5, Layer{5, 0, 0, 100, 100, 255, red, red}},
                     {50001, Layer{50001, 60, 60, 10, 10, 128, blue, blue}},
                     {20, Layer{20, 80, 0, 10, 10, 255, blue, -1}}};  // screen -1: not drawn
    media::ClearScreen();
    DrawLayers(table);
    EXPECT_EQ(PixelAt(media::kBackBuffer, 10, 10), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(media::kBackBuffer, 70, 10), 0xFFFF0000u);
    // This point lies inside layer 20, which spans x 80 to 89 and y 0 to 9, so red here shows that
    // its blue was not drawn.
    EXPECT_EQ(PixelAt(media::kBackBuffer, 85, 5), 0xFFFF0000u);
    const std::uint32_t blended = PixelAt(media::kBackBuffer, 65, 65);
    // Blue at alpha 128 over red: blue is 255 * 128 / 255 = 128 and red keeps 255 * 127 / 255 =
    // 127. The margin of 2 allows for rounding in the blend.
    EXPECT_NEAR(static_cast<int>(blended & 0xFF), 128, 2);
    EXPECT_NEAR(static_cast<int>((blended >> 16) & 0xFF), 127, 2);
}

TEST_F(LayerDrawingTest, TheThumbnailLeavesOutSystemLayers) {
    const int red = MakePicture(800, 600, 0xFFFF0000);
    const int blue = MakePicture(800, 600, 0xFF0000FF);
    // The layer at 50000 covers the whole scene in blue, so a single red pixel is enough to show
    // that it was left out.
    LayerTable table{{5, Layer{5, 0, 0, 800, 600, 255, red, red}},
                     {50000, Layer{50000, 0, 0, 800, 600, 255, blue, blue}}};
    const int target = media::MakeRenderTarget(95, 70, 1);
    const int scene = CaptureThumbnail(table, target);
    ASSERT_NE(scene, -1);
    EXPECT_EQ(PixelAt(target, 40, 30), 0xFFFF0000u);
    // The last pixel of the 95 by 70 target: the 800 by 600 scene is scaled to fill it to the
    // corner, not cut off.
    EXPECT_EQ(PixelAt(target, 94, 69), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(scene, 400, 300), 0xFFFF0000u);
    // The capture draws into other targets on its way and must hand drawing back to the screen, or
    // the next frame would go to the wrong place.
    EXPECT_EQ(media::CurrentRenderTarget(), media::kBackBuffer);
}

TEST_F(LayerDrawingTest, DeviceRestoreRedrawsLoadedSurfacesAndRebeginsPictureOwners) {
    const int red = MakePicture(8, 8, 0xFFFF0000);
    const int surface = media::MakeRenderTarget(8, 8, 1);
    // The record pairs a source picture with the surface it was drawn on. The surface itself is
    // still unpainted, so red in it later can only come from the restore.
    State().RestoreScreens.push_back(Layer{1, 0, 0, 8, 8, 255, red, surface});

    Sequence sequence("s", "", {});
    testing::ScriptedEvent picture("picture");
    picture.kind = kind::kImage;
    testing::ScriptedEvent other("other");
    testing::ScriptedEvent deleted("deleted");
    deleted.kind = kind::kImage;
    // Three owners, of which only the first should begin again: other is not of the image kind,
    // and deleted is, but its layer 5 is no longer visible. Layer 3 has no record at all, which
    // doesn't keep its owner from beginning.
    sequence.layerOwners[3] = &picture;
    sequence.layerOwners[4] = &other;
    sequence.layerOwners[5] = &deleted;
    sequence.layers[5] = Layer{5, 0, 0, 8, 8, 255, -1, -1};  // hidden by a later delete
    sequence.resident.push_back(&picture);

    RestoreDevice(&sequence);

    EXPECT_EQ(PixelAt(surface, 4, 4), 0xFFFF0000u);
    EXPECT_EQ(picture.begins, 1);
    EXPECT_EQ(other.begins, 0);
    EXPECT_EQ(deleted.begins, 0);
    EXPECT_EQ(sequence.resident.size(), 1u);  // already listed: not twice
}

}  // namespace
}  // namespace sorivane::engine
