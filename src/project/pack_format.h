// The .mxf resource pack: a plain run of entries (Shift-JIS name ending in a
// 0 byte, 4-byte little-endian signed length, that many data bytes) with no
// header and no trailer. Reading a buffer hands out views into it; nothing
// is copied, so the buffer must outlive the entries. Reading a pack file
// reads only the entries' headers and gives where each entry's data lies.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sorivane::platform {
class ReadOnlyFile;
}

namespace sorivane::project {

// Longest name a pack entry may carry, in bytes before its 0 terminator.
inline constexpr std::size_t kMaxPackNameBytes = 1023;

// True when the name ends in exactly ".png", ".bmp", ".jpg" or ".gif" (lower
// case only). Image packs skip entries whose names fail this.
bool IsImageName(std::string_view name);
// True when the name ends in exactly ".mp3", ".wav" or ".ogg" (lower case
// only). Sound packs skip entries whose names fail this.
bool IsSoundName(std::string_view name);

// One entry of a pack buffer; name and data point into that buffer.
struct PackEntry {
    std::string_view name;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

enum class PackStep {
    kEntry,    // an entry was read and the offset moved past it
    kEnd,      // the offset is at the end of the buffer
    kDamaged,  // the bytes at the offset do not form a whole entry
};

// Reads the entry that starts at *offset. On kEntry fills *entry and moves
// *offset to the next entry; otherwise leaves both alone. An entry is
// damaged when its name has no 0 byte within the first 1024 bytes or before
// the end of the buffer, when its 4 length bytes are missing, or when the
// length is negative or runs past the end. A damaged entry ends the pack:
// nothing after it can be located.
PackStep ReadNextPackEntry(const unsigned char* bytes, std::size_t size, std::size_t* offset,
                           PackEntry* entry);

// Every entry of a pack in file order, duplicates included (the loader keeps
// the first of a name). Reading stops at the first damaged entry; the
// entries before it are returned and *damaged (if given) is set.
std::vector<PackEntry> ReadPackEntries(const unsigned char* bytes, std::size_t size,
                                       bool* damaged = nullptr);

// Where one entry of a pack file lies.
struct PackEntryPlace {
    std::string name;
    std::size_t offset = 0;  // of the data, from the start of the file
    std::size_t size = 0;
};

// Every entry of a pack file in file order, as ReadPackEntries gives them
// for the same bytes (duplicates included, stopping at the first damaged
// entry and setting *damaged), reading only the entries' headers. A file
// that cannot be read where its size says it has bytes counts as damaged
// there.
std::vector<PackEntryPlace> ReadPackIndex(const platform::ReadOnlyFile& pack, bool* damaged = nullptr);

// A name a pack can hold: at most kMaxPackNameBytes bytes and no 0 byte.
bool IsValidPackName(std::string_view name);

// Appends one entry to *pack. Refused (false, *pack unchanged) when the name
// is not valid or the data does not fit a signed 32-bit length.
bool AppendPackEntry(std::string* pack, std::string_view name, std::string_view data);

}  // namespace sorivane::project
