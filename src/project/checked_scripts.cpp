#include "project/checked_scripts.h"

#include <deque>
#include <map>
#include <set>

#include "platform/paths.h"
#include "project/load.h"

namespace sorivane::project {

namespace {

// Reads the outline's chapters one by one, as the registry will hold them.
class ScriptReader {
public:
    explicit ScriptReader(const std::string& loadFolder) : loadFolder_(loadFolder) {}

    CheckedScripts Read() {
        const std::string path = platform::JoinPath(loadFolder_, "chapter\\project.psf");
        std::string bytes;
        if (!platform::ReadWholeFile(path, &bytes)) {
            return Failed("cannot read the project file " + platform::NativePath(path));
        }
        Outline outline = ReadOutline(bytes);
        if (const LineProblem* stop = FirstStop(outline.problems)) {
            return Failed(ProblemAt(path + ":" + std::to_string(stop->line), stop->message));
        }
        scripts_.projectName = outline.projectName;
        for (OutlineEntry& entry : outline.entries) {
            // The first entry of a name is the chapter; a later one adds nothing.
            parents_.try_emplace(entry.name, entry.parent);
            CheckedChapter& chapter = scripts_.chapters.emplace_back();
            chapter.entry = std::move(entry);
            if (!ReadChapter(chapter)) return std::move(scripts_);
        }
        return std::move(scripts_);
    }

private:
    CheckedScripts Failed(std::string why) {
        scripts_.error = std::move(why);
        return std::move(scripts_);
    }

    std::string ParentOf(const std::string& name) const {
        if (name == "root") return name;
        const auto found = parents_.find(name);
        return found == parents_.end() ? std::string("root") : found->second;
    }

    bool ReadChapter(CheckedChapter& chapter) {
        const std::string& name = chapter.entry.name;
        const std::string folder = ChapterFolderIn(
            loadFolder_, scripts_.projectName, name, [this](const std::string& n) { return ParentOf(n); },
            parents_.size());
        // Each name with the file and line that listed it (none for the first).
        struct Listed {
            std::string name;
            std::string by;
            int line = 0;
        };
        std::deque<Listed> queue{{name, {}, 0}};
        // A sequence named twice, in a cycle, or under a chapter listed twice
        // in the outline is read once, so no event list is filled twice.
        std::set<std::string>& read = read_[name];

        while (!queue.empty()) {
            const Listed next = std::move(queue.front());
            queue.pop_front();
            if (!read.insert(next.name).second) continue;

            const std::string path = platform::JoinPath(folder, next.name + ".seq");
            auto bytes = std::make_shared<std::string>();
            if (!platform::ReadWholeFile(path, bytes.get())) {
                const std::string where =
                    next.by.empty() ? "" : platform::NativePath(next.by) + ":" + std::to_string(next.line) + ": ";
                scripts_.error = where + "cannot read the sequence file " + platform::NativePath(path);
                return false;
            }
            SequenceScan scan = ScanSequence(*bytes);
            if (const LineProblem* stop = FirstStop(scan.problems)) {
                scripts_.error = ProblemAt(path + ":" + std::to_string(stop->line), stop->message);
                return false;
            }
            for (const ListedSequence& listed : scan.listed) queue.push_back({listed.name, path, listed.line});
            chapter.sequences.push_back({next.name, std::move(bytes), std::move(scan)});
        }
        return true;
    }

    const std::string& loadFolder_;
    CheckedScripts scripts_;
    std::map<std::string, std::string> parents_;
    std::map<std::string, std::set<std::string>> read_;
};

}  // namespace

CheckedScripts ReadCheckedScripts(const std::string& loadFolder) { return ScriptReader(loadFolder).Read(); }

std::string ChapterFolderIn(const std::string& loadFolder, const std::string& projectName, const std::string& name,
                            const std::function<std::string(const std::string&)>& parentOf, std::size_t registered) {
    // The folders of the ancestors below the project entry, outermost first,
    // so the folder tree has the shape of the outline.
    std::deque<std::string> ancestors;
    std::string a = parentOf(name);
    std::size_t guard = registered + 1;
    while (a != projectName && a != "root" && guard-- > 0) {
        ancestors.push_front(a);
        a = parentOf(a);
    }
    std::string folder = platform::JoinPath(loadFolder, "chapter");
    if (a != projectName) return folder;
    for (const std::string& ancestor : ancestors) folder = platform::JoinPath(folder, ancestor);
    return platform::JoinPath(folder, name);
}

}  // namespace sorivane::project
