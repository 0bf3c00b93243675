#include "flow/slot_summary.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "flow/save_file.h"
#include "flow/slot_path.h"
#include "media/file.h"
#include "media/image.h"

namespace sorivane::flow {

namespace {

bool ReadWhole(const std::string& path, std::vector<unsigned char>& bytes) {
    const int file = media::FileOpen(path.c_str());
    if (file == 0) return false;
    const std::int64_t size = media::FileSize(path.c_str());
    bool read = false;
    if (size > 0 && size <= kSlotFileLimit) {
        bytes.resize(static_cast<std::size_t>(size));
        std::size_t filled = 0;
        while (filled < bytes.size()) {
            const int got = media::FileRead(bytes.data() + filled, bytes.size() - filled, file);
            if (got <= 0) break;
            filled += static_cast<std::size_t>(got);
        }
        // A file that shrank since its size was taken is read as it is now.
        bytes.resize(filled);
        read = filled > 0;
    }
    media::FileClose(file);
    return read;
}

int DecodeThumbnail(const unsigned char* bytes, std::size_t size) {
    if (size == 0) return -1;
    const int picture = media::CreateImageFromMemory(bytes, size);
    if (picture == -1) return -1;
    // Sizing waits for a background decode, so the bytes may go after it;
    // bytes that decode to nothing count as no thumbnail.
    int width = 0;
    int height = 0;
    if (media::GetImageSize(picture, &width, &height) != 0 || width <= 0 || height <= 0) {
        media::DeleteHandle(picture);
        return -1;
    }
    return picture;
}

}  // namespace

void ReadSlotSummary(const std::string& slot, SaveSlotSummary& summary) {
    const std::optional<std::string> path = SlotPath(slot);
    std::vector<unsigned char> bytes;
    if (!path || !ReadWhole(*path, bytes)) return;
    std::string_view thumbnail;
    std::string_view text;
    const std::string_view file(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!SplitSlotFile(file, &thumbnail, &text)) return;

    // The screens show what the texts hold even when the rest is damaged.
    SaveRecord record;
    ReadSaveText(text, record);
    summary.thumbnail = DecodeThumbnail(reinterpret_cast<const unsigned char*>(thumbnail.data()), thumbnail.size());
    summary.date = std::move(record.date);
    summary.lastMessage = std::move(record.lastMessage);
}

}  // namespace sorivane::flow
