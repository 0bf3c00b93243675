/*
 * Checks how the text of one record turns into an event object, and which game that object then
 * works on. KindOfRecord() and MakeEvent() are fed the same strings, so the code read from the tag
 * line and the class built from it are held against each other. The later tests begin the events:
 * first to see when the source is parsed into parameters, then with two equally furnished games,
 * one in engine::State() and one handed to MakeEvent(), where the effects may show in the second
 * alone.
 */
#include "project/event_factory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/engine_state.h"
#include "engine/event.h"
#include "engine/game.h"
#include "engine/texts.h"
#include "events/bgm_se.h"
#include "events/button.h"
#include "events/cbacklog.h"
#include "events/display.h"
#include "events/image.h"
#include "events/image_move.h"
#include "events/message/message.h"
#include "events/message/message_handle.h"
#include "events/select.h"
#include "events/volume.h"
#include "events/wait.h"
#include "flow/cload.h"
#include "flow/import.h"
#include "flow/move.h"
#include "flow/save.h"
#include "support/media_session.h"
#include "support/scripted_event.h"
#include "vars/branch.h"
#include "vars/control.h"
#include "vars/var.h"

namespace sorivane::project {
namespace {

// The code found in the text and the kind the event reports are separate numbers. CLOAD has code
// 0x2000 but reports 0x1000 as SAVE does, and VAR has code 0x20 but reports 0, so neither can be
// worked out from the other.
TEST(EventFactoryTest, EachTagMakesItsClassWithItsKind) {
    struct Case {
        const char* tag;
        std::type_index type;
        int code;
        int kind;
    };
    const Case cases[] = {
        {"<<MES>>", typeid(events::MessageHandle), 0x1, 0},
        {"<<IMG>>", typeid(events::Image), 0x2, 0x2},
        {"<<IMM>>", typeid(events::ImageMove), 0x4, 0x4},
        {"<<BGMSE>>", typeid(events::BgmSe), 0x8, 0},
        {"<<SELECT>>", typeid(events::Select), 0x10, 0x10},
        {"<<VAR>>", typeid(vars::Var), 0x20, 0},
        {"<<BRANCH>>", typeid(vars::Branch), 0x40, 0x40},
        {"<<WAIT>>", typeid(events::Wait), 0x80, 0x80},
        {"<<CONTROL>>", typeid(vars::Control), 0x100, 0x100},
        {"<<MOVE>>", typeid(flow::Move), 0x200, 0x200},
        {"<<IMPORT>>", typeid(flow::Import), 0x400, 0x400},
        {"<<BUTTON>>", typeid(events::Button), 0x800, 0x800},
        {"<<SAVE>>", typeid(flow::Save), 0x1000, 0x1000},
        {"<<CLOAD>>", typeid(flow::Cload), 0x2000, 0x1000},
        {"<<VOLUME>>", typeid(events::Volume), 0x4000, 0},
        {"<<CBACKLOG>>", typeid(events::CBacklog), 0x8000, 0x8000},
        {"<<DISPLAY>>", typeid(events::Display), 0x10000, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KindOfRecord(std::string(c.tag) + "\nA:1\n"), c.code) << c.tag;
        auto event = MakeEvent(std::string(c.tag) + "\nA:1\n");
        ASSERT_NE(event, nullptr) << c.tag;
        // typeid names the class of the made object when applied to the object through a
        // reference; applied to the pointer it would name the pointer's type.
        const engine::IEvent& made = *event;
        EXPECT_EQ(std::type_index(typeid(made)), c.type) << c.tag;
        EXPECT_EQ(event->Kind(), c.kind) << c.tag;
    }
}

TEST(EventFactoryTest, OnlyTheExactTagLineIsATag) {
    // The tag line runs up to the first LF and is compared byte for byte. In the first string a CR
    // stays at its end, so it does not match; other letter case and surrounding spaces are refused
    // too.
    for (const char* text : {"<<VAR>>\r\nA:1\n", "<<var>>\n", "<<Mes>>\n", " <<MES>>\n", "<<MES>> \n",
                             "Value:1\n", ""}) {
        EXPECT_EQ(KindOfRecord(text), engine::kCodeNone) << text;
        EXPECT_EQ(MakeEvent(text), nullptr) << text;
    }
    EXPECT_EQ(KindOfRecord("<<WAIT>>"), engine::kCodeWait);  // no LF: the whole text
}

TEST(EventFactoryTest, TheSourceIsEverythingAfterTheTagLine) {
    auto event = MakeEvent("<<VAR>>\nVarName:count\nValue:1\n");
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(event->Params().empty());  // parsed only when the event begins
    event->Begin(false);
    // Begin() gives one parameter per source line, here VarName and Value.
    ASSERT_EQ(event->Params().size(), 2u);
    EXPECT_EQ(static_cast<engine::Event&>(*event).Source(), "VarName:count\nValue:1\n");

    // A tag alone, with or without its LF, leaves an empty source, and beginning such an event
    // gives no parameters.
    for (const char* onlyTag : {"<<WAIT>>\n", "<<WAIT>>"}) {
        auto bare = MakeEvent(onlyTag);
        ASSERT_NE(bare, nullptr);
        EXPECT_EQ(static_cast<engine::Event&>(*bare).Source(), "");
        bare->Begin(false);
        EXPECT_TRUE(bare->Params().empty());
    }
}

// Two games alike in every way: the state home holds one, the events are
// made for the other. Whatever an event does must happen to its own game,
// never to the one it could find in the state home.
class MadeForTest : public testing::MediaSession {
protected:
    // The raw pointers borrow: the scripted events belong to sequences in the game's project and
    // dangle once its chapters are cleared. The message is owned here and has to outlive the
    // events that point at it.
    struct Furnished {
        engine::Game* game = nullptr;
        testing::ScriptedEvent* imported = nullptr;    // first event of c/lib
        testing::ScriptedEvent* definition = nullptr;  // first event of a button definition
        std::unique_ptr<events::Message> message;
    };

