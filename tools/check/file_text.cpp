/*
 * Reads a file's raw bytes into a string, or fails with a short reason that callers paste into
 * their findings.
 */
#include "check/file_text.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace sorivane::check {

bool ReadWholeFile(const std::string& nativePath, std::string* bytes, std::string* why) {
    std::error_code ec;
    // A folder is turned away first because on some platforms opening one succeeds and only
    // reading it fails.
    if (std::filesystem::is_directory(nativePath, ec)) {
        *why = "it is a folder";
        return false;
    }
    std::ifstream in(nativePath, std::ios::binary);
    if (!in) {
        *why = std::strerror(errno);
        return false;
    }
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        *why = "reading failed";
        return false;
    }
    return true;
}

}  // namespace sorivane::check
