// A sequence that changes pictures every few frames looks the same frame by
// frame whether decoded pixels are kept or dropped, and shows its pictures
// without a render target of their own.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/system.h"
#include "media/image.h"
#include "media/input.h"
#include "media/screen.h"
#include "support/game_folder.h"
#include "support/media_bytes.h"
#include "support/media_session.h"

namespace sorivane::app {
namespace {

const std::uint32_t kColours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
constexpr int kPictures = 6;

std::string Name(int i) { return "p" + std::to_string(i) + ".bmp"; }

class PictureSequenceTest : public testing::MediaSession {
protected:
    void SetUp() override {
        MediaSession::SetUp();
        std::vector<std::pair<std::string, std::string>> entries;
        for (int i = 0; i < kPictures; ++i) entries.emplace_back(Name(i), testing::MakeBmp(200, 150, kColours[i]));
        game.Write("resource/img.mxf", testing::PackBytes(entries));
        std::string body;
        for (int i = 0; i < kPictures; ++i) {
            body += "<<IMG>>\nImgNum:0\nImgName:" + Name(i) + "\nX:0\nY:0\nSHOW:SHOW\n";
            // A second layer from the third picture on, counting down.
            if (i >= 2) body += "<<IMG>>\nImgNum:5\nImgName:" + Name(kPictures + 1 - i) + "\nX:400\nY:0\nSHOW:SHOW\n";
            body += "<<WAIT>>\nWaitTime:3\n";
        }
        body += "<<WAIT>>\nWaitTime:INFINITY\n";
        game.WriteText("chapter/project.psf", testing::ProjectText("Demo", {"Demo", "-タイトル"}));
        game.WriteText("chapter/Demo.seq", testing::SequenceText("", {}, "<<WAIT>>\n"));
        game.WriteText("chapter/タイトル/タイトル.seq", testing::SequenceText("", {"タイトル画面"}, "<<WAIT>>\n"));
        game.WriteText("chapter/タイトル/タイトル画面.seq", testing::SequenceText("", {}, body));
    }

    // What the two layers' places show, frame by frame.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Play(long long budget) {
        media::SetPictureBudget(budget);
        System* system = System::Create();
        EXPECT_TRUE(system->Init()) << system->LoadError();
        std::vector<std::pair<std::uint32_t, std::uint32_t>> frames;
        for (int frame = 0; frame < 8 * kPictures; ++frame) {
            media::ProcessMessages();
            media::SetRenderTarget(media::kBackBuffer);
            media::ClearScreen();
            system->project.Frame();
            frames.emplace_back(testing::PixelAt(media::kBackBuffer, 100, 75),
                                testing::PixelAt(media::kBackBuffer, 500, 75));
            // Every layer shows its picture as it is.
            EXPECT_EQ(media::LiveRenderTargets(), 0) << "frame " << frame;
        }
        System::Destroy();
        return frames;
    }

    testing::GameFolder game;
};

TEST_F(PictureSequenceTest, TheBudgetChangesNothingOnTheScreen) {
    const auto kept = Play(media::kDefaultPictureBudget);
    // Each picture in turn on layer 0, and the countdown on layer 5.
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> second;
    for (const auto& [left, right] : kept) {
        if (left != 0xFF000000 && (first.empty() || first.back() != left)) first.push_back(left);
        if (right != 0xFF000000 && (second.empty() || second.back() != right)) second.push_back(right);
    }
    EXPECT_EQ(first, std::vector<std::uint32_t>(std::begin(kColours), std::end(kColours)));
    EXPECT_EQ(second, (std::vector<std::uint32_t>{kColours[5], kColours[4], kColours[3], kColours[2]}));

    for (long long budget : {200LL * 150 * 4, 1LL, 0LL}) {
        EXPECT_EQ(Play(budget), kept) << "budget " << budget;
    }
}

// The title's first pictures are decoding before its first frame runs, so
// that frame waits for little or nothing.
TEST_F(PictureSequenceTest, TheFirstPicturesDecodeBeforeTheFirstFrame) {
    const long long before = media::PicturesDecoded();
    System* system = System::Create();
    ASSERT_TRUE(system->Init()) << system->LoadError();
    for (int wait = 0; wait < 2000 && media::PicturesDecoded() == before; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GT(media::PicturesDecoded(), before);
    System::Destroy();
}

}  // namespace
}  // namespace sorivane::app
