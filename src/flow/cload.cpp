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
    if (HasParam("Exit")) engine::State().QuitRequested = 1;
    if (HasParam("Target")) LoadGame(GetParam("Target"));
    return engine::kStopFrame;
}

}  // namespace sorivane::flow
