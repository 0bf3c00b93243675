// A game folder of its own for a fuzz target's process: the readers under
// test find their files below it, as they find them beside the player.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sorivane::fuzz {

class FuzzFolder {
public:
    // Makes the folder and points the game folder at it.
    FuzzFolder();
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    // Writes bytes to a path below the folder (UTF-8, slashes), making folders.
    void Write(const std::string& relativePath, std::string_view bytes) const;
    // The engine's (Shift-JIS, backslash) path of a name below the folder.
    std::string Engine(const std::string& relativePath) const;

private:
    std::string root_;
};

// The one folder of the process, made on first use.
const FuzzFolder& Folder();

// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace sorivane::fuzz
