// A read-only file read by position, shared by whoever still reads from it:
// the loader reads a resource pack's entry headers, and each picture keeps
// the pack open to read its entry again when it needs its pixels. Nothing
// is mapped: the player's resident size holds the bytes it copied out and
// nothing else of the file, however the file sits in the page cache.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace sorivane::platform {

class ReadOnlyFile {
public:
    // Opens the file at nativePath (a file-system path); null when it is no
    // regular file or cannot be opened.
    static std::shared_ptr<const ReadOnlyFile> Open(const std::string& nativePath);

    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    // The size the file had when it was opened.
    std::size_t Size() const { return size_; }

    // Copies size bytes at offset into *out. False (and *out empty) when the
    // range lies outside the size the file had when opened, or the file has
    // since been cut short; a file rewritten since gives its new bytes.
    // Safe on any thread.
    bool CopyOut(std::size_t offset, std::size_t size, std::vector<unsigned char>* out) const;

private:
    ReadOnlyFile(int fd, std::size_t size) : fd_(fd), size_(size) {}

    int fd_;
    std::size_t size_;
};

}  // namespace sorivane::platform
