// Reads the #include lines of a source tree and finds those that point from
// a folder to one above it in the player's layering (lowest first):
// platform, media, engine, then events, vars and flow side by side, then
// project, then app.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sorivane::testing {

struct UpwardInclude {
    std::string file;  // relative to the tree's root, with '/'
    int line = 0;      // 1-based
    std::string included;
};

// The layer of a top-level folder of src/, or -1 for a folder outside the
// layering (its files are then neither checked nor checked against).
int LayerOf(const std::string& folder);

// Every include in the .h and .cpp files under root whose target folder lies
// above the including file's own folder.
std::vector<UpwardInclude> FindUpwardIncludes(const std::filesystem::path& root);

}  // namespace sorivane::testing
