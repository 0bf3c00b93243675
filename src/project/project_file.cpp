// Reading the project outline (chapter\project.psf) into chapters.
#include <deque>

#include "platform/paths.h"
#include "project/load.h"
#include "project/text_lines.h"

namespace sorivane::project {

namespace {

constexpr std::size_t kLabelBytes = 12;

struct OutlineEntry {
    std::string name;
    std::string parent = "root";
    int depth = 0;
    std::vector<std::string> children;
};

}  // namespace

bool Load::ReadProject() {
    const std::string path = platform::JoinPath(LoadFolder, "chapter\\project.psf");
    std::string bytes;
    if (!ReadGameFile(path, &bytes)) return Fail("cannot read the project file " + path);

    const std::vector<std::string_view> lines = SplitLines(bytes);
    if (lines.size() < 2) return Fail(path + ": the file ends before its second line");
    const std::string_view first = WithoutCr(lines[0]);
    if (first.size() < kLabelBytes) {
        return Fail(path + ": the first line is shorter than its 12-byte label");
    }
    // The second line is not used; it may be empty.
    ProjectName = std::string(first.substr(kLabelBytes));

    std::vector<OutlineEntry> entries;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const std::string_view line = WithoutCr(lines[i]);
        OutlineEntry entry;
        while (static_cast<std::size_t>(entry.depth) < line.size() && line[entry.depth] == '-') {
            ++entry.depth;
        }
        entry.name = std::string(line.substr(entry.depth));
        for (std::size_t j = entries.size(); j-- > 0;) {
            if (entries[j].depth < entry.depth) {
                entry.parent = entries[j].name;
                break;
            }
        }
        entries.push_back(std::move(entry));
    }
    // Children: the following entries one level deeper, up to the next entry
    // at this entry's depth or shallower.
    for (std::size_t k = 0; k < entries.size(); ++k) {
        for (std::size_t j = k + 1; j < entries.size() && entries[j].depth > entries[k].depth; ++j) {
            if (entries[j].depth == entries[k].depth + 1) entries[k].children.push_back(entries[j].name);
        }
    }
    for (const OutlineEntry& entry : entries) {
        project_->AddChapter(entry.name, entry.parent, entry.children);
        if (!ReadChapter(entry.name)) return false;
    }
    return true;
}

std::string Load::ChapterFolder(const std::string& name) const {
    // The folders of the ancestors below the project entry, outermost first,
    // so the folder tree has the shape of the outline.
    std::deque<std::string> ancestors;
    std::string a = project_->ParentOf(name);
    std::size_t guard = project_->chapters.size() + 1;
    while (a != ProjectName && a != "root" && guard-- > 0) {
        ancestors.push_front(a);
        a = project_->ParentOf(a);
    }
    std::string folder = platform::JoinPath(LoadFolder, "chapter");
    if (a != ProjectName) return folder;
    for (const std::string& ancestor : ancestors) folder = platform::JoinPath(folder, ancestor);
    return platform::JoinPath(folder, name);
}

}  // namespace sorivane::project
