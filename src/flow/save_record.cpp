/*
 * Takes a snapshot of the running game into a SaveRecord. CaptureSaveRecord reads the current
 * sequence, the engine state and the message window, and builds a separate record that replaces
 * the caller's only at the end. Picture and music handles are turned back into the names they are
 * filed under. System buttons and stack entries are stored as places (chapter, sequence, index)
 * rather than as pointers, and what belongs to the option chapter is left out.
 */
#include "flow/save_record.h"

#include "engine/engine_state.h"
#include "engine/event_kind.h"
#include "engine/game.h"
#include "engine/layers.h"
#include "engine/texts.h"

namespace sorivane::flow {

namespace {

// The first name (in name order) filed under handle; -1 names nothing.
std::string NameOf(const engine::HandleTable& table, int handle) {
    // Checked before the search, so that a name filed under -1 is not returned for "no handle".
    if (handle == -1) return {};
    for (const auto& [name, filed] : table) {
        if (filed == handle) return name;
    }
    return {};
}

// A null result means the parameter is absent, which a present but empty value does not.
const std::string* FirstParam(const engine::IEvent& event, const char* name) {
    for (const engine::EventParam& param : event.Params()) {
        if (param.name == name) return &param.value;
    }
    return nullptr;
}

bool IsSavedButton(const engine::IEvent& event) {
    if ((event.Kind() & engine::kind::kButton) == 0) return false;
    const std::string* type = FirstParam(event, "Type");
    return type && *type == "SYSTEM" && event.ChapterName() != engine::texts::kOptionChapter;
}

}  // namespace

std::string FormatSaveDate(const std::tm& local) {
    // std::tm counts years from 1900 and months from 0: tm_year 124, tm_mon 0, tm_mday 5 at
    // 09:03:07 gives "2024/1/5 9:3:7".
    return std::to_string(local.tm_year + 1900) + "/" + std::to_string(local.tm_mon + 1) + "/" +
           std::to_string(local.tm_mday) + " " + std::to_string(local.tm_hour) + ":" +
           std::to_string(local.tm_min) + ":" + std::to_string(local.tm_sec);
}

bool CaptureSaveRecord(engine::Game& game, const std::tm& now, SaveRecord& record) {
    engine::Sequence* sequence = game.project.CurrentSequence();
    if (!sequence) return false;

    // Filled from empty, so nothing from an earlier use of the caller's record is left in its
    // lists.
    SaveRecord captured;
    captured.date = FormatSaveDate(now);
    captured.lastMessage = game.LastBacklog();
    captured.chapter = game.project.CurrentChapterName();
    captured.sequence = sequence->name;
    captured.ScCounter = sequence->ScCounter;

    std::vector<engine::Layer> visible;
    engine::CollectLayers(sequence->layers, visible);
    for (const engine::Layer& layer : visible) {
        // The system key itself is left out too. Both lists grow together after this test, so
        // index i in each means the same layer.
        if (layer.key >= engine::kSystemLayerKey) continue;
        captured.layers.push_back(layer);
        captured.imageNames.push_back(NameOf(game.img, layer.image));
    }
    captured.bgmHandle = sequence->sound.bgmHandle;
    captured.bgmPlayType = sequence->sound.bgmPlayType;
    captured.bgmName = NameOf(game.bgm, sequence->sound.bgmHandle);

    for (const engine::IEvent* event : sequence->resident) {
        if (IsSavedButton(*event)) {
            captured.residentButtons.push_back({event->ChapterName(), event->SequenceName(), event->Index()});
        }
    }
    const auto& stack = engine::State().EventStack;
    // Walks from the back: EventStack entries A, B, C are recorded as C, B, A, so whoever rebuilds
    // the stack must reverse them.
    for (auto entry = stack.rbegin(); entry != stack.rend(); ++entry) {
        const engine::IEvent& event = **entry;
        if (event.ChapterName() == engine::texts::kOptionChapter) continue;
        const std::string* result = FirstParam(event, "Result");
        captured.stack.push_back(
            {event.ChapterName(), event.SequenceName(), event.Index(), result ? *result : std::string()});
    }
    captured.variables = engine::State().LocalVars;
    captured.nameLayerKey = engine::MessageWindow().NameLayerRecord.key;
    captured.messageLayerKey = engine::MessageWindow().MessageLayerRecord.key;
    record = std::move(captured);
    return true;
}

}  // namespace sorivane::flow
