/*
 * Turns the command line into a PlayerOptions value without acting on it or printing anything.
 * Problems are reported through the error field, and parsing goes on after one, so later options
 * are still filled in.
 */
#include "app/options.h"

namespace sorivane::app {

namespace {

bool AllDigits(std::string_view text) {
    // Nine digits at most keep std::stoi within a 32-bit int: 999999999 fits, while some ten-digit
    // numbers would make it throw.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

// Splits at the first slash, so a sequence name may hold slashes but a chapter name may not. "c/s"
// gives index 0, "c/a:b:3" gives sequence "a:b" with index 3, and "c/a:b" is refused because "b"
// is no number. The output is written only on success.
bool ParseStartPlace(std::string_view text, StartPlace* place) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos || slash == 0) return false;
    std::string_view sequence = text.substr(slash + 1);
    int index = 0;
    // The index after the last colon; a sequence name may hold colons of
    // its own only when an index follows.
    const std::size_t colon = sequence.rfind(':');
    if (colon != std::string_view::npos) {
        const std::string_view digits = sequence.substr(colon + 1);
        if (!AllDigits(digits)) return false;
        index = std::stoi(std::string(digits));
        sequence = sequence.substr(0, colon);
    }
    // Catches both "c/" and "c/:3", where no name is left once the index is cut off.
    if (sequence.empty()) return false;
    *place = StartPlace{std::string(text.substr(0, slash)), std::string(sequence), index};
    return true;
}

PlayerOptions ParseOptions(const std::vector<std::string>& args) {
    PlayerOptions options;
    auto fail = [&](const std::string& why) {
        // Keeps the first problem only, as later ones may merely follow from it.
        if (options.error.empty()) options.error = why;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument and moves i onto it, so the loop does not read the value as an
        // option. At the end of the list it records the error and returns null, and the caller
        // leaves its field alone.
        auto value = [&]() -> const std::string* {
            if (i + 1 < args.size()) return &args[++i];
            fail(arg + " needs a value");
            return nullptr;
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--dev") {
            options.dev = true;
        } else if (arg == "--game") {
            if (const std::string* folder = value()) options.gameFolder = *folder;
        } else if (arg == "--start") {
            if (const std::string* place = value()) {
                options.hasStart = ParseStartPlace(*place, &options.start);
                if (!options.hasStart) fail("--start takes CHAPTER/SEQUENCE or CHAPTER/SEQUENCE:INDEX, not \"" + *place + "\"");
            }
        } else {
            fail("unknown option \"" + arg + "\"");
        }
    }
    return options;
}

// Nothing ties this text to ParseOptions, so an option changed there must be changed here by hand.
std::string UsageText() {
    return "usage: sorivane [--game DIR] [--start CHAPTER/SEQUENCE[:INDEX]] [--dev]\n"
           "       sorivane --help | --version\n"
           "\n"
           "Plays the game in the folder of this program (chapter/, resource/, font/).\n"
           "Saves and settings go to that folder. The options are for authors:\n"
           "\n"
           "  --game DIR      play the game in DIR instead (its saves and settings go to DIR)\n"
           "  --start CHAPTER/SEQUENCE[:INDEX]\n"
           "                  begin at that event (index 0 when left out) instead of the\n"
           "                  title, with no variables set, to try one scene or ending\n"
           "  --dev           author mode: F5 reads the scripts again and starts the\n"
           "                  current sequence again at the same event; F3 shows the\n"
           "                  chapter, sequence, event and the variables\n"
           "  --help          this text\n"
           "  --version       the player's version\n"
           "\n"
           "exit status: 0 after a normal end, 2 for a command line or start place that\n"
           "cannot be used, 255 when the game cannot be started.\n";
}

}  // namespace sorivane::app
