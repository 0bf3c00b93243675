// Finding a place of the game (chapter, sequence, event index) in its
// script files alone, without the media layer: the player checks a start
// place given on its command line before it opens a window.
#pragma once

#include <string>

namespace sorivane::project {

// Empty when the game in the game folder has an event at index of that
// sequence of that chapter (names in Shift-JIS); else why not, in
// Shift-JIS, naming the nearest thing that is missing.
std::string FindPlaceInScripts(const std::string& chapter, const std::string& sequence, int index);

}  // namespace sorivane::project
