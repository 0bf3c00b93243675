// sorivane-check [GAME_FOLDER]: reads a game as the player does, runs
// nothing, and lists every problem as "file:line: message".
#include <iostream>
#include <string>

#include "check/run_checks.h"

namespace {

// Too many arguments also end in kNoGame, so 1 means that findings were printed.
constexpr int kClean = 0;
constexpr int kProblems = 1;
constexpr int kNoGame = 2;

}  // namespace

int main(int argc, char** argv) {
    using namespace sorivane::check;
    const std::string usage = "usage: sorivane-check [GAME_FOLDER]\n";
    if (argc > 2) {
        std::cerr << usage;
        return kNoGame;
    }
    const std::string arg = argc == 2 ? argv[1] : ".";
    // Tested before the argument is used as a folder, so a folder named "-h" must be given as
    // "./-h".
    if (arg == "-h" || arg == "--help") {
        std::cout << usage
                  << "Checks the game in GAME_FOLDER (default: the current folder), the folder "
                     "with chapter/ and resource/.\nExit 0: no problems; 1: problems found; 2: no game.\n";
        return kClean;
    }
    Report report;
    if (CheckGame(arg, &report) == ReadOutcome::kNoGame) {
        std::cerr << "sorivane-check: " << arg << " holds no game (no chapter/project.psf)\n";
        return kNoGame;
    }
    report.Print(std::cout);
    // One finding is enough for exit code 1, whether or not it keeps the player from starting.
    return report.Findings().empty() ? kClean : kProblems;
}
