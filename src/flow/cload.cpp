#include "flow/cload.h"

#include <string_view>

#include "engine/engine_state.h"
#include "flow/restore.h"
#include "flow/save_file.h"
#include "flow/slot_read.h"

namespace sorivane::flow {

bool LoadGame(const std::string& slot) {
    std::string bytes;
    if (!ReadSlotBytes(slot, &bytes)) return false;
    std::string_view thumbnail;
    std::string_view text;
    if (!SplitSlotFile(bytes, &thumbnail, &text)) return false;
    SaveRecord record;
    if (ReadSaveText(text, record) != SaveTextStatus::kComplete) return false;
    return RestoreSaveRecord(std::move(record));
}

int Cload::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) {
    const bool quit = HasParam("Exit");
    if (quit) engine::State().QuitRequested = 1;
    const bool loaded = HasParam("Target") && LoadGame(GetParam("Target"));
    // A load that cannot happen (an empty or damaged slot, one the game no
    // longer fits) is over at once: trying again every frame would hold the
    // story for good, and a button running it would stop every frame before
    // anything is drawn.
    return loaded || quit ? engine::kStopFrame : engine::kNext;
}

}  // namespace sorivane::flow
