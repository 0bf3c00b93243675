#include "media/detail/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "media/detail/controls_state.h"
#include "media/image.h"
#include "media/screen.h"
#include "platform/paths.h"

namespace sorivane::media::detail {

namespace {

// Gives the finished file at temporary its dated name in folder, never one
// that exists: a link fails rather than replace. Whoever looks into the
// folder sees whole pictures only.
bool NameNewFile(const std::string& folder, const std::string& temporary, std::string* path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    for (int number = 1; number < 1000; ++number) {
        *path = folder + "/" +
                ScreenshotName(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec, number);
        if (::link(temporary.c_str(), path->c_str()) == 0) return true;
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

bool WritePng(SDL_Surface* surface, int fd) {
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        return false;
    }
    SDL_RWops* out = SDL_RWFromFP(file, SDL_TRUE);
    if (!out) {
        std::fclose(file);
        return false;
    }
    const bool written = IMG_SavePNG_RW(surface, out, 0) == 0;
    return SDL_RWclose(out) == 0 && written;
}

}  // namespace

std::string ScreenshotName(int year, int month, int day, int hour, int minute, int second,
                           int number) {
    char name[64];
    if (number <= 1) {
        std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d.png", year, month, day,
                      hour, minute, second);
    } else {
        std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d-%d.png", year, month, day,
                      hour, minute, second, number);
    }
    return name;
}

void TakeWantedScreenshot() {
    if (!Controls().screenshotWanted) return;
    Controls().screenshotWanted = false;
    const std::string folder = platform::NativePath(platform::JoinPath(platform::ExeDir(), "screenshots"));
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "sorivane: no screenshot: cannot make %s: %s\n", folder.c_str(),
                     std::strerror(errno));
        return;
    }
    std::vector<std::uint32_t> pixels = ReadPixels(kBackBuffer, 0, 0, kScreenWidth, kScreenHeight);
    // The back buffer is opaque; what the window shows has no alpha.
    for (std::uint32_t& pixel : pixels) pixel |= 0xFF000000u;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), kScreenWidth, kScreenHeight, 32, kScreenWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    std::string temporary = folder + "/.sorivane-shot-XXXXXX";
    const int fd = surface ? ::mkstemp(temporary.data()) : -1;
    if (fd >= 0) ::fchmod(fd, 0644);  // a picture for anyone to open, not a private file
    std::string path;
    if (fd < 0) {
        std::fprintf(stderr, "sorivane: no screenshot: cannot write in %s: %s\n", folder.c_str(),
                     surface ? std::strerror(errno) : SDL_GetError());
    } else if (!WritePng(surface, fd)) {
        std::fprintf(stderr, "sorivane: no screenshot: writing in %s failed\n", folder.c_str());
    } else if (!NameNewFile(folder, temporary, &path)) {
        std::fprintf(stderr, "sorivane: no screenshot: cannot name it in %s: %s\n", folder.c_str(),
                     std::strerror(errno));
    }
    if (fd >= 0) ::unlink(temporary.c_str());
    if (surface) SDL_FreeSurface(surface);
}

}  // namespace sorivane::media::detail
