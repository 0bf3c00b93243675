#include "project/pack_format.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace sorivane::project {
namespace {

constexpr std::size_t kLengthBytes = 4;

bool EndsWith(std::string_view name, std::string_view suffix) {
    return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

bool EndsWithAny(std::string_view name, std::initializer_list<std::string_view> suffixes) {
    for (std::string_view suffix : suffixes) {
        if (EndsWith(name, suffix)) return true;
    }
    return false;
}

}  // namespace

bool IsImageName(std::string_view name) {
    return EndsWithAny(name, {".png", ".bmp", ".jpg", ".gif"});
}

bool IsSoundName(std::string_view name) {
    return EndsWithAny(name, {".mp3", ".wav", ".ogg"});
}

PackStep ReadNextPackEntry(const unsigned char* bytes, std::size_t size, std::size_t* offset,
                           PackEntry* entry) {
    const std::size_t start = *offset;
    if (start >= size) return PackStep::kEnd;

    // The terminator must come within the longest name plus its own byte.
    const std::size_t searchable = std::min(size - start, kMaxPackNameBytes + 1);
    const void* zero = std::memchr(bytes + start, 0, searchable);
    if (zero == nullptr) return PackStep::kDamaged;
    const std::size_t nameLength = static_cast<const unsigned char*>(zero) - (bytes + start);

    const std::size_t lengthAt = start + nameLength + 1;
    if (size - lengthAt < kLengthBytes) return PackStep::kDamaged;
    const std::uint32_t raw =
        std::uint32_t{bytes[lengthAt]} | (std::uint32_t{bytes[lengthAt + 1]} << 8) |
        (std::uint32_t{bytes[lengthAt + 2]} << 16) | (std::uint32_t{bytes[lengthAt + 3]} << 24);
    const std::int32_t length = static_cast<std::int32_t>(raw);
    const std::size_t dataAt = lengthAt + kLengthBytes;
    if (length < 0 || static_cast<std::size_t>(length) > size - dataAt) return PackStep::kDamaged;

    entry->name = std::string_view(reinterpret_cast<const char*>(bytes + start), nameLength);
    entry->data = bytes + dataAt;
    entry->size = static_cast<std::size_t>(length);
    *offset = dataAt + entry->size;
    return PackStep::kEntry;
}

std::vector<PackEntry> ReadPackEntries(const unsigned char* bytes, std::size_t size,
                                       bool* damaged) {
    std::vector<PackEntry> entries;
    std::size_t offset = 0;
    PackEntry entry;
    PackStep step;
    while ((step = ReadNextPackEntry(bytes, size, &offset, &entry)) == PackStep::kEntry) {
        entries.push_back(entry);
    }
    if (damaged != nullptr) *damaged = step == PackStep::kDamaged;
    return entries;
}

bool IsValidPackName(std::string_view name) {
    return name.size() <= kMaxPackNameBytes && name.find('\0') == std::string_view::npos;
}

bool AppendPackEntry(std::string* pack, std::string_view name, std::string_view data) {
    if (!IsValidPackName(name)) return false;
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return false;
    }
    const auto length = static_cast<std::uint32_t>(data.size());
    pack->reserve(pack->size() + name.size() + 1 + kLengthBytes + data.size());
    pack->append(name);
    pack->push_back('\0');
    for (int shift = 0; shift < 32; shift += 8) {
        pack->push_back(static_cast<char>((length >> shift) & 0xFF));
    }
    pack->append(data);
    return true;
}

}  // namespace sorivane::project
