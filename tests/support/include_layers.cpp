/*
 * Walks a source tree, reads each .h and .cpp file line by line and reports the quoted includes
 * that lead to a higher layer. The first folder of a path decides its layer, both for the file
 * itself, taken relative to the root, and for the path it includes.
 */
#include "support/include_layers.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace sorivane::testing {

namespace {

// "engine/event.h" gives "engine"; a path without a slash gives an empty string, for which LayerOf
// returns -1.
std::string FirstFolder(const std::string& path) {
    const std::size_t slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The quoted path of an #include "..." line, or empty.
std::string IncludedPath(const std::string& line) {
    // Blanks may stand before and after the '#', so "  #  include" is recognised as well.
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return {};
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return {};
    const std::size_t open = line.find('"', at + 7);
    if (open == std::string::npos) return {};
    const std::size_t close = line.find('"', open + 1);
    if (close == std::string::npos) return {};
    return line.substr(open + 1, close - open - 1);
}

}  // namespace

int LayerOf(const std::string& folder) {
    static const std::map<std::string, int> kLayers = {
        {"platform", 0}, {"media", 1}, {"engine", 2}, {"events", 3},
        {"vars", 3},     {"flow", 3},  {"project", 4}, {"app", 5},
    };
    const auto found = kLayers.find(folder);
    return found == kLayers.end() ? -1 : found->second;
}

std::vector<UpwardInclude> FindUpwardIncludes(const std::filesystem::path& root) {
    std::vector<UpwardInclude> found;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
            files.push_back(entry.path());
        }
    }
    // The directory iterator promises no order; sorting makes the report the same on every run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::string relative = file.lexically_relative(root).generic_string();
        const int own = LayerOf(FirstFolder(relative));
        if (own < 0) continue;
        std::ifstream in(file);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            const std::string included = IncludedPath(line);
            const int target = LayerOf(FirstFolder(included));
            // Equal layers pass, so events may include flow (3 and 3), while engine including
            // project (4 > 2) is reported. An unlisted target is -1 and can never exceed own,
            // which is at least 0 here.
            if (target > own) found.push_back({relative, number, included});
        }
    }
    return found;
}

}  // namespace sorivane::testing
