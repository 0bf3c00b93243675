#include "media/detail/font_files.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/paths.h"
#include "platform/sjis.h"

namespace sorivane::media::detail {

namespace {

constexpr const char* kFallbackFile = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";
constexpr const char* kFallbackPattern = "sans-serif:lang=ja";

bool IsFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string BaseNameWithoutExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

bool SameName(const std::string& a, const std::string& b) {
    // Game authors write face names with varying ASCII case and spacing.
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

// Every family name a file declares (fontconfig lists the localised ones
// too, such as a Japanese name beside the English one).
std::vector<std::string> FamilyNames(const std::string& file) {
    std::vector<std::string> names;
    if (TTF_Init() == 0) {
        if (TTF_Font* font = TTF_OpenFont(file.c_str(), 12)) {
            if (const char* family = TTF_FontFaceFamilyName(font)) names.emplace_back(family);
            TTF_CloseFont(font);
        }
        TTF_Quit();
    }
    int count = 0;
    if (FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0,
                                             nullptr, &count)) {
        FcChar8* family = nullptr;
        for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
            names.emplace_back(reinterpret_cast<const char*>(family));
        }
        FcPatternDestroy(pattern);
    }
    return names;
}

// fontconfig's best file for a pattern, with the family names it has.
std::string Match(FcPattern* pattern, std::vector<std::string>* families) {
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    if (match) {
        FcChar8* value = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) {
            file = reinterpret_cast<const char*>(value);
        }
        for (int i = 0; families && FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch;
             ++i) {
            families->emplace_back(reinterpret_cast<const char*>(value));
        }
        FcPatternDestroy(match);
    }
    return file;
}

}  // namespace

bool FontFiles::Register(const std::string& sjisPath) {
    const std::string file = platform::NativePath(sjisPath);
    if (!IsFile(file)) return false;
    std::vector<std::string> names = FamilyNames(file);
    if (names.empty()) return false;
    names.push_back(BaseNameWithoutExtension(file));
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
                if (SameName(name, utf8Face) && IsFile(font->file)) return font->file;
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

std::string FontconfigFamilyFile(const std::string& utf8Family) {
    if (utf8Family.empty() || !FcInit()) return {};
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return {};
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8Family.c_str()));
    std::vector<std::string> families;
    std::string file = Match(pattern, &families);
    FcPatternDestroy(pattern);
    const bool found = std::any_of(families.begin(), families.end(), [&](const std::string& f) {
        return SameName(f, utf8Family);
    });
    return found && IsFile(file) ? file : std::string{};
}

void ReleaseFontconfig() { FcFini(); }

std::string FallbackFontFile() {
    if (IsFile(kFallbackFile)) return kFallbackFile;
    if (!FcInit()) return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFallbackPattern));
    if (!pattern) return {};
    std::string file = Match(pattern, nullptr);
    FcPatternDestroy(pattern);
    return IsFile(file) ? file : std::string{};
}

}  // namespace sorivane::media::detail
