#include "flow/slot_summary.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "media/file.h"
#include "media/image.h"
#include "platform/paths.h"

namespace sorivane::flow {

namespace {

constexpr std::string_view kDateKey = "SaveDate:";
constexpr std::string_view kLastMessageKey = "LastMessage:";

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

// The line-th line (0-based) of text without its LF, CR bytes kept.
std::string_view Line(std::string_view text, int line) {
    for (; line > 0; --line) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return {};
        text.remove_prefix(end + 1);
    }
    return text.substr(0, text.find('\n'));
}

// The value after a key's length; lines are not checked for their key.
std::string After(std::string_view line, std::size_t keyLength) {
    return line.size() > keyLength ? std::string(line.substr(keyLength)) : std::string();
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
    const std::string path = platform::JoinPath(platform::SaveDir(), slot + ".dat");
    std::vector<unsigned char> bytes;
    if (!ReadWhole(path, bytes) || bytes.size() < 4) return;
    std::uint32_t raw = 0;
    for (int i = 3; i >= 0; --i) raw = (raw << 8) | bytes[static_cast<std::size_t>(i)];
    const std::int64_t thumbnailSize = static_cast<std::int32_t>(raw);
    // A length that runs past the end of the file is a damaged file.
    if (thumbnailSize < 0 || thumbnailSize > static_cast<std::int64_t>(bytes.size()) - 4) return;

    const std::size_t textStart = 5 + static_cast<std::size_t>(thumbnailSize);
    std::string_view text;
    if (textStart <= bytes.size()) {
        text = std::string_view(reinterpret_cast<const char*>(bytes.data()) + textStart,
                                bytes.size() - textStart);
    }
    summary.thumbnail = DecodeThumbnail(bytes.data() + 4, static_cast<std::size_t>(thumbnailSize));
    summary.date = After(Line(text, 0), kDateKey.size());
    summary.lastMessage = After(Line(text, 1), kLastMessageKey.size());
}

}  // namespace sorivane::flow
