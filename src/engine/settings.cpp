/*
 * Keeps the option values in one shared Settings object, which LoadSettings fills from the INI
 * file, and hands single changed values to a background writer. WriteSetting leaves the object in
 * memory alone and returns without waiting for the file. Failures come to light when
 * ReportSettingWrites or FinishSettingWrites collects them.
 */
#include "engine/settings.h"

#include <memory>
#include <vector>

#include "engine/engine_state.h"
#include "engine/setting_writes.h"
#include "platform/file_troubles.h"
#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/paths.h"

namespace sorivane::engine {

namespace {

constexpr const char* kSection = "Option";

// Says each write that failed as every failed write is said; true when none did.
bool ReportFailures(SettingWrites& writes) {
    // Taking empties the writer's list, so a failure is reported once, whichever of the two
    // callers comes first.
    const std::vector<SettingWrites::Failure> failures = writes.TakeFailures();
    for (const SettingWrites::Failure& failure : failures) {
        platform::ReportWriteFailure(failure.sjisPath, failure.error, platform::Repeat::kEveryTime);
    }
    return failures.empty();
}

}  // namespace

Settings& CurrentSettings() { return State().settings; }

std::string SettingsPath() {
    return platform::JoinPath(platform::ExeDir(), "setting.ini");
}

void LoadSettings() {
    const Settings defaults;
    const std::string path = SettingsPath();
    Settings& settings = CurrentSettings();
    settings.SEVolume = platform::ReadIniInt(kSection, "SEVolume", defaults.SEVolume, path);
    settings.BGMVolume = platform::ReadIniInt(kSection, "BGMVolume", defaults.BGMVolume, path);
    settings.MesWait = platform::ReadIniInt(kSection, "MesWait", defaults.MesWait, path);
    // A missing key reads as 1 and gives a window; 0, 2 or another number gives full screen.
    settings.windowed = platform::ReadIniInt(kSection, "WindowMode", 1, path) == 1;
    // Keys older players do not know, and ignore.
    settings.autoBaseWait = platform::ReadIniInt(kSection, "AutoBaseWait", defaults.autoBaseWait, path);
    settings.autoCharWait = platform::ReadIniInt(kSection, "AutoCharWait", defaults.autoCharWait, path);
    settings.windowWidth = platform::ReadIniInt(kSection, "WindowWidth", defaults.windowWidth, path);
    settings.windowHeight = platform::ReadIniInt(kSection, "WindowHeight", defaults.windowHeight, path);
}

void WriteSetting(const char* key, std::int64_t value) {
    if (key == nullptr) return;
    std::unique_ptr<SettingWrites>& writes = State().settingWrites;
    // Made at the first write, so a run that changes no option has no writer and no thread.
    if (!writes) writes = std::make_unique<SettingWrites>();
    writes->Queue(SettingsPath(), kSection, key, platform::FormatInt(value));
}

void ReportSettingWrites() {
    if (State().settingWrites) ReportFailures(*State().settingWrites);
}

bool FinishSettingWrites() {
    // No writer means nothing was ever queued, so there is nothing to wait for.
    if (!State().settingWrites) return true;
    // The wait comes first: failures of a batch still being written are not in the list yet.
    State().settingWrites->Finish();
    return ReportFailures(*State().settingWrites);
}

}  // namespace sorivane::engine
