// The new-game template's files, built into sorivane-build from
// tools/build/template/ (see tools/CMakeLists.txt).
#pragma once

#include <string_view>
#include <vector>

namespace sorivane::tools {

struct TemplateFile {
    std::string_view path;   // relative to the new game's folder, '/', UTF-8
    std::string_view bytes;
};

const std::vector<TemplateFile>& TemplateFiles();

}  // namespace sorivane::tools
