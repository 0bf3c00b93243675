// The player's user options, kept in setting.ini beside the executable
// (section "Option"): read once at start-up, written back one key at a time
// whenever an option event changes a value, by a thread of its own
// (setting_writes.h).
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

// Writes one key of section "Option" as decimal text, in the background:
// the frame goes on at once. A write that fails is reported (standard error
// and the player's notice) at the end of a later frame; the value in memory
// is the caller's business.
void WriteSetting(const char* key, std::int64_t value);

// The end of every frame (Project::Frame): reports the writes that failed
// since the last call.
void ReportSettingWrites();

// Waits until every value written so far is in the file, and reports the
// writes that failed; true when none did. The player's end calls it, and
// whoever reads the file back.
bool FinishSettingWrites();

}  // namespace sorivane::engine
