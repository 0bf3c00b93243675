/*
 * Checks how BGM and SE records become sound requests and what those do to sounds already playing.
 * Some tests run a whole sequence through Script and Frames, where one record is applied per
 * frame; others step a single event by hand so that its request can be read. Both routes look
 * names up in system->bgm and system->se, which FileSound fills beforehand and which gain a 0
 * entry for a name nothing was filed under.
 */
#include "events/bgm_se.h"

#include <gtest/gtest.h>

#include "events/picture_scene.h"
#include "media/sound.h"
#include "support/scripted_event.h"

namespace sorivane::events {
namespace {

class BgmSeTest : public testing::PictureTest {
protected:
    // Sound events in a row, then an event that holds the script.
    void Script(const std::vector<std::string>& records) {
        for (const std::string& record : records) Add<BgmSe>(record);
        sequence->AddEvent(std::make_unique<testing::ScriptedEvent>("hold"));
    }
};

TEST_F(BgmSeTest, NewMusicPlaysBesideTheOldAndStopSilencesAllOfIt) {
    const int a = FileSound(system->bgm, "a.ogg");
    const int b = FileSound(system->bgm, "b.ogg");
    Script({"BGM:a.ogg\n", "BGM:b.ogg\n", "BGM:STOP\n"});

    Frames(1);
    EXPECT_EQ(media::IsSoundPlaying(a), 1);
    EXPECT_EQ(sequence->sound.bgmPlayType, media::kPlayLoop);
    Frames(1);
    EXPECT_EQ(media::IsSoundPlaying(a), 1);
    EXPECT_EQ(media::IsSoundPlaying(b), 1);
    // The stop record names no file, so it has to reach a as well as b, the one started last.
    Frames(1);
    EXPECT_EQ(media::IsSoundPlaying(a), 0);
    EXPECT_EQ(media::IsSoundPlaying(b), 0);
    Frames(1);
    EXPECT_TRUE(sequence->resident.empty());  // each finished after its request
}

TEST_F(BgmSeTest, EffectStopStopsOnlyTheLastEffect) {
    const int one = FileSound(system->se, "one.wav");
    const int two = FileSound(system->se, "two.wav");
    Script({"SE:one.wav\n", "SE:two.wav\n", "SE:STOP\n"});
    Frames(2);
    EXPECT_EQ(media::IsSoundPlaying(one), 1);
    EXPECT_EQ(media::IsSoundPlaying(two), 1);
    EXPECT_EQ(sequence->sound.sePlayType, media::kPlayBackground);
    // Unlike music, the earlier effect survives the stop: one keeps playing and two alone falls
    // silent.
    Frames(1);
    EXPECT_EQ(media::IsSoundPlaying(one), 1);
    EXPECT_EQ(media::IsSoundPlaying(two), 0);
}

TEST_F(BgmSeTest, RequestsAsTheRecordsSayThem) {
    FileSound(system->bgm, "m.ogg");
    struct Case {
        const char* record;
        bool isBgm;
        int handle;  // -2: the filed handle of the name
        int playType;
    };
    // STOP is matched by case. In capitals it gives handle -1, while the lower-case word goes
    // through the name lookup and ends as 0.
    const Case cases[] = {
        {"BGM:m.ogg\n", true, -2, media::kPlayLoop},
        {"BGM:STOP\n", true, -1, media::kPlayLoop},
        {"BGM:stop\n", true, 0, media::kPlayLoop},  // a name, filed with nothing
        {"SE:STOP\n", false, -1, media::kPlayBackground},
        {"BGM:m.ogg\nSE:x.wav\n", true, -2, media::kPlayLoop},  // music wins
    };
    for (const Case& c : cases) {
        auto event = Make<BgmSe>(c.record);
        EXPECT_TRUE(event->IsResident()) << c.record;
        const engine::SoundRequest& request = event->SoundRequestMade();
        EXPECT_EQ(request.isBgm, c.isBgm) << c.record;
        // The filed handle is known only at run time, so -2 is swapped for it here.
        EXPECT_EQ(request.handle, c.handle == -2 ? system->bgm.at("m.ogg") : c.handle) << c.record;
        EXPECT_EQ(request.playType, c.playType) << c.record;
        // Addresses are compared, so Request() must point at the very object SoundRequestMade()
        // returned, not at a copy.
        EXPECT_EQ(event->Request()->sound, &request) << c.record;
        // The first step hands the request over and the second finishes the event, so their order
        // matters.
        EXPECT_EQ(Step(*event), engine::kApplySound) << c.record;
        EXPECT_EQ(Step(*event), engine::kNext) << c.record;
    }
    EXPECT_EQ(system->bgm.at("stop"), 0);
}

TEST_F(BgmSeTest, ARecordWithNeitherMusicNorEffectFinishesWithoutARequest) {
    const int a = FileSound(system->bgm, "a.ogg");
    // Started outside the event, so its still playing afterwards shows the record left it alone.
    media::PlaySound(a, media::kPlayLoop);
    auto event = Make<BgmSe>("Volume:3\n");
    EXPECT_TRUE(event->IsResident());
    EXPECT_EQ(Step(*event), engine::kNext);
    EXPECT_EQ(media::IsSoundPlaying(a), 1);
    EXPECT_TRUE(sequence->sound.bgmStarted);
    EXPECT_TRUE(sequence->sound.seStarted);
}

TEST_F(BgmSeTest, SoundsNoPackHoldsAreSilent) {
    Script({"BGM:nothing.ogg\n", "SE:nothing.wav\n"});
    Frames(3);
    EXPECT_EQ(system->bgm.at("nothing.ogg"), 0);
    EXPECT_EQ(system->se.at("nothing.wav"), 0);
    // Index 2 is the holding event, so both silent records let the script move on.
    EXPECT_EQ(sequence->ScCounter, 2);
}

}  // namespace
}  // namespace sorivane::events
