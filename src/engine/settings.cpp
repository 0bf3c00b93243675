#include "engine/settings.h"

#include <cerrno>

#include "engine/engine_state.h"
#include "platform/file_troubles.h"
#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/paths.h"

namespace sorivane::engine {

namespace {

constexpr const char* kSection = "Option";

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
    settings.windowed = platform::ReadIniInt(kSection, "WindowMode", 1, path) == 1;
    // Keys older players do not know, and ignore.
    settings.autoBaseWait = platform::ReadIniInt(kSection, "AutoBaseWait", defaults.autoBaseWait, path);
    settings.autoCharWait = platform::ReadIniInt(kSection, "AutoCharWait", defaults.autoCharWait, path);
    settings.windowWidth = platform::ReadIniInt(kSection, "WindowWidth", defaults.windowWidth, path);
    settings.windowHeight = platform::ReadIniInt(kSection, "WindowHeight", defaults.windowHeight, path);
}

bool WriteSetting(const char* key, std::int64_t value) {
    if (key == nullptr) return false;
    const std::string path = SettingsPath();
    if (!platform::WriteIniString(kSection, key, platform::FormatInt(value), path)) {
        platform::ReportWriteFailure(path, errno, platform::Repeat::kEveryTime);
        return false;
    }
    return true;
}

}  // namespace sorivane::engine
