/*
 * Handles the author keys once per frame and writes text over the finished frame through the media
 * layer's debug print. A reload's result is kept in error_, so its message is printed again on
 * each frame until a later reload succeeds. The overlay keeps no copy of what it shows: it reads
 * the current sequence and both variable maps afresh each time.
 */
#include "app/author_mode.h"

#include <cstdio>

#include "app/script_reload.h"
#include "app/system.h"
#include "engine/engine_state.h"
#include "engine/project.h"
#include "media/author_keys.h"
#include "media/debug.h"
#include "platform/paths.h"
#include "platform/sjis.h"

namespace sorivane::app {

namespace {

// Paths in messages shown relative to the game folder.
std::string WithoutGameFolder(std::string text) {
    const std::string prefix = platform::NativePath(platform::ExeDir()) + "/";
    // The search resumes at the erased spot, where the following text has moved up, so adjacent
    // matches are found too.
    for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at)) {
        text.erase(at, prefix.size());
    }
    return text;
}

// "file:line: what" as two screen lines, so the reason fits the screen's
// width under the place.
std::string OnTwoLines(const std::string& error) {
    const std::size_t seq = error.find(".seq:");
    const std::size_t psf = error.find(".psf:");
    const std::size_t file = seq != std::string::npos ? seq : psf;
    if (file == std::string::npos) return error;
    // Both endings are five characters long, so the search starts after the colon that precedes
    // the line number. "a.seq:12: bad" is cut at 8 and gives "a.seq:12:" and, below it, "  bad".
    const std::size_t cut = error.find(": ", file + 5);
    if (cut == std::string::npos) return error;
    return error.substr(0, cut + 1) + "\n  " + error.substr(cut + 2);
}

void PrintVariables(const char* label, const std::map<std::string, std::string>& variables) {
    media::DebugPrint("%s", label);
    if (variables.empty()) media::DebugPrint(" (none)");
    for (const auto& [name, value] : variables) media::DebugPrint(" %s=%s", name.c_str(), value.c_str());
    media::DebugPrint("\n");
}

}  // namespace

AuthorMode::AuthorMode() { media::EnableAuthorKeys(true); }

AuthorMode::~AuthorMode() { media::EnableAuthorKeys(false); }

void AuthorMode::BeforePresent() {
    // Reloading comes before the printing, so this same frame already shows the new error or the
    // new script's place.
    if (media::TakeAuthorKey(media::AuthorKey::kReload)) Reload();
    if (media::TakeAuthorKey(media::AuthorKey::kOverlay)) overlay_ = !overlay_;
    if (!error_.empty()) {
        media::DebugPrint("F5 could not read the scripts: %s\n", platform::Utf8ToSjis(OnTwoLines(error_)).c_str());
    }
    if (overlay_) DrawOverlay();
}

void AuthorMode::Reload() {
    System* system = System::Instance();
    if (system == nullptr) return;
    std::unique_ptr<engine::Project> retired;
    const std::string error = ReloadScripts(*system, &retired);
    if (retired != nullptr) retired_.push_back(std::move(retired));
    // An empty result also clears the error of an earlier failed reload.
    error_ = WithoutGameFolder(error);
    if (error_.empty()) {
        std::fprintf(stderr, "sorivane: scripts read again\n");
    } else {
        std::fprintf(stderr, "sorivane: the scripts were not read again: %s\n", error_.c_str());
    }
}

void AuthorMode::DrawOverlay() const {
    System* system = System::Instance();
    if (system == nullptr) return;
    engine::Sequence* sequence = system->project.CurrentSequence();
    media::DebugPrint("chapter %s  sequence %s  event %d\n", system->project.CurrentChapterName().c_str(),
                      sequence ? sequence->name.c_str() : "-", sequence ? sequence->ScCounter : -1);
    PrintVariables("local:", engine::State().LocalVars);
    PrintVariables("global:", engine::State().GlobalVars);
}

}  // namespace sorivane::app
