// The Linux side of F12's file: a temporary file made with mkstemp, linked
// to its dated name.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "media/detail/screenshot.h"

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

void StoreScreenshot(SDL_Surface* surface, const std::string& folder) {
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "sorivane: no screenshot: cannot make %s: %s\n", folder.c_str(),
                     std::strerror(errno));
        return;
    }
    std::string temporary = folder + "/.sorivane-shot-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd >= 0) ::fchmod(fd, 0644);  // a picture for anyone to open, not a private file
    std::string path;
    if (fd < 0) {
        std::fprintf(stderr, "sorivane: no screenshot: cannot write in %s: %s\n", folder.c_str(),
                     std::strerror(errno));
    } else if (!WritePng(surface, fd)) {
        std::fprintf(stderr, "sorivane: no screenshot: writing in %s failed\n", folder.c_str());
    } else if (!NameNewFile(folder, temporary, &path)) {
        std::fprintf(stderr, "sorivane: no screenshot: cannot name it in %s: %s\n", folder.c_str(),
                     std::strerror(errno));
    }
    if (fd >= 0) ::unlink(temporary.c_str());
}

}  // namespace sorivane::media::detail

