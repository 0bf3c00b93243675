/*
 * Creates the single game object inside the engine state, loads the project into it and selects
 * the sequence to play. Create comes first, then Init, then optionally StartAt, which replaces the
 * title selection made by Init. Restore can run later, using the same handle tables and message
 * that Init filled.
 */
#include "app/system.h"

#include "engine/device_restore.h"
#include "engine/engine_state.h"
#include "engine/look_ahead.h"
#include "engine/project.h"
#include "engine/sequence.h"
#include "engine/texts.h"
#include "events/message/message.h"
#include "media/debug.h"
#include "platform/sjis.h"
#include "project/load.h"

namespace sorivane::app {

namespace {
// Where the message text starts in its layer, and the character cell.
constexpr int kMessageOriginX = 40;
constexpr int kMessageOriginY = 0;
constexpr int kMessagePitch = 24;
}  // namespace

System::System() = default;

// The events of the project point at the message: the project goes first.
System::~System() { project.chapters.clear(); }

// The constructor is private, so the object is made with new here instead of make_unique. When a
// game already exists, the caller gets that one back.
System* System::Create() {
    std::unique_ptr<engine::Game>& game = engine::State().game;
    if (game != nullptr) {
        media::DebugPrint("%s", engine::texts::kSystemExists);
        return Instance();
    }
    game.reset(new System());
    return Instance();
}

// Null before Create and after Destroy. The unchecked cast relies on the engine state's game being
// a System whenever it is set.
System* System::Instance() { return static_cast<System*>(engine::State().game.get()); }

void System::Destroy() { engine::State().game.reset(); }

bool System::Init(project::ScriptsReadAhead* scripts) {
    // Made before the loader, which takes the bare pointer; the message stays owned here.
    message = std::make_unique<events::Message>(this, kMessageOriginX, kMessageOriginY, kMessagePitch);
    project::Load load(&img, &cg, &bg, &bgm, &se, &project, this, message.get());
    if (!load.StartUp(scripts)) {
        SetLoadError(load.Error());
        return false;
    }
    if (project.FindChapter(engine::texts::kTitleChapter) == nullptr) {
        SetLoadError("the project has no chapter " + platform::SjisToUtf8(engine::texts::kTitleChapter));
        return false;
    }
    project.SelectChapter(engine::texts::kTitleChapter);
    project.ChapterSequences(engine::texts::kTitleChapter).SelectSequence(engine::texts::kTitleSequence);
    // The title's first pictures decode while the player finishes starting.
    if (engine::Sequence* title = project.CurrentSequence()) engine::LookAhead(*title);
    return true;
}

// Everything is checked before anything is selected, so a refusal leaves the title selected. With
// 5 events, indexes 0 to 4 are accepted; an empty sequence accepts none.
bool System::StartAt(const std::string& chapter, const std::string& sequence, int index) {
    engine::Chapter* found = project.FindChapter(chapter);
    engine::Sequence* start = found ? found->sequences.FindSequence(sequence) : nullptr;
    if (start == nullptr || index < 0 || index >= static_cast<int>(start->Events().size())) return false;
    project.SelectChapter(chapter);
    found->sequences.SelectSequence(sequence);
    start->SetCounter(index);
    // The loader began each sequence's first event already.
    if (index != 0) start->Events()[static_cast<std::size_t>(index)]->Begin(false);
    engine::LookAhead(*start);
    return true;
}

void System::Restore() {
    project::Load load(&img, &cg, &bg, &bgm, &se, &project, this, message.get());
    // The handles are refilled before the scene is rebuilt, because the layers are drawn from
    // those pictures.
    load.Restore();
    engine::RestoreDevice(project.CurrentSequence());
}

}  // namespace sorivane::app
