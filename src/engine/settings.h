// The player's user options, kept in setting.ini beside the executable
// (section "Option"): read once at start-up, written back one key at a time
// whenever an option event changes a value.
#pragma once

#include <cstdint>
#include <string>

namespace sorivane::engine {

struct Settings {
    int SEVolume = 50;   // percent; a value read from the file is used as read
    int BGMVolume = 50;  // percent
    int MesWait = 2;     // frames between revealed characters, minus one; 0 = at once
    bool windowed = true;
    // Auto-advance waits AutoBaseWait frames plus AutoCharWait per character
    // once a message is fully shown.
    int autoBaseWait = 45;
    int autoCharWait = 5;
    // The window's size in window mode; 0 when the file names none (the
    // player then opens at 800x600).
    int windowWidth = 0;
    int windowHeight = 0;
};

// The values in use for the whole process (a member of the state home);
// option events change them here.
Settings& CurrentSettings();

// ExeDir() + "\setting.ini".
std::string SettingsPath();

// Reads the keys with their defaults. A missing or unreadable file, a
// missing section or key gives the default; window mode is on exactly when
// WindowMode reads 1.
void LoadSettings();

// Writes one key of section "Option" as decimal text. False when the file
// could not be written, which is reported (standard error and the player's
// notice); the value in memory is the caller's business.
bool WriteSetting(const char* key, std::int64_t value);

}  // namespace sorivane::engine
