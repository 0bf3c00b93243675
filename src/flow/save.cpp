/*
 * Gathers a save completely in memory before the disk is touched. SaveGame settles the slot path
 * and current sequence, then takes the thumbnail, then the record, and gives up at the first
 * failure, so the old slot file is replaced only once the new content is ready. The Save event is
 * a thin wrapper that ignores the outcome and lets the script go on.
 */
#include "flow/save.h"

#include <cerrno>
#include <ctime>
#include <optional>
#include <string>

#include "engine/game.h"
#include "engine/layers.h"
#include "flow/save_file.h"
#include "flow/save_record.h"
#include "flow/slot_path.h"
#include "media/image.h"
#include "media/screen.h"
#include "platform/file_troubles.h"
#include "platform/paths.h"

namespace sorivane::flow {

namespace {

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

bool CaptureThumbnailBmp(const engine::LayerTable& layers, std::vector<unsigned char>* bmp) {
    // Made for each save: a save is rare, and a surface kept for the run
    // would have to survive a lost device.
    const int thumbnail = media::MakeRenderTarget(engine::kThumbnailWidth, engine::kThumbnailHeight, 1);
    if (thumbnail == -1) return false;
    const int scene = engine::CaptureThumbnail(layers, thumbnail);
    // CaptureThumbnail hands back a second surface besides filling the thumbnail; it is not needed
    // here and would leak with each save.
    media::DeleteHandle(scene);
    // The region is read from the current draw target, so the thumbnail has to be selected first
    // and deselected before it is deleted.
    media::SetRenderTarget(thumbnail);
    const bool saved =
        media::SaveScreenRegionToMemory(0, 0, engine::kThumbnailWidth, engine::kThumbnailHeight, bmp) == 0;
    media::SetRenderTarget(media::kBackBuffer);
    media::DeleteHandle(thumbnail);
    return saved;
}

bool SaveGame(engine::Game& game, const std::string& slot) {
    const std::optional<std::string> path = SlotPath(slot);
    engine::Sequence* sequence = game.project.CurrentSequence();
    if (!path || !sequence) return false;

    // A slot without a thumbnail would look empty to the save screens.
    std::vector<unsigned char> thumbnail;
    if (!CaptureThumbnailBmp(sequence->layers, &thumbnail)) return false;
    SaveRecord record;
    if (!CaptureSaveRecord(game, LocalNow(), record)) return false;
    const std::string_view thumbnailBytes(reinterpret_cast<const char*>(thumbnail.data()), thumbnail.size());
    // The directory comes first; if it cannot be made, no write is tried, and either failure ends
    // in the same report.
    if (!platform::EnsureSaveDir() ||
        !platform::ReplaceFile(*path, EncodeSlotFile(thumbnailBytes, WriteSaveText(record)))) {
        platform::ReportWriteFailure(*path, errno, platform::Repeat::kEveryTime);
        return false;
    }
    return true;
}

engine::ActionCode Save::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) {
    if (HasParam("Target") && LoadedGame() != nullptr) SaveGame(*LoadedGame(), GetParam("Target"));
    return engine::kNext;
}

}  // namespace sorivane::flow
