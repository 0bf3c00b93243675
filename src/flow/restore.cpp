/*
 * Rebuilds a saved scene in three stages: check, prepare, apply. RestoreRefusal looks up each
 * place the record names without changing anything, and only a record that passes goes on to
 * RestoreSaveRecord, which turns picture and music names into handles and gives the layers new
 * screens. RestoreSequence then empties the target sequence and the shared engine state and fills
 * them again in a fixed order: cursor, music, layers, loading screen, buttons, variables, stack.
 * The order matters because the loading-screen events really run in the middle and may touch state
 * that the later steps set. RestoreRunning in the engine state keeps such an event from starting a
 * second restore inside the first.
 */
#include "flow/restore.h"

#include <memory>
#include <vector>

#include "engine/engine_state.h"
#include "engine/event.h"
#include "engine/game.h"
#include "engine/layers.h"
#include "engine/message_window.h"
#include "engine/quiet_frame.h"
#include "engine/runner.h"
#include "engine/texts.h"
#include "media/image.h"
#include "media/screen.h"

namespace sorivane::flow {

namespace {

// The event at a saved place, or null when the place does not exist.
engine::IEvent* EventAt(engine::Project& project, const std::string& chapter, const std::string& sequence,
                        int index) {
    engine::Chapter* found = project.FindChapter(chapter);
    engine::Sequence* named = found ? found->sequences.FindSequence(sequence) : nullptr;
    if (!named || index < 0 || index >= static_cast<int>(named->Events().size())) return nullptr;
    return named->Events()[static_cast<std::size_t>(index)].get();
}

// An unnamed or unknown resource becomes -1, which later code reads as no picture or no music, so
// a missing name does not stop the load.
int HandleOf(const engine::HandleTable& table, const std::string& name) {
    if (name.empty()) return -1;
    const auto found = table.find(name);
    return found == table.end() ? -1 : found->second;
}

// Turns a saved result text back into the number PushResult takes. A text that matches none of the
// four known ones gives 4, the code Move also uses to push an entry while "Result" stays as it is.
int ResultCode(const std::string& text) {
    for (int code = 0; code < 4; ++code) {
        if (text == engine::kResultTexts[code]) return code;
    }
    return 4;
}

// A fresh screen of the layer's size with its picture drawn in (blank when
// the layer names none).
int LayerScreen(const engine::Layer& layer) {
    // RestoreRefusal checks only the upper size limit, so a zero or negative side gets this far;
    // such a layer is given no screen.
    if (layer.width <= 0 || layer.height <= 0) return -1;
    const int screen = media::MakeRenderTarget(layer.width, layer.height, 1);
    if (screen != -1 && layer.image != -1) {
        media::SetRenderTarget(screen);
        media::ClearScreen();
        media::DrawImage(0, 0, layer.image, 1);
        // Drawing goes back to the back buffer, or whatever is drawn next would land on this
        // layer's screen.
        media::SetRenderTarget(media::kBackBuffer);
    }
    return screen;
}

// Looks at the message window's two records and at the layers of every sequence in every chapter,
// not just the current one, because a sequence left earlier still holds its layers and may be
// shown again.
bool ScreenInUse(engine::Project& project, int screen) {
    const engine::MessageWindowState& window = engine::MessageWindow();
    if (window.NameLayerRecord.screen == screen || window.MessageLayerRecord.screen == screen) return true;
    for (const auto& [chapterName, chapter] : project.chapters) {
        for (const auto& [sequenceName, sequence] : chapter->sequences.sequences) {
            for (const auto& [key, layer] : sequence->layers) {
                if (layer.screen == screen) return true;
            }
        }
    }
    return false;
}

// The screens an earlier load made that no layer shows any more; without
// this every load would keep the previous scene's surfaces for good.
void ReleaseOldScreens(engine::Project& project, const std::vector<engine::Layer>& old) {
    for (const engine::Layer& layer : old) {
        if (layer.screen != -1 && !ScreenInUse(project, layer.screen)) media::DeleteHandle(layer.screen);
    }
}

// The project's loading screen over the restored scene: each of its events
// is begun and made resident; it runs once now, and stays resident only
// when it has not finished. A project without that sequence shows none.
void ShowLoadingScreen(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) {
    engine::Chapter* chapter = project.FindChapter(engine::texts::kLoadingChapter);
    engine::Sequence* loading = chapter ? chapter->sequences.FindSequence(engine::texts::kLoadingSequence) : nullptr;
    // The front() call below needs at least one event, so an empty loading sequence is treated
    // like a missing one.
    if (!loading || loading->Events().empty()) return;
    loading->Events().front()->Begin(true);  // as a sequence looked up by name starts
    bool stopped = false;
    for (const std::unique_ptr<engine::IEvent>& owned : loading->Events()) {
        engine::IEvent* event = owned.get();
        event->Begin(true);
        // The event joins the resident list before it runs, so the pop_back below takes off this
        // same event only while Run leaves it last in the list.
        sequence.resident.push_back(event);
        // After an event has answered kStopResidents, the remaining ones are still begun and made
        // resident but do not run in this pass. The flag cannot fall back to false, since this
        // line skips the assignment at the loop's end.
        if (stopped) continue;
        engine::CountEventRun();
        const engine::ActionCode code = event->Run(project, set, sequence);
        if (code == engine::kNext || code == engine::kBack) {
            sequence.resident.pop_back();
        } else {
            engine::Apply(code, set, event);
        }
        stopped = code == engine::kStopResidents;
    }
}

}  // namespace

// Gives the first reason found, so the order of the checks decides the message. Positions count
// from 0: in a sequence of 12 events a saved position of 11 passes and 12 is refused.
const char* RestoreRefusal(engine::Game& game, const SaveRecord& record) {
    engine::Chapter* chapter = game.project.FindChapter(record.chapter);
    engine::Sequence* sequence = chapter ? chapter->sequences.FindSequence(record.sequence) : nullptr;
    if (!sequence) return "the saved chapter or sequence is not in the game";
    // A game updated since the save may have gained or lost records: a
    // position past the sequence's end would leave the cursor anywhere.
    if (record.ScCounter < 0 || record.ScCounter >= static_cast<int>(sequence->Events().size())) {
        return "the saved position is outside its sequence";
    }
    for (const PlaceRecord& place : record.residentButtons) {
        // Anything but a button made resident runs every frame from then on.
        const engine::IEvent* button = EventAt(game.project, place.chapter, place.sequence, place.index);
        if (!button || (button->Kind() & engine::kind::kButton) == 0) {
            return "a saved button is not a button in the game";
        }
    }
    // Stack entries may be events of any kind, unlike the buttons above; they only have to exist,
    // because restoring begins them and pushes them without running them.
    for (const StackRecord& entry : record.stack) {
        if (!EventAt(game.project, entry.chapter, entry.sequence, entry.index)) {
            return "a saved block or call is not in the game";
        }
    }
    for (const engine::Layer& layer : record.layers) {
        if (layer.width > kMaxLayerSide || layer.height > kMaxLayerSide) return "a saved layer is too large";
    }
    // RestoreSaveRecord walks layers and imageNames with one index, so unequal lengths would read
    // past the shorter list.
    if (record.imageNames.size() != record.layers.size()) return "the saved layers are damaged";
    return nullptr;
}

bool CanRestore(engine::Game& game, const SaveRecord& record) { return RestoreRefusal(game, record) == nullptr; }

bool RestoreSaveRecord(engine::Game& game, SaveRecord record) {
    // The running flag is tested first, so a nested load is turned away before it can touch the
    // scene being rebuilt.
    if (engine::State().RestoreRunning || !CanRestore(game, record)) return false;
    engine::State().RestoreRunning = true;
    record.bgmHandle = HandleOf(game.bgm, record.bgmName);
    record.bgmPlayType = 3;  // loop
    // The record was passed by value, so these handles are written into a private copy and the
    // caller's record keeps its own.
    for (std::size_t i = 0; i < record.layers.size(); ++i) {
        engine::Layer& layer = record.layers[i];
        layer.image = HandleOf(game.img, record.imageNames[i]);
        layer.screen = LayerScreen(layer);
    }
    game.project.SelectChapter(record.chapter);
    engine::SequenceSet& set = game.project.ChapterSequences(record.chapter);
    set.SelectSequence(record.sequence);
    // Current() is used without a null check because CanRestore has already found this chapter and
    // sequence.
    engine::Sequence& sequence = *set.Current();
    RestoreSequence(game, sequence, record);
    // The flag is still set while the event begins, so a restore started from within Begin would
    // be refused too.
    if (engine::IEvent* current = sequence.CurrentEvent()) current->Begin(false);
    engine::State().RestoreRunning = false;
    return true;
}

void RestoreSequence(engine::Game& game, engine::Sequence& sequence, const SaveRecord& record) {
    engine::EngineState& state = engine::State();
    engine::StopAllBgm(sequence.sound);
    engine::ClearLayers(sequence.layers);
    sequence.ClearResident();
    state.EventStack.clear();
    state.LocalVars.clear();

    // RestoreRefusal has checked this range for records that come through RestoreSaveRecord; for
    // any other caller, a position outside the sequence leaves the cursor where it was.
    if (record.ScCounter >= 0 && record.ScCounter < static_cast<int>(sequence.Events().size())) {
        sequence.ScCounter = record.ScCounter;
        engine::IEvent* current = sequence.CurrentEvent();
        if (current->IsActive()) current->Begin(false);
    }
    if (record.bgmHandle == -1) {
        engine::StopAllBgm(sequence.sound);
    } else {
        sequence.sound.bgmHandle = record.bgmHandle;
        sequence.sound.bgmPlayType = record.bgmPlayType;
        // The music is only noted here, not played: the cleared flag marks it as not yet started.
        sequence.sound.bgmStarted = false;
    }
    game.backlog.clear();

    const std::vector<engine::Layer> oldScreens = std::move(state.RestoreScreens);
    // A moved-from vector has no guaranteed content, so it is emptied before the new layers are
    // collected in it.
    state.RestoreScreens.clear();
    engine::MessageWindowState& window = engine::MessageWindow();
    for (const engine::Layer& layer : record.layers) {
        engine::PutLayer(sequence.layers, layer);
        // A window record is replaced only when a restored layer has its key. Otherwise it keeps
        // its earlier layer, screen included, which is why ScreenInUse asks the window as well.
        if (record.nameLayerKey == layer.key) window.NameLayerRecord = layer;
        if (record.messageLayerKey == layer.key) window.MessageLayerRecord = layer;
        state.RestoreScreens.push_back(layer);
    }
    // This has to wait until the new layers and window records are in place, since a screen counts
    // as unused only by what is shown now.
    ReleaseOldScreens(game.project, oldScreens);

    // Run before the buttons are added, so the loading events stand ahead of them in the resident
    // list.
    ShowLoadingScreen(game.project, game.project.ChapterSequences(record.chapter), sequence);

    for (const PlaceRecord& place : record.residentButtons) {
        engine::IEvent* button = EventAt(game.project, place.chapter, place.sequence, place.index);
        if (!button) continue;  // CanRestore refuses such a record
        button->Begin(true);
        sequence.resident.push_back(button);
    }
    // Replaces the whole table, including anything the loading events set. When the record has no
    // variables, their values stay.
    if (!record.variables.empty()) state.LocalVars = record.variables;
    // Emptied a second time because loading events may have pushed entries while they ran, and
    // those would lie beneath the saved ones.
    state.EventStack.clear();
    for (const StackRecord& entry : record.stack) {
        engine::IEvent* event = EventAt(game.project, entry.chapter, entry.sequence, entry.index);
        if (!event) continue;
        event->Begin(false);
        // Entries are pushed in the record's order, so its last one ends up as the newest and is
        // the first that a return finds.
        event->PushResult(ResultCode(entry.result));
    }
}

}  // namespace sorivane::flow
