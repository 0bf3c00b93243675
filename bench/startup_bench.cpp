// Time from start to the first frame of the title sequence, and the peak
// memory, for a game folder given on the command line (see
// make_startup_project.sh). Runs headless and unpaced.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/player.h"
#include "platform/paths.h"
#include "platform/sjis.h"

namespace {

// A "Vm...:" figure of /proc/self/status in kilobytes.
long StatusKilobytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + key.size(), nullptr, 10);
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s GAME_FOLDER\n", argv[0]);
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string folder = sorivane::platform::Utf8ToSjis(argv[1]);
    for (char& c : folder) {
        if (c == '/') c = '\\';
    }
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    sorivane::platform::SetExeDirForTesting(folder);

    const auto start = std::chrono::steady_clock::now();
    if (sorivane::app::StartPlayer() != 0) return 1;
    sorivane::app::RunFrame();
    const auto firstFrame = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(firstFrame - start).count();
    std::printf("start to first frame: %.1f ms\npeak memory (VmHWM): %.1f MB\nmemory at the first frame (VmRSS): %.1f MB\n",
                ms, StatusKilobytes("VmHWM:") / 1024.0, StatusKilobytes("VmRSS:") / 1024.0);
    sorivane::app::StopPlayer();
    return 0;
}
