// The Linux side of the font files: fontconfig knows the machine's fonts.
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <algorithm>

#include "media/detail/font_files.h"

namespace sorivane::media::detail {

namespace {

constexpr const char* kFallbackFile = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";
constexpr const char* kFallbackPattern = "sans-serif:lang=ja";

// fontconfig's best file for a pattern, with the family names it has.
std::string Match(FcPattern* pattern, std::vector<std::string>* families) {
    // FcFontMatch expects both substitutions done on the pattern: the configuration's rules, then
    // defaults for what is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    if (match) {
        FcChar8* value = nullptr;
        // The string belongs to match, so it is copied before match is destroyed.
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

bool IsFile(const std::string& path) {
    // stat follows links, so a link to a font file counts, while a folder or a dangling link does
    // not.
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::string> LocalizedFamilyNames(const std::string& file) {
    std::vector<std::string> names;
    int count = 0;
    // Reads only the first face (index 0); the names of further faces in a collection are not
    // listed. A file that can't be read as a font gives null and so an empty list.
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

std::string FontconfigFamilyFile(const std::string& utf8Family) {
    if (utf8Family.empty() || !FcInit()) return {};
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return {};
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8Family.c_str()));
    std::vector<std::string> families;
    std::string file = Match(pattern, &families);
    FcPatternDestroy(pattern);
    // The best match can be another family: asked for a missing one, fontconfig may answer with
    // DejaVu Sans, and no name then agrees.
    const bool found = std::any_of(families.begin(), families.end(), [&](const std::string& f) {
        return SameFaceName(f, utf8Family);
    });
    return found && IsFile(file) ? file : std::string{};
}

// Every pattern must have been destroyed by then; the functions here free theirs before they
// return.
void ReleaseFontconfig() { FcFini(); }

std::string FallbackFontFile() {
    if (IsFile(kFallbackFile)) return kFallbackFile;
    if (!FcInit()) return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFallbackPattern));
    if (!pattern) return {};
    // No family is compared here: whichever font fits best will do, as long as its file exists.
    std::string file = Match(pattern, nullptr);
    FcPatternDestroy(pattern);
    return IsFile(file) ? file : std::string{};
}

}  // namespace sorivane::media::detail
