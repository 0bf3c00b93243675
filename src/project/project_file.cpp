// Making the project outline's chapters of the checked scripts.
#include "project/checked_scripts.h"
#include "project/load.h"

namespace sorivane::project {

bool Load::ReadProject() { return MakeProject(ReadCheckedScripts(LoadFolder)); }

bool Load::MakeProject(CheckedScripts scripts) {
    // Nothing is made of scripts that cannot all be played.
    if (!scripts.error.empty()) return Fail(scripts.error);
    ProjectName = std::move(scripts.projectName);
    for (CheckedChapter& chapter : scripts.chapters) {
        const OutlineEntry& entry = chapter.entry;
        project_->AddChapter(entry.name, entry.parent, entry.children);
        engine::SequenceSet& set = project_->ChapterSequences(entry.name);
        for (CheckedSequence& sequence : chapter.sequences) MakeSequence(set, std::move(sequence));
    }
    return true;
}

std::string Load::ChapterFolder(const std::string& name) const {
    return ChapterFolderIn(
        LoadFolder, ProjectName, name, [this](const std::string& n) { return project_->ParentOf(n); },
        project_->chapters.size());
}

}  // namespace sorivane::project
