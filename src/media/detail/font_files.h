// Which font file serves a face name: files the game registered, then the
// fonts the system knows (fontconfig on Linux, the fonts folder on
// Windows), then a Japanese fallback so text always shows.
#pragma once

#include <string>
#include <vector>

namespace sorivane::media::detail {

struct RegisteredFont {
    std::string sjisPath;
    std::string file;                // file-system path
    std::vector<std::string> names;  // UTF-8 family names, then the file's base name
};

class FontFiles {
public:
    // Reads the family names of a font file. False when it is no font.
    bool Register(const std::string& sjisPath);
    // The same with the names already read (FamilyNames); false for none.
    bool Register(const std::string& sjisPath, std::vector<std::string> names);
    void Unregister(const std::string& sjisPath);
    // The file for a UTF-8 face name, in the order above; empty only when
    // the machine has no font at all.
    std::string Resolve(const std::string& utf8Face) const;
    void Reset() { registered_.clear(); }

private:
    std::vector<RegisteredFont> registered_;  // oldest first
};

FontFiles& RegisteredFonts();

// Every family name a font file (file-system path) declares: SDL_ttf's,
// then the localised ones the system reads. Empty for no font.
std::vector<std::string> FamilyNames(const std::string& file);

// The font drawn when nothing else fits (and the default font).
std::string FallbackFontFile();

// The system's side (font_files_fontconfig.cpp, font_files_windows.cpp):

// Frees fontconfig's configuration (MediaEnd); it is loaded again when
// needed. Nothing to free on Windows.
void ReleaseFontconfig();

// The system's file for a family, only when that family is really there
// (fontconfig always answers with something).
std::string FontconfigFamilyFile(const std::string& utf8Family);

// The localised family names the system reads from a font file, beside the
// one SDL_ttf gives (none where the system has no such reader).
std::vector<std::string> LocalizedFamilyNames(const std::string& file);

// A regular file at that file-system path.
bool IsFile(const std::string& path);

// Face names compare without ASCII case and spaces, as game authors write
// them.
bool SameFaceName(const std::string& a, const std::string& b);

}  // namespace sorivane::media::detail
