#include "flow/restore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/engine_state.h"
#include "engine/game.h"
#include "engine/layers.h"
#include "engine/message_window.h"
#include "engine/texts.h"
#include "flow/flow_game.h"
#include "flow/cload.h"
#include "flow/save.h"
#include "flow/save_file.h"
#include "media/image.h"
#include "project/event_factory.h"
#include "support/game_folder.h"
#include "support/media_bytes.h"
#include "support/media_session.h"
#include "support/scripted_event.h"

namespace sorivane::flow {
namespace {

using testing::ScriptedEvent;

// Chapter c with sequences s (6 events) and t (3 events); a picture
// room.png and a music m1.ogg in the game's tables.
class RestoreTest : public testing::OneChapterGame {
protected:
    void SetUp() override {
        OneChapterGame::SetUp();
        engine::SequenceSet& set = game_->project.ChapterSequences("c");
        t_ = &Fill(set.AddSequence("t", "", {}), 3);
        s_ = &Fill(set.AddSequence("s", "", {}), 6);
        room_ = testing::MakePicture(8, 8, 0xFF406080);
        game_->img["room.png"] = room_;
        game_->bgm["m1.ogg"] = 77;
    }

    engine::Sequence& Fill(engine::Sequence& sequence, int count) {
        for (int i = 0; i < count; ++i) {
            auto event = std::make_unique<ScriptedEvent>("e");
            event->SetPlace("c", sequence.name, i);
            sequence.AddEvent(std::move(event));
        }
        return sequence;
    }

    ScriptedEvent& At(engine::Sequence& sequence, int index) {
        return static_cast<ScriptedEvent&>(*sequence.Events().at(static_cast<std::size_t>(index)));
    }

    // The saved scene: s at event 2, room.png on layer 10, the name window on
    // layer 900, music, a system button of t, a branch and a call on the
    // stack, one variable.
    void BuildScene() {
        s_->ScCounter = 2;
        engine::PutLayer(s_->layers, engine::Layer{10, 5, 6, 8, 8, 200, room_, room_});
        const int plate = media::MakeRenderTarget(8, 8, 1);
        engine::PutLayer(s_->layers, engine::Layer{900, 0, 500, 8, 8, 255, -1, plate});
        engine::MessageWindow().NameLayerRecord.key = 900;
        engine::MessageWindow().MessageLayerRecord.key = 901;
        s_->sound.bgmHandle = 77;
        ScriptedEvent& button = At(*t_, 1);
        button.kind = engine::kind::kButton;
        button.SetSource("Type:SYSTEM");  // Begin parses the parameters again
        button.ParseParams("Type:SYSTEM");
        s_->resident.push_back(&button);
        At(*t_, 0).kind = engine::kind::kBranch;
        At(*t_, 0).PushResult(1);
        At(*t_, 2).PushResult(-1);
        engine::State().LocalVars = {{"a", "1"}};
    }

    // Moves the game somewhere else entirely.
    void ChangeEverything() {
        game_->project.ChapterSequences("c").SelectSequence("t");
        s_->ScCounter = 4;
        engine::ClearLayers(s_->layers);
        s_->ClearResident();
        s_->sound.bgmHandle = -1;
        engine::State().EventStack.clear();
        engine::State().LocalVars = {{"z", "9"}};
        engine::MessageWindow().NameLayerRecord.key = 1;
        game_->AddBacklog("later");
    }

    // The text section of a slot file from its third line on (date and last
    // message left out).
    std::string SavedPlace(const std::string& file) {
        const std::string bytes = folder_.Read(file);
        std::string_view thumbnail;
        std::string_view text;
        EXPECT_TRUE(SplitSlotFile(bytes, &thumbnail, &text));
        return std::string(text.substr(text.find("Chapter:")));
    }

