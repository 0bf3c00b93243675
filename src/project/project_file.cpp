// Reading the project outline (chapter\project.psf) into chapters.
#include <deque>

#include "platform/paths.h"
#include "project/load.h"
#include "project/script_text.h"
#include "project/text_lines.h"

namespace sorivane::project {

bool Load::ReadProject() {
    const std::string path = platform::JoinPath(LoadFolder, "chapter\\project.psf");
    std::string bytes;
    if (!ReadGameFile(path, &bytes)) return Fail("cannot read the project file " + platform::NativePath(path));

    const Outline outline = ReadOutline(bytes);
    if (const LineProblem* stop = FirstStop(outline.problems)) return Fail(ProblemAt(path, stop->message));
    ProjectName = outline.projectName;
    for (const OutlineEntry& entry : outline.entries) {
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
