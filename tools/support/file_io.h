// File helpers for the authoring tools: whole-file reads, and writes that
// replace a file at once so that a failed run never leaves half a file.
#pragma once

#include <string>
#include <string_view>

namespace sorivane::tools {

// Reads the whole file. On failure returns false and puts the reason in
// *error.
bool ReadFileBytes(const std::string& path, std::string* bytes, std::string* error);

// Writes the bytes to a temporary file in the destination's folder and
// renames it over path, as the player replaces its own files. The old file
// (or a symbolic link of that name) is replaced, never written through; a
// read-only one is refused. On failure nothing is left behind and *error
// holds the reason.
bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string* error);

}  // namespace sorivane::tools