    engine::Sequence* s_ = nullptr;
    engine::Sequence* t_ = nullptr;
    int room_ = -1;
};

TEST_F(RestoreTest, ASaveAChangeALoadAndASecondSaveGiveTheFirstStateBack) {
    BuildScene();
    ASSERT_TRUE(SaveGame(*game_, "slot"));
    const std::string first = SavedPlace("savedata/slot.dat");
    ChangeEverything();
    const int begunBefore = At(*s_, 2).begins;
    const int buttonBegunBefore = At(*t_, 1).begins;

    ASSERT_TRUE(LoadGame(*game_, "slot"));
    EXPECT_EQ(game_->project.CurrentSequence(), s_);
    EXPECT_EQ(s_->ScCounter, 2);
    EXPECT_EQ(At(*s_, 2).begins, begunBefore + 2);  // by the sequence and by the restore
    EXPECT_TRUE(game_->backlog.empty());

    const engine::Layer& picture = s_->layers.at(10);
    EXPECT_EQ(picture.image, room_);
    EXPECT_NE(picture.screen, -1);
    EXPECT_EQ(picture.x, 5);
    EXPECT_EQ(picture.alpha, 200);
    EXPECT_EQ(testing::PixelAt(picture.screen, 3, 3), 0xFF406080u);  // redrawn from its picture
    EXPECT_EQ(engine::MessageWindow().NameLayerRecord.key, 900);
    EXPECT_EQ(engine::MessageWindow().NameLayerRecord.screen, s_->layers.at(900).screen);
    EXPECT_EQ(engine::State().RestoreScreens.size(), 2u);

    EXPECT_EQ(s_->sound.bgmHandle, 77);
    EXPECT_EQ(s_->sound.bgmPlayType, 3);
    EXPECT_FALSE(s_->sound.bgmStarted);

    ASSERT_EQ(s_->resident.size(), 1u);
    EXPECT_EQ(s_->resident.front(), &At(*t_, 1));
    EXPECT_EQ(At(*t_, 1).begins, buttonBegunBefore + 1);
    EXPECT_EQ(engine::State().LocalVars, (std::map<std::string, std::string>{{"a", "1"}}));
    const auto& stack = engine::State().EventStack;
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack.front(), &At(*t_, 2));  // the newest
    EXPECT_EQ(stack.back(), &At(*t_, 0));
    EXPECT_TRUE(At(*t_, 0).ParamIs("Result", "TRUE"));
    EXPECT_FALSE(At(*t_, 2).HasParam("Result"));

    ASSERT_TRUE(SaveGame(*game_, "again"));
    EXPECT_EQ(SavedPlace("savedata/again.dat"), first);
}

TEST_F(RestoreTest, ACloadEventLoadsItsTargetAndMayEndTheGameToo) {
    BuildScene();
    ASSERT_TRUE(SaveGame(*game_, "slot"));
    ChangeEverything();
    auto cload = project::MakeEvent(testing::Sjis("<<CLOAD>>\nTarget:slot\nExit:1"), game_);
    cload->Begin(false);
    EXPECT_EQ(cload->Run(game_->project, game_->project.ChapterSequences("c"), *t_), engine::kStopFrame);
    EXPECT_EQ(game_->project.CurrentSequence(), s_);
    EXPECT_EQ(s_->ScCounter, 2);
    EXPECT_TRUE(engine::State().QuitRequested);
}

TEST_F(RestoreTest, DamagedSlotsAreRejectedWholeAndTheGameGoesOn) {
    BuildScene();
    ASSERT_TRUE(SaveGame(*game_, "slot"));
    const std::string good = folder_.Read("savedata/slot.dat");
    ChangeEverything();
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string bytes = good;
        const std::size_t at = bytes.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return bytes.replace(at, from.size(), to);
    };
    const auto cut = good.find("<<EVENT>>");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"length past the end", std::string("\xFF\xFF\x00\x00", 4) + good.substr(4)},
        {"negative length", std::string("\x00\x00\x00\x80", 4) + good.substr(4)},
        {"chapter that does not exist", replaced("Chapter:c\n", "Chapter:gone\n")},
        {"sequence that does not exist", replaced("Sequence:s\n", "Sequence:gone\n")},
        {"header line shorter than its key", replaced("ScCounter:2\n", "ScC\n")},
        {"layer larger than any picture", replaced("DX:8\n", "DX:100000\n")},
        {"button at a missing index", replaced("<<EVENT>>\nc\nt\n1\n", "<<EVENT>>\nc\nt\n3\n")},
        {"button in a missing sequence", replaced("<<EVENT>>\nc\nt\n", "<<EVENT>>\nc\nu\n")},
        {"stack entry in a missing chapter", replaced("<<STACK>>\nc\nt\n0\n", "<<STACK>>\nx\nt\n0\n")},
        {"stack entry at a negative index", replaced("<<STACK>>\nc\nt\n2\n", "<<STACK>>\nc\nt\n-1\n")},
        {"block cut off", good.substr(0, cut + 12)},
        // Saves of an older version of the game: records were added or taken out since.
        {"saved position past the sequence's end", replaced("ScCounter:2\n", "ScCounter:6\n")},
        {"saved position before its start", replaced("ScCounter:2\n", "ScCounter:-1\n")},
        {"button entry at a record that is no button", replaced("<<EVENT>>\nc\nt\n1\n", "<<EVENT>>\nc\nt\n2\n")},
    };
    for (const auto& c : cases) {
        folder_.Write("savedata/bad.dat", c.bytes);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(LoadGame(*game_, "bad")) << c.what;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.rfind("sorivane: could not load " + folder_.Root() + "/savedata/bad.dat: ", 0), 0u)
            << c.what << ": " << said;
        EXPECT_EQ(game_->project.CurrentSequence(), t_) << c.what;
        EXPECT_EQ(s_->ScCounter, 4) << c.what;
        EXPECT_EQ(engine::State().LocalVars, (std::map<std::string, std::string>{{"z", "9"}})) << c.what;
        EXPECT_TRUE(engine::State().EventStack.empty()) << c.what;
        EXPECT_FALSE(s_->layers.at(10).Visible()) << c.what;
        EXPECT_EQ(game_->backlog.size(), 1u) << c.what;
    }
    // An empty slot is no fault: nothing is said.
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadGame(*game_, "missing"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(LoadGame(*game_, "../savedata/slot"));
    EXPECT_EQ(game_->project.CurrentSequence(), t_);
}

