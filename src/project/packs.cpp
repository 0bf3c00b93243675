// Reading the resource packs into the handle tables, and refilling the
// picture handles from them after the device was lost.
#include "engine/texts.h"
#include "media/debug.h"
#include "media/file.h"
#include "media/image.h"
#include "media/sound.h"
#include "platform/paths.h"
#include "platform/read_only_file.h"
#include "project/load.h"
#include "project/pack_format.h"

namespace sorivane::project {

std::string Load::PackPath(const std::string& category) const {
    return platform::JoinPath(LoadFolder, "resource\\" + category + ".mxf");
}

void Load::OpenPack(engine::HandleTable* table, const std::string& category, PackKind kind) {
    if (table == nullptr) return;
    media::SetAsyncLoad(0);
    const int file = media::FileOpen(PackPath(category).c_str());
    // A missing pack is no error: its table stays empty.
    if (file == 0) return;
    for (const PendingPack& pack : pending_) {
        if (pack.file == file) return;
    }
    pending_.push_back({table, category, kind, file});
}

std::shared_ptr<const platform::ReadOnlyFile> Load::OpenPackFile(const PendingPack& pack) const {
    return platform::ReadOnlyFile::Open(platform::NativePath(PackPath(pack.category)));
}

void Load::ReadPacks() {
    for (const PendingPack& pack : pending_) {
        media::SetAsyncLoad(0);
        if (auto file = OpenPackFile(pack)) {
            // A damaged pack stops at the damage; what came before is filed.
            for (const PackEntryPlace& entry : ReadPackIndex(*file)) {
                int handle = -1;
                if (pack.kind == PackKind::kImage) {
                    if (!IsImageName(entry.name)) continue;
                    // Only the header is read now; the picture keeps the
                    // pack to decode its pixels when they are needed.
                    handle = media::CreateImageFromPack(file, entry.offset, entry.size, entry.name);
                } else {
                    media::SetAsyncLoad(1);
                    if (!IsSoundName(entry.name)) continue;
                    // Read, and opened or decoded, by the sound worker.
                    handle = media::CreateSoundFromPack(file, entry.offset, entry.size);
                }
                if (handle < 0) continue;
                // The first entry of a name is the one scripts get.
                if (!pack.table->try_emplace(entry.name, handle).second) {
                    media::DeleteHandle(handle);
                }
            }
        }
        media::SetAsyncLoad(0);
        media::FileClose(pack.file);
    }
    pending_.clear();
}

bool Load::NeedsRefill(const engine::HandleTable& table) {
    for (const auto& [name, handle] : table) {
        if (media::ImageNeedsRefill(handle)) return true;
    }
    return false;
}

void Load::RestorePacks(KeepAlive& keepAlive) {
    for (const PendingPack& pack : pending_) {
        // Pictures filed from a pack decode themselves again when drawn; a
        // pack is read again only for pictures that cannot.
        if (pack.kind != PackKind::kImage || !NeedsRefill(*pack.table)) {
            media::FileClose(pack.file);
            continue;
        }
        if (auto file = OpenPackFile(pack)) {
            for (const PackEntryPlace& entry : ReadPackIndex(*file)) {
                if (!IsImageName(entry.name)) continue;
                auto filed = pack.table->find(entry.name);
                if (filed == pack.table->end() || !media::ImageNeedsRefill(filed->second)) continue;
                std::vector<unsigned char> bytes;
                file->CopyOut(entry.offset, entry.size, &bytes);
                // Decoded in the background from these bytes: they stay
                // until the pass ends.
                keepAlive.push_back(std::move(bytes));
                const std::vector<unsigned char>& kept = keepAlive.back();
                if (media::RecreateImageFromMemory(kept.data(), kept.size(), filed->second) == -1) {
                    media::ShowMessageBox(engine::texts::kProductName, engine::texts::kRestoreFailed);
                }
            }
        }
        media::FileClose(pack.file);
    }
    pending_.clear();
}

}  // namespace sorivane::project
