// A read-only file mapped into memory, shared by whoever still reads from it:
// the loader walks a resource pack's entries in place, and each picture
// keeps the pack alive to decode its entry again when it needs its pixels.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace sorivane::platform {

class MappedFile {
public:
    // Maps the file at nativePath (a file-system path); null when it is no
    // regular file or cannot be opened or mapped. An empty file maps to an
    // empty view.
    static std::shared_ptr<const MappedFile> Open(const std::string& nativePath);

    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    // The bytes as they were when the file was mapped. Only for reading the
    // file once, right after Open: a file cut short later faults on access
    // to its lost pages, so later readers use CopyOut.
    const unsigned char* Data() const { return data_; }
    std::size_t Size() const { return size_; }

    // Copies size bytes at offset into *out by reading the file, not the
    // mapping, so a file cut short or rewritten since it was mapped gives
    // false (or other bytes) instead of a fault. Safe on any thread.
    bool CopyOut(std::size_t offset, std::size_t size, std::vector<unsigned char>* out) const;

    // The offset of a pointer into Data().
    std::size_t OffsetOf(const unsigned char* at) const { return static_cast<std::size_t>(at - data_); }

private:
    MappedFile(int fd, const unsigned char* data, std::size_t size) : fd_(fd), data_(data), size_(size) {}

    int fd_;
    const unsigned char* data_;
    std::size_t size_;
};

}  // namespace sorivane::platform