// A game update that drops or renames a picture or a music must not make
// older saves unloadable: the layer comes back blank (still there, so a
// later save keeps it), the music stays silent, the rest is restored.
TEST_F(RestoreTest, ASaveNamingAPictureOrMusicNoPackHoldsStillLoads) {
    BuildScene();
    ASSERT_TRUE(SaveGame(*game_, "slot"));
    std::string bytes = folder_.Read("savedata/slot.dat");
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"ImgName:room.png\n", "ImgName:gone.png\n"},
                                   {"BGM:m1.ogg\n", "BGM:gone.ogg\n"}}) {
        const std::size_t at = bytes.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        bytes.replace(at, from.size(), to);
    }
    folder_.Write("savedata/renamed.dat", bytes);
    ChangeEverything();
    s_->sound.bgmStarted = true;

    ASSERT_TRUE(LoadGame(*game_, "renamed"));
    EXPECT_EQ(game_->project.CurrentSequence(), s_);
    EXPECT_EQ(s_->ScCounter, 2);
    const engine::Layer& blank = s_->layers.at(10);
    EXPECT_EQ(blank.image, -1);
    EXPECT_NE(blank.screen, -1);
    EXPECT_TRUE(blank.Visible());
    EXPECT_EQ(blank.x, 5);
    EXPECT_EQ(s_->sound.bgmHandle, -1);
    EXPECT_TRUE(s_->sound.bgmStarted);  // nothing pending to start
    EXPECT_EQ(engine::State().LocalVars, (std::map<std::string, std::string>{{"a", "1"}}));
    EXPECT_EQ(engine::State().EventStack.size(), 2u);
}

TEST_F(RestoreTest, ASavedCounterOutsideTheSequenceIsRefused) {
    SaveRecord record;
    record.chapter = "c";
    record.sequence = "s";
    record.ScCounter = 6;
    s_->ScCounter = 1;
    game_->project.ChapterSequences("c").SelectSequence("t");
    EXPECT_FALSE(RestoreSaveRecord(*game_, record));
    EXPECT_EQ(game_->project.CurrentSequence(), t_);
    EXPECT_EQ(s_->ScCounter, 1);
}

TEST_F(RestoreTest, ASecondLoadReleasesTheScreensOfTheFirstThatNoLayerShows) {
    BuildScene();
    ASSERT_TRUE(SaveGame(*game_, "slot"));
    ASSERT_TRUE(LoadGame(*game_, "slot"));
    const int firstPicture = s_->layers.at(10).screen;
    const int firstPlate = s_->layers.at(900).screen;
    // Another sequence still shows the first plate.
    t_->layers[900] = s_->layers.at(900);
    ASSERT_TRUE(LoadGame(*game_, "slot"));
    int width = 0;
    int height = 0;
    EXPECT_EQ(media::GetImageSize(firstPicture, &width, &height), -1);
    EXPECT_EQ(media::GetImageSize(firstPlate, &width, &height), 0);
    EXPECT_EQ(media::GetImageSize(s_->layers.at(10).screen, &width, &height), 0);
}

TEST_F(RestoreTest, TheFrameAfterALoadRunsTheRestoredSequence) {
    BuildScene();
    ASSERT_TRUE(SaveGame(*game_, "slot"));
    ChangeEverything();
    engine::SequenceSet& set = game_->project.ChapterSequences("c");
    engine::Sequence& loader = set.AddSequence("u", "", {});
    auto cload = project::MakeEvent(testing::Sjis("<<CLOAD>>\nTarget:slot"), game_);
    cload->SetPlace("c", "u", 0);
    loader.AddEvent(std::move(cload));  // the first event is begun as it is added
    ASSERT_EQ(game_->project.CurrentSequence(), &loader);

    game_->project.Frame();
    EXPECT_EQ(game_->project.CurrentSequence(), s_);
    const int runsBefore = At(*s_, 2).runs;
    game_->project.Frame();
    EXPECT_EQ(At(*s_, 2).runs, runsBefore + 1);
    EXPECT_FALSE(engine::State().QuitRequested);
}

