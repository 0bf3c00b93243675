#include "flow/slot_summary.h"

#include <cstdint>
#include <string_view>

#include "flow/save_file.h"
#include "flow/slot_read.h"
#include "media/image.h"

namespace sorivane::flow {

namespace {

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
    std::string bytes;
    if (!ReadSlotBytes(slot, &bytes)) return;
    std::string_view thumbnail;
    std::string_view text;
    if (!SplitSlotFile(bytes, &thumbnail, &text)) return;

    // The screens show what the texts hold even when the rest is damaged.
    SaveRecord record;
    ReadSaveText(text, record);
    summary.thumbnail = DecodeThumbnail(reinterpret_cast<const unsigned char*>(thumbnail.data()), thumbnail.size());
    summary.date = std::move(record.date);
    summary.lastMessage = std::move(record.lastMessage);
}

}  // namespace sorivane::flow
