// Which font file serves a face name: files the game registered, then the
// fonts fontconfig knows, then a Japanese fallback so text always shows.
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
    void Unregister(const std::string& sjisPath);
    // The file for a UTF-8 face name, in the order above; empty only when
    // the machine has no font at all.
    std::string Resolve(const std::string& utf8Face) const;
    void Reset() { registered_.clear(); }

private:
    std::vector<RegisteredFont> registered_;  // oldest first
};

FontFiles& RegisteredFonts();

// The font drawn when nothing else fits (and the default font).
std::string FallbackFontFile();

// Frees fontconfig's configuration (MediaEnd); it is loaded again when needed.
void ReleaseFontconfig();

// fontconfig's file for a family, only when that family is really there
// (fontconfig always answers with something).
std::string FontconfigFamilyFile(const std::string& utf8Family);

}  // namespace sorivane::media::detail
