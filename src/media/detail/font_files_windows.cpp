// The Windows side of the font files: no fontconfig; the fonts folder and
// the registry's list of the fonts installed in it.
#include <windows.h>

#include <string_view>

#include "media/detail/font_files.h"
#include "platform/wide_path.h"

namespace sorivane::media::detail {

namespace {

// Japanese fonts first (Windows 10's, then older ones), then fonts every
// Windows and Wine has, so text always shows.
constexpr const char* kFallbackFiles[] = {"YuGothM.ttc", "meiryo.ttc", "msgothic.ttc", "msmincho.ttc",
                                          "arial.ttf",   "tahoma.ttf", "segoeui.ttf"};

std::string FontsFolder() {
    wchar_t windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    std::string folder = platform::os::Utf8FromWide(std::wstring_view(windows, length));
    for (char& c : folder) {
        if (c == '\\') c = '/';
    }
    return folder + "/Fonts";
}

// "MS Gothic & MS UI Gothic & MS PGothic (TrueType)": the families a
// registry entry names.
bool EntryNamesFamily(std::string entry, const std::string& family) {
    const std::size_t bracket = entry.rfind(" (");
    if (bracket != std::string::npos) entry.resize(bracket);
    std::size_t start = 0;
    for (;;) {
        const std::size_t amp = entry.find(" & ", start);
        if (SameFaceName(entry.substr(start, amp == std::string::npos ? std::string::npos : amp - start), family)) {
            return true;
        }
        if (amp == std::string::npos) return false;
        start = amp + 3;
    }
}

}  // namespace

bool IsFile(const std::string& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(platform::os::WidePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> LocalizedFamilyNames(const std::string&) { return {}; }

void ReleaseFontconfig() {}

std::string FontconfigFamilyFile(const std::string& utf8Family) {
    if (utf8Family.empty()) return {};
    HKEY fonts = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 0, KEY_READ,
                      &fonts) != ERROR_SUCCESS) {
        return {};
    }
    std::string file;
    for (DWORD index = 0;; ++index) {
        wchar_t name[512];
        DWORD nameLength = 512;
        wchar_t value[MAX_PATH];
        DWORD valueBytes = sizeof value - sizeof(wchar_t);
        DWORD type = 0;
        const LONG result = RegEnumValueW(fonts, index, name, &nameLength, nullptr, &type,
                                          reinterpret_cast<BYTE*>(value), &valueBytes);
        if (result == ERROR_NO_MORE_ITEMS) break;
        if (result != ERROR_SUCCESS || type != REG_SZ) continue;
        value[valueBytes / sizeof(wchar_t)] = L'\0';
        if (!EntryNamesFamily(platform::os::Utf8FromWide(std::wstring_view(name, nameLength)), utf8Family)) continue;
        std::string found = platform::os::Utf8FromWide(value);
        for (char& c : found) {
            if (c == '\\') c = '/';
        }
        // Fonts in the fonts folder are listed by their bare name.
        if (found.find('/') == std::string::npos) found = FontsFolder() + "/" + found;
        if (IsFile(found)) {
            file = found;
            break;
        }
    }
    RegCloseKey(fonts);
    return file;
}

std::string FallbackFontFile() {
    const std::string folder = FontsFolder();
    if (folder.empty()) return {};
    for (const char* name : kFallbackFiles) {
        const std::string file = folder + "/" + name;
        if (IsFile(file)) return file;
    }
    return {};
}

}  // namespace sorivane::media::detail
