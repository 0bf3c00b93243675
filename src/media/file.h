// File reading by Shift-JIS path with backslashes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sorivane::media {

// Handle > 0, or 0 when the file cannot be opened.
int FileOpen(const char* sjisPath);
// Size in bytes, -1 when the file cannot be found.
std::int64_t FileSize(const char* sjisPath);
// Reads up to size bytes from the current position: the number of bytes
// read (fewer at the end of the file), -1 on failure.
int FileRead(void* buffer, std::size_t size, int handle);
void FileClose(int handle);

}  // namespace sorivane::media
