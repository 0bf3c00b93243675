/*
 * Looks for a place by reading the outline, then the chapter's sequence files, following the names
 * each one lists until the wanted sequence turns up. The local Project and the Load with null
 * tables serve only to work out the chapter's folder, so ProjectName and the chapters must be set
 * before ChapterFolder is called.
 */
#include "project/place_lookup.h"

#include <deque>
#include <set>

#include "engine/project.h"
#include "platform/paths.h"
#include "project/load.h"
#include "project/script_text.h"

namespace sorivane::project {

std::string FindPlaceInScripts(const std::string& chapter, const std::string& sequence, int index) {
    const std::string psf = platform::JoinPath(platform::ExeDir(), "chapter\\project.psf");
    std::string bytes;
    if (!platform::ReadWholeFile(psf, &bytes)) return "cannot read the project file " + psf;
    const Outline outline = ReadOutline(bytes);
    // The loader's own folder rule, over chapters registered as it does.
    engine::Project project;
    Load load(nullptr, nullptr, nullptr, nullptr, nullptr, &project);
    load.ProjectName = outline.projectName;
    bool found = false;
    for (const OutlineEntry& entry : outline.entries) {
        // Registering can stop at the wanted chapter: an entry's parent comes before it in the
        // outline, so its ancestors are already there.
        project.AddChapter(entry.name, entry.parent, entry.children);
        if (entry.name == chapter) {
            found = true;
            break;
        }
    }
    if (!found) return "the game has no chapter " + chapter;

    // The chapter's sequences, breadth-first from the one named like it.
    const std::string folder = load.ChapterFolder(chapter);
    std::deque<std::string> queue{chapter};
    std::set<std::string> seen;
    while (!queue.empty()) {
        const std::string name = queue.front();
        queue.pop_front();
        // Sequences may list each other; without this, A listing B and B listing A would never
        // end.
        if (!seen.insert(name).second) continue;
        const std::string path = platform::JoinPath(folder, name + ".seq");
        // An unreadable file is passed over, so if it is the wanted one the search ends in the
        // last message.
        if (!platform::ReadWholeFile(path, &bytes)) continue;
        const SequenceText text = ReadSequenceText(bytes);
        if (name == sequence) {
            const int count = static_cast<int>(text.records.size());
            // With 3 events, 0 to 2 pass, while -1 and 3 get the message.
            if (index >= 0 && index < count) return {};
            return "sequence " + sequence + " of chapter " + chapter + " has " + std::to_string(count) +
                   " events; index " + std::to_string(index) + " is none of them";
        }
        for (const ListedSequence& listed : text.listed) queue.push_back(listed.name);
    }
    return "chapter " + chapter + " has no sequence " + sequence;
}

}  // namespace sorivane::project
