// Whole-file reads with the reason of a failure, for the checker's readers.
#pragma once

#include <string>

namespace sorivane::check {

// False with *why set ("no such file", "is a folder", ...) when the file
// cannot be read.
bool ReadWholeFile(const std::string& nativePath, std::string* bytes, std::string* why);

}  // namespace sorivane::check
