// The Windows side of the font files: no fontconfig; the fonts folder and
// the registry's list of the fonts installed in it.
#include <SDL_ttf.h>
#include <windows.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "media/detail/font_files.h"
#include "platform/wide_path.h"

namespace sorivane::media::detail {

namespace {

// Japanese fonts first (Windows 10's, then older ones), then fonts every
// full Windows has, so text always shows.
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

bool IsFontFileName(std::wstring_view name) {
    if (name.size() < 5) return false;
    std::wstring extension(name.substr(name.size() - 4));
    CharLowerBuffW(extension.data(), static_cast<DWORD>(extension.size()));
    return extension == L".ttf" || extension == L".ttc" || extension == L".otf";
}

// The font files in the folder, by name.
std::vector<std::string> FontFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(platform::os::WidePath(folder + "/*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return files;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsFontFileName(found.cFileName)) {
            files.push_back(folder + "/" + platform::os::Utf8FromWide(found.cFileName));
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(files.begin(), files.end());
    return files;
}

// Where none of the known files is there (a trimmed Windows, or Wine,
// whose own fonts live outside the fonts folder), any font there: the first
// that draws Japanese, else the first that opens.
std::string AnyFontIn(const std::string& folder) {
    constexpr char32_t kHiraganaA = 0x3042;
    std::string usable;
    if (TTF_Init() != 0) return usable;
    for (const std::string& file : FontFilesIn(folder)) {
        TTF_Font* font = TTF_OpenFont(file.c_str(), 12);
        if (font == nullptr) continue;
        const bool japanese = TTF_GlyphIsProvided32(font, kHiraganaA) != 0;
        TTF_CloseFont(font);
        if (usable.empty()) usable = file;
        if (japanese) {
            usable = file;
            break;
        }
    }
    TTF_Quit();
    return usable;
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
    return AnyFontIn(folder);
}

}  // namespace sorivane::media::detail
