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
bool Refuse(const std::string& slot, const char* why) {
    if (const std::optional<std::string> path = SlotPath(slot)) platform::ReportLoadFailure(*path, why);
    return false;
}

}  // namespace

bool LoadGame(const std::string& slot) {
    std::string bytes;
    if (!ReadSlotBytes(slot, &bytes)) return false;
    std::string_view thumbnail;
    std::string_view text;
    if (!SplitSlotFile(bytes, &thumbnail, &text)) return Refuse(slot, "the file is damaged");
    SaveRecord record;
    if (ReadSaveText(text, record) != SaveTextStatus::kComplete) return Refuse(slot, "the file is damaged");
    if (engine::State().RestoreRunning) return false;
    if (const char* why = RestoreRefusal(record)) return Refuse(slot, why);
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
