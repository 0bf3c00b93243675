// sorivane-build SRC OUT: a source folder made into a game folder the player
// plays as it stands, then checked.
//
// SRC holds chapter/ (scripts in UTF-8 or Shift-JIS, any line ends),
// resource/<pack>/ (the files of each of the five packs), and optionally
// font/ and setting.ini. OUT receives the Shift-JIS CR LF scripts, the
// packs, the font (a default one when SRC has none) and a copy of the
// player: the Linux one, or the Windows one with its DLLs. Only what
// changed since the last build into OUT is made again; nothing of SRC is
// ever written or removed.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace sorivane::tools {

// A file of the player, copied into OUT as name.
struct PlayerFile {
    std::filesystem::path input;
    std::string name;
};

struct BuildOptions {
    std::filesystem::path source;
    std::filesystem::path out;
    // The Linux player (sorivane), or the Windows one (sorivane.exe and its
    // DLLs); empty: none. A file of another player left in OUT by an
    // earlier build is taken out with the other outputs that are no more.
    std::vector<PlayerFile> player;
    std::filesystem::path defaultFont;  // used when SRC has no font/; empty: none
};

// Exit codes, as the checker's.
inline constexpr int kBuildClean = 0;
inline constexpr int kBuildProblems = 1;  // findings (the game folder is still made)
inline constexpr int kBuildRefused = 2;   // no game to build, or OUT cannot be made

// Progress ("encoded ...", "packed ...") and the findings, with the source
// files' names and lines, go to out; warnings and refusals to err.
int BuildGame(const BuildOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sorivane::tools
