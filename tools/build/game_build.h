// sorivane-build SRC OUT: a source folder made into a game folder the player
// plays as it stands, then checked.
//
// SRC holds chapter/ (scripts in UTF-8 or Shift-JIS, any line ends),
// resource/<pack>/ (the files of each of the five packs), and optionally
// font/ and setting.ini. OUT receives the Shift-JIS CR LF scripts, the
// packs, the font (a default one when SRC has none) and a copy of the
// player. Only what changed since the last build into OUT is made again;
// nothing of SRC is ever written or removed.
#pragma once

#include <filesystem>
#include <ostream>

namespace sorivane::tools {

struct BuildOptions {
    std::filesystem::path source;
    std::filesystem::path out;
    std::filesystem::path player;       // copied into OUT as sorivane; empty: none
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
