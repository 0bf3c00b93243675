#include "project/text_lines.h"

#include "media/file.h"

namespace sorivane::project {

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view WithoutCr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

bool ReadGameFile(const std::string& sjisPath, std::string* bytes) {
    const int file = media::FileOpen(sjisPath.c_str());
    if (file == 0) return false;
    const std::int64_t size = media::FileSize(sjisPath.c_str());
    bool ok = size >= 0;
    if (ok) {
        bytes->assign(static_cast<std::size_t>(size), '\0');
        ok = size == 0 || media::FileRead(bytes->data(), bytes->size(), file) != -1;
    }
    media::FileClose(file);
    return ok;
}

}  // namespace sorivane::project
