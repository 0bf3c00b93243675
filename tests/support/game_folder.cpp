/*
 * Gives a test its own folder on disk and makes the engine take it for the executable's folder
 * until the object is destroyed. Files go in and out by UTF-8 paths below the root, while the
 * engine sees the same place as a Shift-JIS path with backslashes. The free functions build the
 * text or bytes of outline, sequence and pack files, which a test can then write into the folder.
 */
#include "support/game_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/paths.h"
#include "platform/sjis.h"
#include "project/pack_format.h"
#include "support/unique_folder.h"
#include "support/utf8_path.h"

namespace sorivane::testing {

namespace fs = std::filesystem;

std::string Sjis(const std::string& utf8) { return platform::Utf8ToSjis(utf8); }

GameFolder::GameFolder() {
    root_ = MakeUniqueFolder("sorivane-game");
    EXPECT_FALSE(root_.empty());
    // Read before the override, so that the destructor can put the earlier folder back.
    previousExeDir_ = platform::ExeDir();
    platform::SetExeDirForTesting(EnginePath());
}

GameFolder::~GameFolder() {
    platform::SetExeDirForTesting(previousExeDir_);
    // With an error_code, remove_all reports a failed deletion there and does not throw it out of
    // the destructor.
    std::error_code ignored;
    fs::remove_all(Utf8Path(root_), ignored);
}

std::string GameFolder::EnginePath() const {
    std::string path = Sjis(root_);
    // In Shift-JIS the second byte of a pair is 0x40 or higher, so a '/' (0x2F) found here is a
    // whole character.
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

void GameFolder::Write(const std::string& relativePath, const std::string& bytes) const {
    const fs::path path = Utf8Path(root_ + "/" + relativePath);
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

void GameFolder::WriteText(const std::string& relativePath, const std::string& utf8Text) const {
    // Expects LF line ends: "a\nb" becomes "a\r\nb", and text that already has CR LF would get a
    // second CR.
    std::string crlf;
    for (char c : utf8Text) {
        if (c == '\n') crlf.push_back('\r');
        crlf.push_back(c);
    }
    Write(relativePath, Sjis(crlf));
}

std::string GameFolder::Read(const std::string& relativePath) const {
    std::ifstream in(Utf8Path(root_ + "/" + relativePath), std::ios::binary);
    std::stringstream bytes;
    // A file that cannot be opened gives an empty string, the same as an empty file; Exists tells
    // them apart.
    bytes << in.rdbuf();
    return bytes.str();
}

bool GameFolder::Exists(const std::string& relativePath) const {
    return fs::exists(Utf8Path(root_ + "/" + relativePath));
}

std::string SequenceText(const std::string& secondName, const std::vector<std::string>& listed,
                         const std::string& body) {
    std::string text = "[Sequence]\nSecond:" + secondName + "\n[Next]\n";
    for (const std::string& name : listed) text += name + "\n";
    return text + "Scenario:\n" + body;
}

std::string ProjectText(const std::string& projectName, const std::vector<std::string>& outline) {
    std::string text = "ProjectName:" + projectName + "\n[Chapters]\n";
    for (const std::string& line : outline) text += line + "\n";
    return text;
}

std::string PackBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string pack;
    for (const auto& [name, data] : entries) EXPECT_TRUE(project::AppendPackEntry(&pack, name, data));
    return pack;
}

}  // namespace sorivane::testing
