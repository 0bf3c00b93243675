/*
 * Finds the font file for a face name. Register stores a file's family names together with its
 * base name, and Resolve tries those, then the system's file for the family, then the newest
 * registered file whatever its name, and last the fallback. Resolve checks that a registered file
 * is still there, so one deleted since is passed over.
 */
#include "media/detail/font_files.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/paths.h"
#include "platform/sjis.h"

namespace sorivane::media::detail {

namespace {

// "fonts/My.Font.ttf" gives "My.Font". A name whose only dot comes first, such as ".ttf", stays
// whole instead of becoming empty.
std::string BaseNameWithoutExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

}  // namespace

// SDL_ttf's family name, then the localised ones the system reads (such as
// a Japanese name beside the English one).
std::vector<std::string> FamilyNames(const std::string& file) {
    std::vector<std::string> names;
    // SDL_ttf counts its Inits, so this pair leaves the library running for its other users.
    if (TTF_Init() == 0) {
        if (TTF_Font* font = TTF_OpenFont(file.c_str(), 12)) {
            if (const char* family = TTF_FontFaceFamilyName(font)) names.emplace_back(family);
            TTF_CloseFont(font);
        }
        TTF_Quit();
    }
    for (std::string& name : LocalizedFamilyNames(file)) names.push_back(std::move(name));
    return names;
}

bool SameFaceName(const std::string& a, const std::string& b) {
    // "MS Gothic" and "msgothic" both become "msgothic". Bytes outside ASCII pass unchanged, so a
    // full-width space still counts.
    auto fold = [](const std::string& s) {
        std::string folded;
        for (char c : s) {
            if (c == ' ') continue;
            folded.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        }
        return folded;
    };
    return fold(a) == fold(b);
}

bool FontFiles::Register(const std::string& sjisPath) {
    const std::string file = platform::NativePath(sjisPath);
    return IsFile(file) && Register(sjisPath, FamilyNames(file));
}

bool FontFiles::Register(const std::string& sjisPath, std::vector<std::string> names) {
    // Tested before the base name is added, or a file that is no font would be accepted under that
    // name.
    if (names.empty()) return false;
    const std::string file = platform::NativePath(sjisPath);
    names.push_back(BaseNameWithoutExtension(file));
    // Registering a path again drops its old entry and puts the new one last, where Resolve looks
    // first.
    Unregister(sjisPath);
    registered_.push_back(RegisteredFont{sjisPath, file, std::move(names)});
    return true;
}

void FontFiles::Unregister(const std::string& sjisPath) {
    std::erase_if(registered_,
                  [&](const RegisteredFont& font) { return font.sjisPath == sjisPath; });
}

std::string FontFiles::Resolve(const std::string& utf8Face) const {
    if (!utf8Face.empty()) {
        // Newest first, so a game's own file wins over an older one.
        for (auto font = registered_.rbegin(); font != registered_.rend(); ++font) {
            for (const std::string& name : font->names) {
                if (SameFaceName(name, utf8Face) && IsFile(font->file)) return font->file;
            }
        }
        std::string file = FontconfigFamilyFile(utf8Face);
        if (!file.empty()) return file;
    }
    for (auto font = registered_.rbegin(); font != registered_.rend(); ++font) {
        if (IsFile(font->file)) return font->file;
    }
    return FallbackFontFile();
}

}  // namespace sorivane::media::detail
