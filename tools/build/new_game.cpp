/*
 * Writes the built-in template files into a new or empty folder and then prints the commands that
 * build and play the game. The folder is tested before the first write, and the first file that
 * fails ends the run without those commands.
 */
#include "build/new_game.h"

#include "build/game_build.h"
#include "build/template_files.h"
#include "support/file_io.h"

namespace sorivane::tools {

namespace fs = std::filesystem;

int WriteNewGame(const fs::path& dir, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    if (fs::exists(dir, ec) && (!fs::is_directory(dir, ec) || !fs::is_empty(dir, ec))) {
        err << "sorivane-build: " << dir.string() << " already exists and is not an empty folder; nothing written\n";
        return kBuildRefused;
    }
    for (const TemplateFile& file : TemplateFiles()) {
        const fs::path target = dir / fs::path(std::string(file.path));
        // Folders that already exist are no error here, so template files sharing a folder can
        // each ask for it.
        fs::create_directories(target.parent_path(), ec);
        std::string error;
        if (ec || !WriteFileReplacing(target.string(), file.bytes, &error)) {
            err << "sorivane-build: " << target.string() << ": cannot be written"
                << (ec ? ": " + ec.message() : error.empty() ? "" : ": " + error) << "\n";
            return kBuildRefused;
        }
    }
    // A trailing slash leaves an empty last part, which is dropped: "demo/" gives "demo-game"
    // beside the sources, not "demo/-game" inside them.
    fs::path clean = dir.lexically_normal();
    if (clean.filename().empty()) clean = clean.parent_path();
    const std::string game = clean.string() + "-game";
    out << "wrote a new game into " << dir.string() << "\n"
        << "build it:  sorivane-build " << dir.string() << " " << game << "\n"
        << "play it:   " << game << "/sorivane\n"
        << "while writing, play it with --dev and press F5 to see an edited script\n";
    return kBuildClean;
}

}  // namespace sorivane::tools
