#include "project/event_factory.h"

#include <gtest/gtest.h>

#include <typeindex>

#include "engine/event.h"
#include "events/bgm_se.h"
#include "events/button.h"
#include "events/cbacklog.h"
#include "events/display.h"
#include "events/image.h"
#include "events/image_move.h"
#include "events/message/message_handle.h"
#include "events/select.h"
#include "events/volume.h"
#include "events/wait.h"
#include "flow/cload.h"
#include "flow/import.h"
#include "flow/move.h"
#include "flow/save.h"
#include "vars/branch.h"
#include "vars/control.h"
#include "vars/var.h"

namespace sorivane::project {
namespace {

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
        const engine::IEvent& made = *event;
        EXPECT_EQ(std::type_index(typeid(made)), c.type) << c.tag;
        EXPECT_EQ(event->Kind(), c.kind) << c.tag;
    }
}

TEST(EventFactoryTest, OnlyTheExactTagLineIsATag) {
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
    ASSERT_EQ(event->Params().size(), 2u);
    EXPECT_EQ(static_cast<engine::Event&>(*event).Source(), "VarName:count\nValue:1\n");

    for (const char* onlyTag : {"<<WAIT>>\n", "<<WAIT>>"}) {
        auto bare = MakeEvent(onlyTag);
        ASSERT_NE(bare, nullptr);
        EXPECT_EQ(static_cast<engine::Event&>(*bare).Source(), "");
        bare->Begin(false);
        EXPECT_TRUE(bare->Params().empty());
    }
}

}  // namespace
}  // namespace sorivane::project
