// Paths the tests hold as UTF-8 text, as the player does, handed to the
// standard library's file calls and back. A plain std::string becomes a
// path in the system's ANSI code page on Windows, so a name in Japanese or
// with an emoji would reach another file there (or none); text marked as
// UTF-8 reaches the same file on both systems.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sorivane::testing {

inline std::filesystem::path Utf8Path(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// The path as UTF-8 text with slashes.
inline std::string Utf8Text(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace sorivane::testing
