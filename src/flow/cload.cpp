#include "flow/cload.h"

#include <string_view>

#include "engine/engine_state.h"
#include "flow/restore.h"
#include "flow/save_file.h"
#include "flow/slot_read.h"

namespace sorivane::flow {

LoadResult LoadSlot(const std::string& slot) {
    if (!SlotStamp(slot)) return LoadResult::kNoSlot;
    std::string bytes;
    if (!ReadSlotBytes(slot, &bytes)) return LoadResult::kDamaged;
    std::string_view thumbnail;
    std::string_view text;
    if (!SplitSlotFile(bytes, &thumbnail, &text)) return LoadResult::kDamaged;
    SaveRecord record;
    if (ReadSaveText(text, record) != SaveTextStatus::kComplete) return LoadResult::kDamaged;
    if (engine::State().RestoreRunning) return LoadResult::kRefused;
    return RestoreSaveRecord(std::move(record)) ? LoadResult::kLoaded : LoadResult::kDamaged;
}

bool LoadGame(const std::string& slot) { return LoadSlot(slot) == LoadResult::kLoaded; }

bool Cload::TryLoad(const std::string& slot) {
    const std::optional<platform::FileStamp> stamp = SlotStamp(slot);
    if (!stamp) return false;
    if (rejected_ == stamp) return false;
    const LoadResult result = LoadSlot(slot);
    rejected_.reset();
    if (result == LoadResult::kDamaged) rejected_ = stamp;
    return result == LoadResult::kLoaded;
}

int Cload::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) {
    engine::EngineState& state = engine::State();
    const bool quit = HasParam("Exit");
    if (quit) state.QuitRequested = 1;
    const bool loaded = HasParam("Target") && TryLoad(GetParam("Target"));
    if (loaded || quit || !state.ResidentPass) return engine::kStopFrame;
    return engine::kNext;
}

}  // namespace sorivane::flow
