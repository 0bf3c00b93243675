/*
 * Runs the loading passes. StartUp queues the packs, files their entries in the handle tables,
 * draws a loading screen while picture loads are pending and then makes the project; Restore
 * queues the image packs alone and refills their pictures. OpenPack only adds to pending_, which
 * ReadPacks or RestorePacks works through and empties, so the OpenPack calls have to come first.
 */
#include "project/load.h"

#include <chrono>
#include <thread>

#include "engine/texts.h"
#include "media/debug.h"
#include "media/image.h"
#include "media/screen.h"
#include "platform/paths.h"
#include "platform/sjis.h"
#include "project/checked_scripts.h"
#include "project/scripts_read_ahead.h"

namespace sorivane::project {

namespace {
constexpr int kFramesPerDot = 60;
constexpr int kDotCycle = 4;
}  // namespace

// Integer division holds each count for 60 frames and the remainder wraps it: frame 59 gives 0
// dots, 60 gives 1, 239 gives 3 and 240 gives 0 again.
int LoadingDots(int frame) { return (frame / kFramesPerDot) % kDotCycle; }

Load::Load(engine::HandleTable* img, engine::HandleTable* cg, engine::HandleTable* bg,
           engine::HandleTable* bgm, engine::HandleTable* se, engine::Project* project,
           engine::Game* game, events::Message* message)
    : LoadFolder(platform::ExeDir()),
      img_(img), cg_(cg), bg_(bg), bgm_(bgm), se_(se), project_(project), game_(game), message_(message) {}

std::string ProblemAt(const std::string& sjisPath, const std::string& sjisProblem) {
    return platform::NativePath(sjisPath) + ": " + platform::SjisToUtf8(sjisProblem);
}

bool Load::Fail(const std::string& message) {
    // The first problem is kept; a later failure still returns false but does not replace it.
    if (error_.empty()) error_ = message;
    return false;
}

bool Load::StartUp(ScriptsReadAhead* scripts) {
    OpenPack(img_, "img", PackKind::kImage);
    OpenPack(cg_, "cg", PackKind::kImage);
    OpenPack(bg_, "bg", PackKind::kImage);
    OpenPack(bgm_, "bgm", PackKind::kSound);
    OpenPack(se_, "se", PackKind::kSound);
    ReadPacks();
    ShowLoadingScreen();
    return scripts != nullptr ? MakeProject(scripts->Take()) : ReadProject();
}

// Only while pictures decode: sounds finish in the background, and one
// played before its decode is done waits for it alone.
void Load::ShowLoadingScreen() {
    int frame = 0;
    while (media::PendingPictureLoads() != 0) {
        if (media::ProcessMessages() == 0 && media::ClearScreen() == 0) {
            media::DebugPrint("%s", engine::texts::kLoading);
            for (int dot = 0; dot < LoadingDots(frame); ++dot) media::DebugPrint(".");
            media::FlipScreen();
            media::DebugClear();
            ++frame;
        } else {
            // The window is closing: wait for the decoders without drawing;
            // the main loop sees the close afterwards.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

void Load::Restore() {
    OpenPack(img_, "img", PackKind::kImage);
    OpenPack(cg_, "cg", PackKind::kImage);
    OpenPack(bg_, "bg", PackKind::kImage);
    // Declared outside RestorePacks so that the bytes being decoded outlive the wait below.
    KeepAlive keepAlive;
    RestorePacks(keepAlive);
    while (media::PendingAsyncLoads() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace sorivane::project
