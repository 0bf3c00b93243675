// A throw-away game folder that the engine takes for the executable's
// folder: tests write project files, sequence files and packs into it.
#pragma once

#include <string>
#include <vector>

namespace sorivane::testing {

// UTF-8 text as the Shift-JIS bytes the engine works in.
std::string Sjis(const std::string& utf8);

class GameFolder {
public:
    GameFolder();
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    // Writes bytes to a path below the folder (UTF-8, slashes), making folders.
    void Write(const std::string& relativePath, const std::string& bytes) const;
    // Writes UTF-8 text as Shift-JIS with CR LF line ends.
    void WriteText(const std::string& relativePath, const std::string& utf8Text) const;
    std::string Read(const std::string& relativePath) const;
    bool Exists(const std::string& relativePath) const;

    // The folder as a file-system path, and as the engine's Shift-JIS path.
    const std::string& Root() const { return root_; }
    std::string EnginePath() const;

private:
    std::string root_;
    std::string previousExeDir_;
};

// A sequence file's text (UTF-8, LF): header with the second name and the
// listed sequences, "Scenario:", then the body lines.
std::string SequenceText(const std::string& secondName, const std::vector<std::string>& listed,
                         const std::string& body);

// A project.psf text (UTF-8, LF) with the 12-byte label and the outline lines.
std::string ProjectText(const std::string& projectName, const std::vector<std::string>& outline);

// A pack of (name, data) entries; names are written as given (Shift-JIS).
std::string PackBytes(const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace sorivane::testing
