/*
 * Loads a game folder, then hands the same Game and Report to one check after another, so their
 * findings gather in one report.
 */
#include "check/run_checks.h"

#include "check/checks.h"
#include "check/text_checks.h"

namespace sorivane::check {

ReadOutcome CheckGame(const std::string& folder, Report* report) {
    Game game;
    if (ReadGame(folder, &game, report) == ReadOutcome::kNoGame) return ReadOutcome::kNoGame;
    // CheckMessageSizes looks up picture sizes, so this must come before it.
    ReadPacks(&game, report);
    CheckParams(game, report);
    CheckNames(game, report);
    CheckTargets(game, report);
    CheckBlocks(game, report);
    CheckVariables(game, report);
    CheckButtonDefinitions(game, report);
    CheckMessageSizes(game, report);
    return ReadOutcome::kRead;
}

}  // namespace sorivane::check
