// The player's command line. A player never needs it: every option is for
// authors, and none changes how a game plays.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorivane::app {

// Where --start begins: names as typed (UTF-8), and an event index.
struct StartPlace {
    std::string chapter;
    std::string sequence;
    int index = 0;
};

struct PlayerOptions {
    bool help = false;
    bool version = false;
    bool dev = false;            // --dev: F5 reloads the scripts, F3 shows the overlay
    std::string gameFolder;      // --game DIR; empty: the executable's folder
    bool hasStart = false;
    StartPlace start;            // --start CHAPTER/SEQUENCE[:INDEX]
    std::string error;           // why the command line cannot be used; empty when it can
};

PlayerOptions ParseOptions(const std::vector<std::string>& args);

// CHAPTER/SEQUENCE or CHAPTER/SEQUENCE:INDEX; false when text is neither.
bool ParseStartPlace(std::string_view text, StartPlace* place);

// The text --help prints.
std::string UsageText();

}  // namespace sorivane::app
