/*
 * Checks a save slot in stages and hands the parsed record to RestoreSaveRecord only after every
 * check has passed. LoadSlot does this and names the outcome, LoadGame reduces it to a bool, and
 * TryLoad puts a memory of the damaged file in front of it for Run.
 */
#include "flow/cload.h"

#include <optional>
#include <string_view>

#include "engine/engine_state.h"
#include "flow/restore.h"
#include "flow/save_file.h"
#include "flow/slot_path.h"
#include "flow/slot_read.h"
#include "platform/file_troubles.h"

namespace sorivane::flow {

namespace {

// A slot that is there but cannot be loaded is said, as a failed save is:
// the player would otherwise take a click that does nothing for a fault.
LoadResult Refuse(const std::string& slot, const char* why) {
    if (const std::optional<std::string> path = SlotPath(slot)) platform::ReportLoadFailure(*path, why);
    return LoadResult::kDamaged;
}

}  // namespace

LoadResult LoadSlot(engine::Game& game, const std::string& slot) {
    // Tested first, so that an absent slot gives kNoSlot without any report.
    if (!SlotStamp(slot)) return LoadResult::kNoSlot;
    std::string bytes;
    if (!ReadSlotBytes(slot, &bytes)) return Refuse(slot, "the file cannot be read, is empty or is far too large");
    std::string_view thumbnail;
    std::string_view text;
    if (!SplitSlotFile(bytes, &thumbnail, &text)) return Refuse(slot, "the file is damaged");
    SaveRecord record;
    if (ReadSaveText(text, record) != SaveTextStatus::kComplete) return Refuse(slot, "the file is damaged");
    // Comes after the file checks, so a damaged slot is reported even during a restore, while this
    // refusal is silent.
    if (engine::State().RestoreRunning) return LoadResult::kRefused;
    if (const char* why = RestoreRefusal(game, record)) return Refuse(slot, why);
    return RestoreSaveRecord(game, std::move(record)) ? LoadResult::kLoaded : LoadResult::kDamaged;
}

bool LoadGame(engine::Game& game, const std::string& slot) { return LoadSlot(game, slot) == LoadResult::kLoaded; }

bool Cload::TryLoad(const std::string& slot) {
    engine::Game* game = LoadedGame();
    // The stamp is taken before the read, so a file changed during the load no longer matches the
    // one remembered.
    const std::optional<platform::FileStamp> stamp = SlotStamp(slot);
    if (game == nullptr || !stamp) return false;
    // An empty rejected_ never matches, because stamp holds a value here.
    if (rejected_ == stamp) return false;
    const LoadResult result = LoadSlot(*game, slot);
    // Only kDamaged is remembered; after kRefused the same file is tried again at the next call.
    rejected_.reset();
    if (result == LoadResult::kDamaged) rejected_ = stamp;
    return result == LoadResult::kLoaded;
}

engine::ActionCode Cload::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) {
    engine::EngineState& state = engine::State();
    const bool quit = HasParam("Exit");
    if (quit) state.QuitRequested = true;
    const bool loaded = HasParam("Target") && TryLoad(GetParam("Target"));
    if (loaded || quit || !state.ResidentPass) return engine::kStopFrame;
    return engine::kNext;
}

}  // namespace sorivane::flow
