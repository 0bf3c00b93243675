/*
 * Walks the entries of a pack and writes new ones. ReadHead makes the checks on an entry's header
 * for both ways of reading: ReadNextPackEntry runs it on a buffer in memory, ReadPackIndex on a
 * short piece copied from a file. The end of one entry's data is the start of the next, so a pack
 * can only be walked from the front. AppendPackEntry writes the same layout under the same limits
 * on name and length.
 */
#include "project/pack_format.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "platform/read_only_file.h"

namespace sorivane::project {
namespace {

constexpr std::size_t kLengthBytes = 4;
// The most of an entry its header can take: the longest name, its 0 byte
// and the length.
constexpr std::size_t kHeadBytes = kMaxPackNameBytes + 1 + kLengthBytes;

bool EndsWith(std::string_view name, std::string_view suffix) {
    // The size test comes first because the unsigned subtraction would wrap for a name shorter
    // than the suffix.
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

namespace {

// Reads an entry's header from head, the pack's bytes from the entry's
// start on (at least min(left, kHeadBytes) of them), where left bytes of
// the pack remain from there.
PackStep ReadHead(const unsigned char* head, std::size_t left, std::size_t* nameLength, std::size_t* dataSize) {
    if (left == 0) return PackStep::kEnd;

    // The terminator must come within the longest name plus its own byte.
    const std::size_t searchable = std::min(left, kMaxPackNameBytes + 1);
    // With 10 bytes left only those 10 are searched; with 5000 left, the first 1024.
    const void* zero = std::memchr(head, 0, searchable);
    if (zero == nullptr) return PackStep::kDamaged;
    *nameLength = static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - head);

    const std::size_t lengthAt = *nameLength + 1;
    // The 0 byte was found within left, so lengthAt is at most left and the subtraction cannot
    // wrap.
    if (left - lengthAt < kLengthBytes) return PackStep::kDamaged;
    // Low byte first: 2C 01 00 00 gives 300. Widening to unsigned before the shift keeps a high
    // top byte out of an int's sign bit.
    const std::uint32_t raw =
        std::uint32_t{head[lengthAt]} | (std::uint32_t{head[lengthAt + 1]} << 8) |
        (std::uint32_t{head[lengthAt + 2]} << 16) | (std::uint32_t{head[lengthAt + 3]} << 24);
    const std::int32_t length = static_cast<std::int32_t>(raw);
    const std::size_t dataAt = lengthAt + kLengthBytes;
    // The sign is tested before the cast, which would turn a negative length into a huge size.
    // Comparing with the bytes left avoids a sum that could overflow.
    if (length < 0 || static_cast<std::size_t>(length) > left - dataAt) return PackStep::kDamaged;
    *dataSize = static_cast<std::size_t>(length);
    return PackStep::kEntry;
}

}  // namespace

PackStep ReadNextPackEntry(const unsigned char* bytes, std::size_t size, std::size_t* offset,
                           PackEntry* entry) {
    const std::size_t start = *offset;
    // Also keeps size - start below from wrapping when the offset lies past the end.
    if (start >= size) return PackStep::kEnd;
    std::size_t nameLength = 0;
    std::size_t dataSize = 0;
    const PackStep step = ReadHead(bytes + start, size - start, &nameLength, &dataSize);
    if (step != PackStep::kEntry) return step;
    // For "a.png" with 300 data bytes at offset 0, the data starts at 5 + 1 + 4 = 10 and the next
    // entry at 310.
    const std::size_t dataAt = start + nameLength + 1 + kLengthBytes;
    entry->name = std::string_view(reinterpret_cast<const char*>(bytes + start), nameLength);
    entry->data = bytes + dataAt;
    entry->size = dataSize;
    *offset = dataAt + dataSize;
    return PackStep::kEntry;
}

std::vector<PackEntryPlace> ReadPackIndex(const platform::ReadOnlyFile& pack, bool* damaged) {
    std::vector<PackEntryPlace> places;
    const std::size_t size = pack.Size();
    std::size_t offset = 0;
    std::vector<unsigned char> head;
    PackStep step = PackStep::kEnd;
    while (offset < size) {
        std::size_t nameLength = 0;
        std::size_t dataSize = 0;
        const std::size_t left = size - offset;
        // At most 1028 bytes are copied, enough for the longest header. ReadHead still gets the
        // full left, so it checks the data length against the file and not against this piece.
        if (!pack.CopyOut(offset, std::min(left, kHeadBytes), &head)) {
            step = PackStep::kDamaged;
            break;
        }
        step = ReadHead(head.data(), left, &nameLength, &dataSize);
        if (step != PackStep::kEntry) break;
        const std::size_t dataAt = offset + nameLength + 1 + kLengthBytes;
        // The name is copied because head is filled anew for the next entry.
        places.push_back({std::string(reinterpret_cast<const char*>(head.data()), nameLength), dataAt, dataSize});
        offset = dataAt + dataSize;
        step = PackStep::kEnd;
    }
    if (damaged != nullptr) *damaged = step == PackStep::kDamaged;
    return places;
}

std::vector<PackEntry> ReadPackEntries(const unsigned char* bytes, std::size_t size,
                                       bool* damaged) {
    std::vector<PackEntry> entries;
    std::size_t offset = 0;
    PackEntry entry;
    PackStep step;
    // The loop ends on kEnd or kDamaged, and that last step decides *damaged.
    while ((step = ReadNextPackEntry(bytes, size, &offset, &entry)) == PackStep::kEntry) {
        entries.push_back(entry);
    }
    if (damaged != nullptr) *damaged = step == PackStep::kDamaged;
    return entries;
}

bool IsValidPackName(std::string_view name) {
    // A 0 byte inside the name would end it early when read back. An empty name is valid.
    return name.size() <= kMaxPackNameBytes && name.find('\0') == std::string_view::npos;
}

bool AppendPackEntry(std::string* pack, std::string_view name, std::string_view data) {
    if (!IsValidPackName(name)) return false;
    // Tested before the length is narrowed to 32 bits, which would drop the high bits of a larger
    // size.
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return false;
    }
    const auto length = static_cast<std::uint32_t>(data.size());
    pack->reserve(pack->size() + name.size() + 1 + kLengthBytes + data.size());
    pack->append(name);
    pack->push_back('\0');
    // Writes the low byte first, as ReadHead expects: 300 becomes 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) {
        pack->push_back(static_cast<char>((length >> shift) & 0xFF));
    }
    pack->append(data);
    return true;
}

}  // namespace sorivane::project
