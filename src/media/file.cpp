// Reading files by engine path (Shift-JIS, backslashes).
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "media/detail/media_state.h"
#include "media/file.h"
#include "platform/paths.h"
#include "platform/sjis.h"

namespace sorivane::media {

namespace {
// Files do not depend on MediaInit; they last across sessions (media_state.h).
std::map<int, std::FILE*>& Files() { return detail::Media().lasting.openFiles; }
}  // namespace

int FileOpen(const char* sjisPath) {
    if (!sjisPath) return 0;
    std::FILE* file = platform::OpenRegularFile(sjisPath);
    if (!file) return 0;
    // Numbers are taken only after a successful open and count upward, so a closed handle's number
    // is not given to the next file.
    const int handle = detail::Media().lasting.nextFile++;
    Files()[handle] = file;
    return handle;
}

std::int64_t FileSize(const char* sjisPath) {
    if (!sjisPath) return -1;
    return platform::RegularFileSize(sjisPath).value_or(-1);
}

int FileRead(void* buffer, std::size_t size, int handle) {
    auto found = Files().find(handle);
    if (found == Files().end() || (!buffer && size > 0)) return -1;
    // The count is returned as an int, so a larger size is refused before the read moves the
    // position.
    if (size > static_cast<std::size_t>(INT32_MAX)) return -1;
    const std::size_t read = std::fread(buffer, 1, size, found->second);
    // A short read alone is no failure: asking for 100 bytes with 40 left returns 40, and 0 after
    // that.
    if (read < size && std::ferror(found->second)) return -1;
    return static_cast<int>(read);
}

void FileClose(int handle) {
    auto found = Files().find(handle);
    if (found == Files().end()) return;
    std::fclose(found->second);
    // With the entry gone, closing the same handle twice does nothing.
    Files().erase(found);
}

}  // namespace sorivane::media