    void SetUp() override {
        MediaSession::SetUp();
        engine::State().game = std::make_unique<engine::Game>();
        Furnish(home_, engine::State().game.get());
        ownGame_ = std::make_unique<engine::Game>();
        Furnish(own_, ownGame_.get());
    }
    // The home game is owned by engine::State(), so its chapters are cleared by hand, while the
    // own game goes as a whole.
    void TearDown() override {
        // The events point at the messages, and the games' handles go before
        // the media layer ends.
        home_.game->project.chapters.clear();
        ownGame_.reset();
        own_.message.reset();
        home_.message.reset();
        MediaSession::TearDown();
    }

    static void Furnish(Furnished& furnished, engine::Game* game) {
        furnished.game = game;
        furnished.message = std::make_unique<events::Message>(game, 40, 0, 24);
        engine::Project& project = game->project;
        project.AddChapter(engine::texts::kButtonChapter, "root", {});
        furnished.definition = &Scripted(project.ChapterSequences(engine::texts::kButtonChapter), "def");
        project.AddChapter("c", "root", {});
        furnished.imported = &Scripted(project.ChapterSequences("c"), "lib");
        Scripted(project.ChapterSequences("c"), "s");  // the sequence on screen
    }
    // The reference is taken before the unique_ptr is moved away. The move leaves the object where
    // it is, so the reference holds as long as the sequence keeps the event.
    static testing::ScriptedEvent& Scripted(engine::SequenceSet& set, const std::string& name) {
        auto event = std::make_unique<testing::ScriptedEvent>(name);
        testing::ScriptedEvent& raw = *event;
        set.AddSequence(name, "", {}).AddEvent(std::move(event));  // begun once as it is added
        return raw;
    }

    std::unique_ptr<engine::Game> ownGame_;
    Furnished home_;
    Furnished own_;
};

TEST_F(MadeForTest, EventsWorkOnTheGameTheyAreMadeFor) {
    struct Case {
        const char* record;
        std::function<bool(const Furnished&)> reached;
    };
    // Adding a scripted event already begins it once, so the last two rows ask for more than one
    // begin.
    const Case cases[] = {
        {"<<SELECT>>\n\x81\xa1:SELECTSTART\nLeft\n",
         [](const Furnished& f) { return f.game->BacklogContains("Left\n"); }},
        {"<<MES>>\nHello\n", [](const Furnished& f) { return f.game->BacklogContains("Hello\n"); }},
        {"<<BGMSE>>\nBGM:m.ogg\n", [](const Furnished& f) { return f.game->bgm.count("m.ogg") == 1; }},
        {"<<BGMSE>>\nSE:s.wav\n", [](const Furnished& f) { return f.game->se.count("s.wav") == 1; }},
        {"<<IMG>>\nImgNum:1\nImgName:p.png\nSHOW:SHOW\n",
         [](const Furnished& f) {
             return f.game->img.count("p.png") == 1 && f.game->project.CurrentSequence()->layerOwners.count(1) == 1;
         }},
        {"<<IMPORT>>\nChapterName:c\nSequenceName:lib\n", [](const Furnished& f) { return f.imported->begins > 1; }},
        {"<<BUTTON>>\nSequenceName:def\n", [](const Furnished& f) { return f.definition->begins > 1; }},
    };
    for (const Case& c : cases) {
        auto event = MakeEvent(c.record, own_.game, own_.message.get());
        ASSERT_NE(event, nullptr) << c.record;
        event->Begin(false);
        // The first check shows that the event had an effect at all, the second that none of it
        // landed in the game of engine::State().
        EXPECT_TRUE(c.reached(own_)) << c.record;
        EXPECT_FALSE(c.reached(home_)) << c.record;
        own_.game->project.CurrentSequence()->layerOwners.clear();  // the event goes now
    }
}

}  // namespace
}  // namespace sorivane::project
