// sorivane-build: makes a playable, checked game folder from a source
// folder, or writes a new game's source folder to start from.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "build/game_build.h"
#include "build/new_game.h"
#include "build/windows_player.h"

namespace {

namespace fs = std::filesystem;

// Goes to stderr on its own after a command line error and to stdout ahead of kHelp for --help, so
// it has to make sense without the longer text.
constexpr const char* kUsage =
    "usage: sorivane-build SRC OUT [--player FILE | --windows FOLDER]\n"
    "       sorivane-build --new DIR\n";

// Printed straight after kUsage, hence the blank line it starts with. The exit statuses at its end
// are the values of kBuildClean, kBuildProblems and kBuildRefused and must stay in step with them.
constexpr const char* kHelp =
    "\n"
    "SRC OUT     makes the game folder OUT from the source folder SRC:\n"
    "            SRC/chapter/    scripts (.psf, .seq) in UTF-8 or Shift-JIS, LF or CR LF;\n"
    "                            written to OUT as Shift-JIS with CR LF\n"
    "            SRC/resource/img/ cg/ bg/ bgm/ se/   one pack each\n"
    "            SRC/font/       the message font (optional; a default one otherwise)\n"
    "            SRC/setting.ini (optional)\n"
    "            and a copy of the player. Only what changed since the last build is\n"
    "            made again. Then the game is checked; every finding names the SOURCE\n"
    "            file and line. Nothing in SRC is ever written.\n"
    "--player FILE  the Linux player to copy in as OUT/sorivane (default: the\n"
    "            sorivane beside this tool)\n"
    "--windows FOLDER  makes OUT a game folder for Windows: copies in sorivane.exe\n"
    "            and every DLL beside it from FOLDER, the Windows player's folder\n"
    "            (scripts/windows.sh makes it as build-windows/player/; a Windows\n"
    "            game folder serves too). The same SRC makes the same game for\n"
    "            either system; only the player differs. A player of the other\n"
    "            system left in OUT by an earlier build is removed.\n"
    "--new DIR   writes a small working game's sources into DIR (which must be new\n"
    "            or empty): title, story with a choice, save and load screens.\n"
    "\n"
    "exit status: 0 no problems, 1 problems found (listed), 2 nothing to build or\n"
    "OUT cannot be written.\n";

// Reads the link Linux keeps to the running program, so the result does not depend on how the tool
// was called. An empty path means the link could not be read.
fs::path Executable() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

// The player installed beside this tool, else the one of the build tree it
// was built in.
fs::path DefaultPlayer() {
    // Passing ec keeps is_regular_file from throwing: a path that cannot be examined counts as no
    // player, and the next candidate is tried.
    std::error_code ec;
    const fs::path beside = Executable().parent_path() / "sorivane";
    if (fs::is_regular_file(beside, ec)) return beside;
#ifdef SORIVANE_BUILT_PLAYER
    // The macro, when the build defines it, is a path fixed at compile time, so the file may be
    // gone by now and is tested before use.
    if (fs::is_regular_file(SORIVANE_BUILT_PLAYER, ec)) return SORIVANE_BUILT_PLAYER;
#endif
    return {};
}

fs::path DefaultFont() {
#ifdef SORIVANE_DEFAULT_FONT
    return SORIVANE_DEFAULT_FONT;
#else
    return {};
#endif
}

// Returns the exit code as well as printing, so that main can leave with "return Usage(...)" at
// any point before the build starts.
int Usage(const std::string& message) {
    std::cerr << "sorivane-build: " << message << "\n" << kUsage;
    return sorivane::tools::kBuildRefused;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace sorivane::tools;
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help is recognised only as the sole argument. Next to others, "--help" reaches the loop
    // below and is refused as an unknown option.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage << kHelp;
        return kBuildClean;
    }
    // Only the first argument can select this mode, and it takes the folder and nothing else;
    // "--new" in a later place is an unknown option.
    if (!args.empty() && args[0] == "--new") {
        if (args.size() != 2) return Usage("--new needs exactly one folder");
        return WriteNewGame(args[1], std::cout, std::cerr);
    }
    BuildOptions options;
    std::vector<std::string> folders;
    fs::path player;
    fs::path windows;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--player" || args[i] == "--windows") {
            // The value must be looked for before args[i + 1] is read: with "SRC OUT --player", i
            // is 2 and the size 3, so the tool stops here.
            if (i + 1 == args.size()) return Usage(args[i] + (args[i] == "--player" ? " needs a file" : " needs a folder"));
            (args[i] == "--player" ? player : windows) = args[i + 1];
            // Steps over the value just taken, which would otherwise be counted as a folder too.
            ++i;
        } else if (args[i].starts_with("--")) {
            return Usage("unknown option " + args[i]);
        } else {
            folders.push_back(args[i]);
        }
    }
    if (folders.size() != 2) return Usage("expected a source folder and a game folder");
    options.source = folders[0];
    options.out = folders[1];
    // Tested after the loop because the two options may come in either order, before, between or
    // after the folders.
    if (!player.empty() && !windows.empty()) {
        return Usage("--player and --windows each name the game's player: give one");
    }
    if (!windows.empty()) {
        WindowsPlayer found;
        std::string why;
        if (!FindWindowsPlayer(windows, &found, &why)) return Usage(why);
        // The name inside OUT is fixed, whatever folder the program came from. The DLLs below keep
        // their own file names, since Windows finds them by name.
        options.player.push_back({found.program, "sorivane.exe"});
        for (const fs::path& library : found.libraries) {
            options.player.push_back({library, library.filename().string()});
        }
    } else {
        // The default is looked up only when neither option was given, so a wrong --player path is
        // refused below and never quietly replaced by another player.
        if (player.empty()) player = DefaultPlayer();
        if (player.empty()) {
            // Only a warning: options.player stays empty, which BuildOptions allows, and the game
            // is still built.
            std::cerr << "sorivane-build: warning: no player found to copy (give one with --player)\n";
        } else if (!fs::is_regular_file(player)) {
            return Usage(player.string() + ": no such player");
        } else {
            options.player.push_back({player, "sorivane"});
        }
    }
    options.defaultFont = DefaultFont();
    return BuildGame(options, std::cout, std::cerr);
}
