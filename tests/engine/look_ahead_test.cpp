/*
 * Checks which pictures PicturesAhead names as a sequence moves on. The events are built from
 * script text, and the expected lists hold the numbers FilePicture returned, in event order.
 * Setting ScCounter moves the window by hand, without playing a frame.
 */
#include "engine/look_ahead.h"

#include <gtest/gtest.h>

#include "engine/sequence.h"
#include "events/image.h"
#include "events/picture_scene.h"
#include "events/wait.h"

namespace sorivane::engine {
namespace {

using LookAheadTest = testing::PictureTest;

TEST_F(LookAheadTest, NamesThePicturesOfTheNextEventsOnceEachInOrder) {
    const int a = FilePicture("a.png", 2, 2, testing::kRed);
    const int b = FilePicture("b.png", 2, 2, testing::kBlue);
    const int c = FilePicture("c.png", 2, 2, testing::kBlue);
    Add<events::Wait>("WaitTime:1\n");
    Add<events::Image>("ImgNum:0\nImgName:b.png\nSHOW:SHOW\n");
    Add<events::Image>("ImgNum:1\nImgName:missing.png\n");  // no such picture
    Add<events::Image>("ImgNum:2\nImgName:a.png\nSHOW:SHOW\n");
    Add<events::Image>("ImgNum:0\nImgName:b.png\nSHOW:SHOW\n");
    // One wait, four images and these waits make kLookAheadEvents + 1 events: the current one and
    // the kLookAheadEvents after it.
    for (int i = 0; i < kLookAheadEvents - 4; ++i) Add<events::Wait>("WaitTime:1\n");
    // One past the window: not looked at yet.
    Add<events::Image>("ImgNum:3\nImgName:c.png\nSHOW:SHOW\n");

    EXPECT_EQ(PicturesAhead(*sequence), (std::vector<int>{b, a}));
    // The first b now lies behind the counter, so a comes before the second b, and the window's
    // end has moved on to c.
    sequence->ScCounter = 2;
    EXPECT_EQ(PicturesAhead(*sequence), (std::vector<int>{a, b, c}));
    // The last event is current here, so the window includes the current event itself.
    sequence->ScCounter = static_cast<int>(sequence->Events().size()) - 1;
    EXPECT_EQ(PicturesAhead(*sequence), (std::vector<int>{c}));
    sequence->ScCounter = static_cast<int>(sequence->Events().size());
    EXPECT_TRUE(PicturesAhead(*sequence).empty());
}

}  // namespace
}  // namespace sorivane::engine
