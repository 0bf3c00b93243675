/*
 * Checks how an image event turns a record into a stored layer and how that layer answers the
 * mouse. Most tests begin an event, step it once so that it puts its layer, and then look at the
 * record, its surface and its owner. Several begin a second event on the same layer number,
 * because values a record leaves out are taken from the layer already stored. The input tests set
 * the mouse state by hand and read back both the report and the owner slot.
 */
#include "events/image.h"

#include <gtest/gtest.h>

#include "engine/layers.h"
#include "engine/mouse.h"
#include "events/picture_scene.h"
#include "media/image.h"
#include "media/screen.h"
#include "support/scripted_event.h"

namespace sorivane::events {
namespace {

using testing::PixelAt;

using testing::kBlue;
using testing::kClear;
using testing::kRed;

class ImageEventTest : public testing::PictureTest {
protected:
    // Begins the event and lets it put its layer.
    std::unique_ptr<Image> Shown(const std::string& source) {
        // Returning the event lets the test keep it alive while it looks at the layer and its
        // owner, both of which the event set up.
        auto image = Make<Image>(source);
        EXPECT_EQ(Step(*image), engine::kPutLayer);
        return image;
    }
    const engine::Layer& StoredLayer(int key) { return sequence->layers.at(key); }
};

TEST_F(ImageEventTest, APictureIsStretchedIntoARenderTargetOfTheLayerSize) {
    FilePicture("room.png", 10, 10, kRed);
    auto image = Make<Image>("ImgNum:5\nImgName:room.png\nX:30\nY:40\nSHOW:SHOW\nDX:20\nDY:16\n");
    EXPECT_TRUE(image->IsResident());
    EXPECT_EQ(Step(*image), engine::kPutLayer);
    EXPECT_EQ(Step(*image), engine::kNext);  // finished after one put

    const engine::Layer& layer = StoredLayer(5);
    EXPECT_EQ(layer.x, 30);
    EXPECT_EQ(layer.y, 40);
    EXPECT_EQ(layer.width, 20);
    EXPECT_EQ(layer.height, 16);
    EXPECT_EQ(layer.alpha, 255);
    EXPECT_EQ(layer.image, system->img.at("room.png"));
    ASSERT_NE(layer.screen, -1);
    // The layer has a render target of its own, so drawing into the layer leaves the picture
    // shared through the pack table as it was.
    EXPECT_NE(layer.screen, layer.image);
    EXPECT_EQ(PixelAt(layer.screen, 0, 0), kRed);
    EXPECT_EQ(PixelAt(layer.screen, 19, 15), kRed);  // stretched to the far corner
    EXPECT_EQ(sequence->layerOwners.at(5), image.get());

    // And the runner shows it where the record says.
    media::ClearScreen();
    engine::DrawLayers(sequence->layers);
    EXPECT_EQ(PixelAt(media::kBackBuffer, 30, 40), kRed);
    // Column 29 lies just left of the layer at x = 30 and must still show the cleared screen.
    EXPECT_EQ(PixelAt(media::kBackBuffer, 29, 40), 0xFF000000u);
}

TEST_F(ImageEventTest, WithoutSizeThePictureKeepsItsOwnSize) {
    FilePicture("mina.png", 24, 36, kBlue);
    auto image = Shown("ImgNum:10\nImgName:mina.png\nX:0\nY:0\nSHOW:SHOW\n");
    EXPECT_EQ(StoredLayer(10).width, 24);
    EXPECT_EQ(StoredLayer(10).height, 36);
    // One size given is no size.
    auto half = Shown("ImgNum:11\nImgName:mina.png\nX:0\nY:0\nSHOW:SHOW\nDX:5\n");
    EXPECT_EQ(StoredLayer(11).width, 24);
}

TEST_F(ImageEventTest, ANewLayerWithoutShowIsHiddenAndHasNoOwner) {
    FilePicture("a.png", 4, 4, kRed);
    auto image = Shown("ImgNum:3\nImgName:a.png\nX:1\nY:2\n");
    EXPECT_EQ(StoredLayer(3).alpha, 0);
    // Visible() does not look at the opacity: a layer with alpha 0 still counts as visible, and a
    // later fade in can show it.
    EXPECT_TRUE(StoredLayer(3).Visible());
    EXPECT_EQ(sequence->layerOwners.count(3), 0u);
    // A SHOW value other than SHOW and HIDE changes nothing either.
    auto other = Shown("ImgNum:3\nSHOW:show\n");
    EXPECT_EQ(StoredLayer(3).alpha, 0);
    EXPECT_EQ(sequence->layerOwners.count(3), 0u);
}

TEST_F(ImageEventTest, WithoutALayerNumberNothingHappens) {
    FilePicture("a.png", 4, 4, kRed);
    auto image = Make<Image>("ImgName:a.png\nX:1\nY:2\nSHOW:SHOW\n");
    EXPECT_TRUE(image->IsResident());
    // The missing number ends the event on its first step, without a put, although the record has
    // a picture, a position and SHOW:SHOW.
    EXPECT_EQ(Step(*image), engine::kNext);
    EXPECT_TRUE(sequence->layers.empty());
    EXPECT_TRUE(sequence->layerOwners.empty());
    EXPECT_TRUE(image->HitRects().empty());
}

TEST_F(ImageEventTest, BegunAgainWithANewPictureALayerKeepsItsPosition) {
    FilePicture("small.png", 8, 6, kRed);
    FilePicture("big.png", 30, 20, kBlue);
    auto first = Shown("ImgNum:4\nImgName:small.png\nX:50\nY:60\nSHOW:SHOW\n");

    // Position and size follow different rules when they are left out: x and y come from the
    // stored layer, while width and height come from the new picture. DX and DY together override
    // the picture's size, as the third record shows.
    auto own = Shown("ImgNum:4\nImgName:big.png\nSHOW:SHOW\n");
    EXPECT_EQ(StoredLayer(4).x, 50);
    EXPECT_EQ(StoredLayer(4).y, 60);
    EXPECT_EQ(StoredLayer(4).width, 30);  // the new picture's size
    EXPECT_EQ(StoredLayer(4).height, 20);
    EXPECT_EQ(PixelAt(StoredLayer(4).screen, 29, 19), kBlue);

    auto sized = Shown("ImgNum:4\nImgName:big.png\nSHOW:SHOW\nDX:12\nDY:14\n");
    EXPECT_EQ(StoredLayer(4).x, 50);
    EXPECT_EQ(StoredLayer(4).width, 12);
    EXPECT_EQ(StoredLayer(4).height, 14);
}

TEST_F(ImageEventTest, BegunAgainWithoutPictureOrSizeALayerGetsAnEmptySurfaceOfItsOldSize) {
    FilePicture("small.png", 8, 6, kRed);
    auto first = Shown("ImgNum:4\nImgName:small.png\nX:50\nY:60\nSHOW:SHOW\n");
    const int oldScreen = StoredLayer(4).screen;

    auto bare = Shown("ImgNum:4\nSHOW:SHOW\n");
    const engine::Layer& layer = StoredLayer(4);
    EXPECT_EQ(layer.width, 8);
    EXPECT_EQ(layer.height, 6);
    // With no picture named the handle is -1. A name that no pack holds gives 0 instead, as a
    // later test shows.
    EXPECT_EQ(layer.image, -1);
    ASSERT_NE(layer.screen, -1);
    // A second event makes its own surface even when the size is the same. Only an event begun
    // again keeps its handle.
    EXPECT_NE(layer.screen, oldScreen);
    EXPECT_EQ(PixelAt(layer.screen, 3, 3), kClear);
    EXPECT_EQ(layer.x, 50);
}

TEST_F(ImageEventTest, HideKeepsTheLayerPictureAndRectangle) {
    FilePicture("a.png", 10, 10, kRed);
    auto shown = Shown("ImgNum:2\nImgName:a.png\nX:5\nY:5\nSHOW:SHOW\n");
    auto hidden = Shown("ImgNum:2\nImgName:a.png\nSHOW:HIDE\n");
    const engine::Layer& layer = StoredLayer(2);
    EXPECT_EQ(layer.alpha, 0);
    EXPECT_TRUE(layer.Visible());
    EXPECT_EQ(layer.x, 5);
    EXPECT_EQ(sequence->layerOwners.at(2), hidden.get());
    ASSERT_EQ(hidden->HitRects().size(), 1u);
    // The rectangle is still 5 + 10 = 15 wide to the right, so hiding a picture does not shrink
    // the area it answers for.
    EXPECT_EQ(hidden->HitRects()[0].right, 15);
}

TEST_F(ImageEventTest, ALayerWithoutSizeShowsNothing) {
    // There is no picture, no size and no earlier layer to take one from, so the size ends up as
    // 0.
    auto image = Shown("ImgNum:6\nSHOW:SHOW\n");
    EXPECT_EQ(StoredLayer(6).width, 0);
    EXPECT_FALSE(StoredLayer(6).Visible());
}

TEST_F(ImageEventTest, APictureNoPackHoldsGivesAnEmptyLayer) {
    auto image = Shown("ImgNum:7\nImgName:missing.png\nX:0\nY:0\nSHOW:SHOW\nDX:10\nDY:10\n");
    EXPECT_EQ(system->img.at("missing.png"), 0);  // filed with 0, as scripts expect
    EXPECT_EQ(StoredLayer(7).image, 0);
    ASSERT_NE(StoredLayer(7).screen, -1);
    EXPECT_EQ(PixelAt(StoredLayer(7).screen, 5, 5), kClear);
}

TEST_F(ImageEventTest, SizesNoSurfaceCanHaveNeverCrash) {
    FilePicture("a.png", 4, 4, kRed);
    // The sizes are negative, zero on one side, too large as a product, and too large for int as
    // text. The position is at the int limits too, so that adding a width to x would overflow.
    for (const char* size : {"DX:-50\nDY:-50\n", "DX:0\nDY:30\n", "DX:2147483647\nDY:2147483647\n",
                             "DX:99999999999\nDY:1\n"}) {
        auto image = Shown(std::string("ImgNum:8\nImgName:a.png\nX:2147483647\nY:-2147483648\nSHOW:SHOW\n") + size);
        EXPECT_EQ(StoredLayer(8).screen, -1) << size;
        EXPECT_EQ(StoredLayer(8).image, system->img.at("a.png")) << size;
        media::ClearScreen();
        // Drawing has to cope with a stored layer whose surface is -1.
        engine::DrawLayers(sequence->layers);
    }
}

// A size a script may well write by mistake: far beyond any screen, but each
// side fits in int. The media layer refuses it instead of trying to allocate
// tens of gigabytes.
TEST_F(ImageEventTest, AHugeSizeGivesAnEmptyLayer) {
    FilePicture("a.png", 4, 4, kRed);
    auto image = Shown("ImgNum:8\nImgName:a.png\nX:0\nY:0\nSHOW:SHOW\nDX:100000\nDY:100000\n");
    EXPECT_EQ(StoredLayer(8).screen, -1);
    // The record keeps the size that was asked for even though no surface was made, so a width
    // above zero does not prove that there is something to draw.
    EXPECT_EQ(StoredLayer(8).width, 100000);
}

TEST_F(ImageEventTest, BeginningAgainKeepsTheSurfaceWhateverTheSize) {
    FilePicture("a.png", 4, 4, kRed);
    auto image = Shown("ImgNum:1\nImgName:a.png\nX:0\nY:0\nSHOW:SHOW\n");
    // The first handle is remembered because the whole test compares against it: beginning the
    // same event again may change the contents and the size behind it, but not the number.
    const int first = StoredLayer(1).screen;
    int w = 0;
    int h = 0;
    ASSERT_EQ(media::GetImageSize(first, &w, &h), 0);
    image->Begin(false);
    EXPECT_EQ(image->LayerRecord().screen, first);  // records pointing at it stay valid
    EXPECT_EQ(PixelAt(first, 2, 2), kRed);

    // Another size: the message window, moves and carried layers hold the
    // handle, which must keep showing the layer at its new size.
    image->SetSource("ImgNum:1\nImgName:a.png\nX:0\nY:0\nSHOW:SHOW\nDX:8\nDY:8\n");
    image->Begin(false);
    EXPECT_EQ(image->LayerRecord().screen, first);
    ASSERT_EQ(media::GetImageSize(first, &w, &h), 0);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 8);
    EXPECT_EQ(PixelAt(first, 7, 7), kRed);