// A load that finds nothing, as the current event, stays current and tries
// again every frame: the records after it never run on a failed load. A
// slot found damaged is read again only once its file has changed.
TEST_F(RestoreTest, ACurrentLoadWaitsForItsSlotAndRereadsADamagedOneOnlyOnceChanged) {
    BuildScene();
    ASSERT_TRUE(SaveGame(*game_, "saved"));
    const std::string good = folder_.Read("savedata/saved.dat");
    ChangeEverything();
    engine::SequenceSet& set = game_->project.ChapterSequences("c");
    engine::Sequence& loader = set.AddSequence("u", "", {});
    for (const char* record : {"<<CLOAD>>\nTarget:slot", "<<VAR>>\nName:after\nVal:1"}) {
        auto event = project::MakeEvent(testing::Sjis(record), game_);
        event->SetPlace("c", "u", static_cast<int>(loader.Events().size()));
        loader.AddEvent(std::move(event));
    }
    const auto stillWaiting = [&](const char* when) {
        EXPECT_EQ(game_->project.CurrentSequence(), &loader) << when;
        EXPECT_EQ(loader.ScCounter, 0) << when;
        EXPECT_EQ(engine::State().LocalVars.count("after"), 0u) << when;
    };

    game_->project.Frame();
    game_->project.Frame();
    stillWaiting("no slot");

    // Damaged (a chapter the game lacks), then mended in place with the
    // same size and time: taken for the same file, so not read again.
    std::string damaged = good;
    damaged.replace(damaged.find("Chapter:c\n"), 10, "Chapter:x\n");
    folder_.Write("savedata/slot.dat", damaged);
    const std::filesystem::path slot = std::filesystem::path(folder_.Root()) / "savedata/slot.dat";
    // Whole seconds, set both times: some file systems' libraries set and
    // read a file's time only to the second.
    const auto written =
        std::chrono::floor<std::chrono::seconds>(std::filesystem::last_write_time(slot)) - std::chrono::seconds(10);
    std::filesystem::last_write_time(slot, written);
    game_->project.Frame();
    stillWaiting("damaged slot");
    folder_.Write("savedata/slot.dat", good);
    std::filesystem::last_write_time(slot, written);
    game_->project.Frame();
    stillWaiting("damaged slot, unchanged stamp");

    std::filesystem::last_write_time(slot, written + std::chrono::seconds(1));
    game_->project.Frame();
    EXPECT_EQ(game_->project.CurrentSequence(), s_);
    EXPECT_EQ(s_->ScCounter, 2);
}

// The loading screen's events run once in the restoring frame; the ones that
// have not finished stay resident ahead of the saved system buttons.
TEST_F(RestoreTest, TheLoadingScreenRunsOverTheRestoredScene) {
    game_->project.AddChapter(engine::texts::kLoadingChapter, "root", {});
    engine::Sequence& loading =
        Fill(game_->project.ChapterSequences(engine::texts::kLoadingChapter).AddSequence(engine::texts::kLoadingSequence, "", {}), 3);
    game_->project.SelectChapter("c");
    ScriptedEvent& done = At(loading, 0);
    ScriptedEvent& stays = At(loading, 1);
    ScriptedEvent& reloads = At(loading, 2);
    done.finalCode = engine::kNext;
    stays.finalCode = engine::kStay;
    bool nestedLoad = true;
    reloads.onRun = [&] { nestedLoad = LoadGame(*game_, "slot"); };
    reloads.finalCode = engine::kNext;
    BuildScene();
    ASSERT_TRUE(SaveGame(*game_, "slot"));
    ChangeEverything();

    ASSERT_TRUE(LoadGame(*game_, "slot"));
    EXPECT_FALSE(nestedLoad);  // a load from the loading screen would never end
    EXPECT_EQ(done.runs, 1);
    EXPECT_EQ(reloads.runs, 1);
    EXPECT_EQ(s_->resident, (std::list<engine::IEvent*>{&stays, &At(*t_, 1)}));

    // An event that stops the resident pass leaves the later ones unrun.
    done.finalCode = engine::kStopResidents;
    ASSERT_TRUE(LoadGame(*game_, "slot"));
    EXPECT_EQ(stays.runs, 1);
    EXPECT_EQ(s_->resident, (std::list<engine::IEvent*>{&done, &stays, &reloads, &At(*t_, 1)}));
    EXPECT_TRUE(LoadGame(*game_, "slot"));  // nothing is left marked as running
}

}  // namespace
}  // namespace sorivane::flow
