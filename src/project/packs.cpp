// Reading the resource packs into the handle tables, and refilling the
// picture handles from them after the device was lost.
#include "engine/texts.h"
#include "media/debug.h"
#include "media/file.h"
#include "media/image.h"
#include "media/sound.h"
#include "platform/paths.h"
#include "project/load.h"
#include "project/pack_format.h"

namespace sorivane::project {

namespace {

// A picture that fails to decode is tried again this many times in all.
constexpr int kImageAttempts = 11;

int CreateImage(const PackEntry& entry) {
    int handle = -1;
    for (int attempt = 0; attempt < kImageAttempts && handle == -1; ++attempt) {
        handle = media::CreateImageFromMemory(entry.data, entry.size);
    }
    return handle;
}

}  // namespace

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

bool Load::ReadPack(const PendingPack& pack, std::vector<unsigned char>& bytes) {
    const std::string path = PackPath(pack.category);
    media::SetAsyncLoad(0);
    const std::int64_t size = media::FileSize(path.c_str());
    if (size < 0) return false;
    bytes.assign(static_cast<std::size_t>(size) + 1, 0);
    bytes.pop_back();
    return size == 0 || media::FileRead(bytes.data(), bytes.size(), pack.file) != -1;
}

void Load::ReadPacks(KeepAlive& keepAlive) {
    for (const PendingPack& pack : pending_) {
        auto bytes = std::make_shared<std::vector<unsigned char>>();
        keepAlive.push_back(bytes);
        if (ReadPack(pack, *bytes)) {
            // A damaged pack stops at the damage; what came before is filed.
            for (const PackEntry& entry : ReadPackEntries(bytes->data(), bytes->size())) {
                int handle = -1;
                if (pack.kind == PackKind::kImage) {
                    if (!IsImageName(entry.name)) continue;
                    media::SetAsyncLoad(1);
                    handle = CreateImage(entry);
                } else {
                    media::SetAsyncLoad(1);
                    if (!IsSoundName(entry.name)) continue;
                    handle = media::CreateSoundFromMemory(entry.data, entry.size);
                }
                if (handle < 0) continue;
                // The first entry of a name is the one scripts get.
                if (!pack.table->try_emplace(std::string(entry.name), handle).second) {
                    media::DeleteHandle(handle);
                }
            }
        }
        media::SetAsyncLoad(0);
        media::FileClose(pack.file);
    }
    pending_.clear();
}

void Load::DropUndecodedPictures() {
    for (engine::HandleTable* table : {img_, cg_, bg_}) {
        if (table == nullptr) continue;
        for (auto entry = table->begin(); entry != table->end();) {
            // Decoded in the background, bytes that were no picture leave
            // an empty picture (0x0) behind the handle given out at once.
            int width = -1;
            int height = -1;
            if (media::GetImageSize(entry->second, &width, &height) == 0 && width == 0 &&
                height == 0) {
                media::DeleteHandle(entry->second);
                entry = table->erase(entry);
            } else {
                ++entry;
            }
        }
    }
}

void Load::RestorePacks(KeepAlive& keepAlive) {
    for (const PendingPack& pack : pending_) {
        if (pack.kind != PackKind::kImage) continue;
        auto bytes = std::make_shared<std::vector<unsigned char>>();
        keepAlive.push_back(bytes);
        if (ReadPack(pack, *bytes)) {
            for (const PackEntry& entry : ReadPackEntries(bytes->data(), bytes->size())) {
                if (!IsImageName(entry.name)) continue;
                auto filed = pack.table->find(std::string(entry.name));
                if (filed == pack.table->end()) continue;
                if (media::RecreateImageFromMemory(entry.data, entry.size, filed->second) == -1) {
                    media::ShowMessageBox(engine::texts::kProductName, engine::texts::kRestoreFailed);
                }
            }
        }
        media::FileClose(pack.file);
    }
    pending_.clear();
}

}  // namespace sorivane::project