    // A size no surface can have empties it but keeps the handle alive.
    image->SetSource("ImgNum:1\nImgName:a.png\nX:0\nY:0\nSHOW:SHOW\nDX:100000\nDY:100000\n");
    image->Begin(false);
    EXPECT_EQ(image->LayerRecord().screen, first);
    // A zero result shows that the handle is still valid, although the picture in it is gone.
    ASSERT_EQ(media::GetImageSize(first, &w, &h), 0);
    EXPECT_EQ(PixelAt(first, 2, 2), kClear);
}

class ImageEventInputTest : public ImageEventTest {
protected:
    // The button is 100 x 40 at (200, 300), so its right and bottom edges are at 300 and 340. The
    // cases below are built on these numbers.
    void SetUp() override {
        ImageEventTest::SetUp();
        mouse = engine::Mouse::Create();
        FilePicture("button.png", 100, 40, kRed);
        image = Shown("ImgNum:20\nImgName:button.png\nX:200\nY:300\nSHOW:SHOW\n");
    }
    engine::InputReport Input(engine::IEvent** taken) {
        return image->HandleInput(taken, system->project, *set, *sequence);
    }
    engine::Mouse* mouse = nullptr;
    std::unique_ptr<Image> image;
};

TEST_F(ImageEventInputTest, TheRectangleIncludesItsRightAndBottomEdge) {
    struct Case {
        int x, y;
        engine::InputReport hover;
    };
    constexpr engine::InputReport kOver = engine::kPointerOver;
    constexpr engine::InputReport kAway = engine::kNoInput;
    const Case cases[] = {
        {200, 300, kOver}, {300, 340, kOver},  // x = left + width, y = top + height
        {250, 320, kOver}, {199, 320, kAway}, {301, 320, kAway}, {250, 299, kAway}, {250, 341, kAway},
    };
    for (const Case& c : cases) {
        mouse->x = c.x;
        mouse->y = c.y;
        // The slot has to be empty before each call, because a picture steps aside when an owner
        // is already set.
        engine::IEvent* owner = nullptr;
        EXPECT_EQ(Input(&owner), c.hover) << c.x << "," << c.y;
        EXPECT_EQ(owner, c.hover == kOver ? image.get() : nullptr) << c.x << "," << c.y;
    }
}

TEST_F(ImageEventInputTest, PressesOnTheRectangleAreReported) {
    mouse->x = 10;  // the pointer has moved away since the press
    mouse->y = 10;
    // A count of 1 means the button went down in this frame; 2 or more means it is being held. The
    // press position decides, not the pointer, which is why (300, 340) counts although the pointer
    // is at (10, 10).
    mouse->leftCount = 1;
    mouse->leftPressX = 300;
    mouse->leftPressY = 340;
    engine::IEvent* owner = nullptr;
    EXPECT_EQ(Input(&owner), engine::kLeftPress);
    EXPECT_EQ(owner, image.get());

    mouse->leftCount = 2;  // held, not pressed this frame
    owner = nullptr;
    EXPECT_EQ(Input(&owner), engine::kNoInput);

    // The left count is still 2 from the step before, so only the right press can be reported
    // here.
    mouse->rightCount = 1;
    mouse->rightPressX = 210;
    mouse->rightPressY = 310;
    owner = nullptr;
    EXPECT_EQ(Input(&owner), engine::kRightPress);

    // An owner already set leaves the picture out.
    testing::ScriptedEvent other("other");
    owner = &other;
    // The picture does not push an owner out, whereas a running move replaces one.
    EXPECT_EQ(Input(&owner), engine::kNoInput);
    EXPECT_EQ(owner, &other);
}

TEST_F(ImageEventInputTest, AHiddenPictureStillSwallowsTheInput) {
    // Hidden by a later move of its layer: the alpha follows the layer.
    sequence->layers.at(20).alpha = 0;
    mouse->x = 5;
    mouse->y = 5;
    engine::IEvent* owner = nullptr;
    EXPECT_EQ(Input(&owner), engine::kNoInput);
    // The picture takes the slot although it reports nothing and the pointer is far outside its
    // rectangle. Pictures asked after it then find an owner and stay silent.
    EXPECT_EQ(owner, image.get());
    // No input slot at all: nothing to take.
    EXPECT_EQ(Input(nullptr), engine::kNoInput);
}

}  // namespace
}  // namespace sorivane::events
