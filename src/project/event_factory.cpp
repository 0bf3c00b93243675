/*
 * Turns a record's first line into a kind code, the code into an event object, and hands that
 * object the rest of the record as its source. MakeEvent runs these steps in order; an event taken
 * from CreateEvent directly has not been given a source yet.
 */
#include "project/event_factory.h"

#include <string>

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
#include "vars/branch.h"
#include "vars/control.h"
#include "vars/var.h"

namespace sorivane::project {

using engine::EventKindCode;

EventKindCode KindOfRecord(std::string_view recordText) {
    // Without an LF, find gives npos and substr takes the whole text. The match is exact, so a CR
    // or blank before the LF counts as part of the line.
    const std::string_view firstLine = recordText.substr(0, recordText.find('\n'));
    for (const engine::RecordTag& tag : engine::kRecordTags) {
        if (tag.tag == firstLine) return tag.code;
    }
    return engine::kCodeNone;
}

// The caller owns the new event; game and message are passed on as plain pointers. A new kind
// needs a case here as well as its tag in kRecordTags, or MakeEvent returns null for its records.
std::unique_ptr<engine::IEvent> CreateEvent(int code, engine::Game* game, events::Message* message) {
    switch (code) {
        case engine::kCodeMes: return std::make_unique<events::MessageHandle>(message);
        case engine::kCodeImg: return std::make_unique<events::Image>(game);
        case engine::kCodeImm: return std::make_unique<events::ImageMove>(game);
        case engine::kCodeBgmSe: return std::make_unique<events::BgmSe>(game);
        case engine::kCodeSelect: return std::make_unique<events::Select>(game);
        case engine::kCodeVar: return std::make_unique<vars::Var>();
        case engine::kCodeBranch: return std::make_unique<vars::Branch>();
        case engine::kCodeWait: return std::make_unique<events::Wait>();
        case engine::kCodeControl: return std::make_unique<vars::Control>();
        case engine::kCodeMove: return std::make_unique<flow::Move>();
        case engine::kCodeImport: return std::make_unique<flow::Import>(game);
        case engine::kCodeButton: return std::make_unique<events::Button>(game);
        case engine::kCodeSave: return std::make_unique<flow::Save>(game);
        case engine::kCodeCload: return std::make_unique<flow::Cload>(game);
        case engine::kCodeVolume: return std::make_unique<events::Volume>();
        case engine::kCodeCBacklog: return std::make_unique<events::CBacklog>(game);
        case engine::kCodeDisplay: return std::make_unique<events::Display>();
        default: return nullptr;
    }
}

std::unique_ptr<engine::IEvent> MakeEvent(std::string_view recordText, engine::Game* game,
                                          events::Message* message) {
    std::unique_ptr<engine::IEvent> event = CreateEvent(KindOfRecord(recordText), game, message);
    if (event == nullptr) return nullptr;
    // The tag line is never part of the source, also when it has no LF.
    const std::size_t lineEnd = recordText.find('\n');
    // For "T", LF, "ab", lineEnd is 1 and the source is "ab"; when the LF is the last byte, substr
    // starts at the end and gives an empty view.
    const std::string_view source =
        lineEnd == std::string_view::npos ? std::string_view() : recordText.substr(lineEnd + 1);
    // recordText only views the caller's bytes, so the source is passed as a string of its own.
    event->SetSource(std::string(source));
    return event;
}

}  // namespace sorivane::project
