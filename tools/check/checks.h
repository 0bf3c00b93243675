// The checks that run over a game once it is read. Each reports what it
// finds with the file and line of the record or parameter at fault.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/game.h"
#include "check/report.h"

namespace sorivane::check {

// Unknown and missing parameters, numbers and words the player cannot read.
void CheckParams(const Game& game, Report* report);
// Picture, music and sound names that no pack holds.
void CheckNames(const Game& game, Report* report);
// Jumps, calls, imports, buttons, saves and loads that lead nowhere.
void CheckTargets(const Game& game, Report* report);
// Branch and loop blocks that do not open and close within their sequence.
void CheckBlocks(const Game& game, Report* report);
// Variables read in conditions or as operands that nothing sets.
void CheckVariables(const Game& game, Report* report);
// Button definitions with another number of records than a button uses.
void CheckButtonDefinitions(const Game& game, Report* report);

// The candidate closest to name by edit distance over characters, or empty
// when there is no candidate; *distance (if given) gets its distance. Names
// are Shift-JIS.
std::string Closest(std::string_view name, const std::vector<std::string>& candidates,
                    std::size_t* distance = nullptr);

// "; did you mean "closest"?" when a candidate is a near miss of name (a
// few characters apart), else empty: a stray word is not a typo.
std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates);

// "name" in UTF-8 with quotes, for messages.
std::string Quoted(std::string_view sjis);

}  // namespace sorivane::check
