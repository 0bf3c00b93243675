// The command line in front of PlayGame: what it asks for is settled before
// any window opens.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/player.h"
#include "platform/paths.h"
#include "platform/sjis.h"
#include "project/place_lookup.h"

#ifndef SORIVANE_VERSION
// Applies when the build defines no version itself; --version then prints "sorivane unknown".
#define SORIVANE_VERSION "unknown"
#endif

namespace sorivane::app {

namespace {

constexpr int kBadCommandLine = 2;

// Prints the reason and a pointer to --help on standard error, and hands back the exit code so
// that a caller can refuse and return in one statement.
int Refuse(const std::string& why) {
    std::fprintf(stderr, "sorivane: %s\n(sorivane --help lists the options)\n", why.c_str());
    return kBadCommandLine;
}

}  // namespace

int PlayerMain(const std::vector<std::string>& arguments) {
    const PlayerOptions options = ParseOptions(arguments);
    // Errors are tested before help and version, so a command line with both an error and --help
    // is refused with code 2.
    if (!options.error.empty()) return Refuse(options.error);
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("sorivane %s\n", SORIVANE_VERSION);
        return 0;
    }
    if (!options.gameFolder.empty()) {
        platform::UseGameFolder(options.gameFolder);
        // The folder is switched first, because ExeDir() has to name the chosen folder when this
        // path is built.
        if (!platform::PathExists(platform::JoinPath(platform::ExeDir(), "chapter\\project.psf"))) {
            return Refuse(options.gameFolder + " holds no game (no chapter/project.psf)");
        }
    }
    if (options.hasStart) {
        // Names are typed in UTF-8 but looked up in Shift-JIS, and the reason is converted back
        // for printing. An empty reason means the place was found.
        const std::string why = project::FindPlaceInScripts(platform::Utf8ToSjis(options.start.chapter),
                                                            platform::Utf8ToSjis(options.start.sequence),
                                                            options.start.index);
        if (!why.empty()) return Refuse("cannot start at " + options.start.chapter + "/" + options.start.sequence + ":" +
                                        std::to_string(options.start.index) + ": " + platform::SjisToUtf8(why));
    }
    return PlayGame(options);
}

}  // namespace sorivane::app
