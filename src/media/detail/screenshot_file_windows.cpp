// The Windows side of F12's file: written under a hidden name through SDL
// (which takes UTF-8 paths), then moved to its dated name without
// MOVEFILE_REPLACE_EXISTING, so a name already taken is never replaced.
#include <SDL.h>
#include <SDL_image.h>
#include <windows.h>

#include <cstdio>
#include <ctime>

#include "media/detail/screenshot.h"
#include "platform/wide_path.h"

namespace sorivane::media::detail {

void StoreScreenshot(SDL_Surface* surface, const std::string& folder) {
    using platform::os::WidePath;
    if (!CreateDirectoryW(WidePath(folder).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        std::fprintf(stderr, "sorivane: no screenshot: cannot make %s (error %lu)\n", folder.c_str(), GetLastError());
        return;
    }
    const std::string temporary = folder + "/.sorivane-shot-" + std::to_string(GetCurrentProcessId()) + ".tmp";
    if (IMG_SavePNG(surface, temporary.c_str()) != 0) {
        std::fprintf(stderr, "sorivane: no screenshot: writing in %s failed: %s\n", folder.c_str(), SDL_GetError());
        DeleteFileW(WidePath(temporary).c_str());
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    for (int number = 1; number < 1000; ++number) {
        const std::string path = folder + "/" +
                                 ScreenshotName(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                                local.tm_min, local.tm_sec, number);
        if (MoveFileExW(WidePath(temporary).c_str(), WidePath(path).c_str(), MOVEFILE_WRITE_THROUGH)) return;
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) break;
    }
    std::fprintf(stderr, "sorivane: no screenshot: cannot name it in %s\n", folder.c_str());
    DeleteFileW(WidePath(temporary).c_str());
}

}  // namespace sorivane::media::detail
