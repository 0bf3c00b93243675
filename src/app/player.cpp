#include "app/player.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/author_mode.h"
#include "app/file_notice.h"
#include "app/system.h"
#include "engine/controls.h"
#include "engine/engine_state.h"
#include "engine/message_window.h"
#include "engine/mouse.h"
#include "engine/pending_writes.h"
#include "engine/quiet_frame.h"
#include "engine/settings.h"
#include "engine/texts.h"
#include "engine/window_mode.h"
#include "events/button_focus.h"
#include "events/message/read_record.h"
#include "media/controls.h"
#include "media/debug.h"
#include "media/font_check.h"
#include "media/image.h"
#include "media/screen.h"
#include "media/text.h"
#include "platform/paths.h"
#include "platform/sjis.h"
#include "project/scripts_read_ahead.h"
#include "vars/global_vars.h"

namespace sorivane::app {

namespace {

constexpr int kIconId = 104;

void RestoreAfterDeviceLoss() {
    if (System* system = System::Instance()) system->Restore();
}

std::string MessageFontPath() {
    return platform::JoinPath(platform::JoinPath(platform::ExeDir(), "font"), engine::texts::kMessageFontFile);
}

// The Mouse and the System (with every media handle it holds) go with the
// state home, before the media layer ends.
void TearDownAll() {
    engine::ResetState();
    media::UnregisterFontFile(MessageFontPath().c_str());
    media::MediaEnd();
}

// The game's own font serves the message face; without it, or when the file
// is there but cannot draw (cut short, damaged), the media layer falls back
// to a Japanese system font. False, said on standard error, when no font
// can draw at all: a game with invisible text is no game.
bool StartMessageFont() {
    const std::string path = MessageFontPath();
    if (platform::PathExists(path) && !media::FontFileDraws(path.c_str())) {
        std::fprintf(stderr, "sorivane: the font %s cannot draw text (damaged?); the system font is used instead\n",
                     platform::NativePath(path).c_str());
    } else {
        media::RegisterFontFile(path.c_str());
    }
    const int font = media::CreateFont(engine::texts::kMessageFontFace, engine::kMessageFontSize,
                                       engine::kMessageFontThickness, media::kFontTypeAntialias8x8,
                                       engine::kMessageFontEdge);
    if (font == -1 || !media::FontDraws(font)) {
        std::fprintf(stderr,
                     "sorivane: no font can draw text: the game's font is missing or damaged, and so is the "
                     "system's Japanese font (install fonts-vlgothic)\n");
        return false;
    }
    engine::MessageWindow().MessageFont = font;
    return true;
}

// What writes cut short by a crash or a kill left behind: in every folder
// the player writes into (a file that is a link is written where it points).
void RemoveAbandonedTemporaries() {
    platform::RemoveAbandonedTemporaries(platform::ExeDir());
    platform::RemoveAbandonedTemporaries(platform::SaveDir());
    for (const std::string& file : {engine::SettingsPath(), vars::GlobalVarsPath(), events::ReadRecordPath()}) {
        platform::RemoveAbandonedTemporariesBeside(file);
    }
}

}  // namespace

namespace {

// One engine frame: window events, the mouse, one frame of the current
// sequence. False when the loop must end.
bool RunEngineFrame() {
    if (media::ProcessMessages() != 0) return false;
    if (media::ClearScreen() != 0) return false;
    if (engine::State().QuitRequested) return false;
    if (engine::Mouse* mouse = engine::Mouse::Instance()) {
        mouse->Update();
        // Keys and pads: what they do beyond clicks and wheel turns.
        const media::ControlInput controls = media::TakeControlInput();
        engine::ApplyControls(controls, *mouse);
        if (System* system = System::Instance()) events::MoveButtonFocus(system->project, controls.focusSteps);
    }
    if (System* system = System::Instance()) system->project.Frame();
    return true;
}

}  // namespace

bool RunFrame() { return RunFrame(kSkipFrameBudget); }

bool RunFrame(std::chrono::microseconds skipBudget, AuthorMode* author) {
    const auto start = std::chrono::steady_clock::now();
    if (!RunEngineFrame()) return false;
    // While auto-skip runs, the frames that follow are not shown: more of
    // them fit into one presented frame. Each still polls the window, so a
    // click ends the skip in the frame that sees it, and that frame is the
    // one presented.
    // A quit asked for in a frame still lets that frame be presented, and
    // a skip stopped at a message not read before runs no hidden frames:
    // they could pass nothing, and would only keep the processor busy.
    while (engine::Skipping() && !engine::SkipStoppedThisFrame() && !engine::State().QuitRequested &&
           std::chrono::steady_clock::now() - start < skipBudget) {
        media::DebugClear();
        if (!RunEngineFrame()) return false;
    }
    if (author != nullptr) author->BeforePresent();
    ShowFileTroubles();
    const long long presented = media::PresentedFrames();
    media::FlipScreen();
    media::DebugClear();
    // Every event only waits, for the player or for some frames, and the
    // screen already shows this frame: the frames until the next input or
    // the end of those frames would all be this one, so the loop sleeps
    // through them instead of running them, and the events that count
    // frames count the ones slept.
    if (media::PresentedFrames() == presented) {
        const int quiet = engine::QuietFramesAhead();
        if (quiet > 0) engine::PassSleptFrames(media::RestUntilInput(quiet));
    }
    return true;
}

int StartPlayer(const StartPlace* start) {
    // The scripts are read and checked, and the message font opened (as
    // StartMessageFont asks for it), while the window is made; the game is
    // made of the scripts once it is there, and does not start when they fail.
    std::unique_ptr<project::ScriptsReadAhead> scripts;
    if (System::Instance() == nullptr) scripts = std::make_unique<project::ScriptsReadAhead>(platform::ExeDir());
    media::OpenFontFileAhead(MessageFontPath().c_str(), engine::kMessageFontSize, engine::kMessageFontThickness,
                             media::kFontTypeAntialias8x8, engine::kMessageFontEdge);
    media::SetWindowIcon(kIconId);
    media::SetWindowTitle(engine::texts::kProductName);
    media::SetScreenMode(media::kScreenWidth, media::kScreenHeight, 32, 60);

    engine::LoadSettings();
    media::SetWindowMode(engine::CurrentSettings().windowed ? 1 : 0);
    engine::RequestSavedWindowSize();
    if (media::MediaInit() == -1) {
        std::fprintf(stderr, "sorivane: the window and sound could not be started\n");
        return -1;
    }
    engine::TakeOpenedWindowSize();
    if (media::SetRenderTarget(media::kBackBuffer) != 0) {
        std::fprintf(stderr, "sorivane: the screen could not be drawn to\n");
        media::MediaEnd();
        return -1;
    }
    media::SetCursorVisible(1);

    if (System::Instance() == nullptr) {
        System* system = System::Create();
        if (!system->Init(scripts.get())) {
            std::fprintf(stderr, "sorivane: %s\n", system->LoadError().c_str());
            TearDownAll();
            return -1;
        }
        if (start != nullptr && !system->StartAt(platform::Utf8ToSjis(start->chapter),
                                                 platform::Utf8ToSjis(start->sequence), start->index)) {
            std::fprintf(stderr, "sorivane: the game has no event %d in sequence %s of chapter %s\n", start->index,
                         start->sequence.c_str(), start->chapter.c_str());
            TearDownAll();
            return -1;
        }
        engine::Mouse::Create();
    }

    if (!StartMessageFont()) {
        TearDownAll();
        return -1;
    }
    media::SetRestoreCallback(&RestoreAfterDeviceLoss);
    platform::EnsureSaveDir();
    RemoveAbandonedTemporaries();
    return 0;
}

void StopPlayer() {
    // A size the window was given just before the end is kept too, and
    // whatever could not be written during play gets one last try.
    engine::KeepWindowSize(true);
    engine::WritePendingEntries(engine::PendingAttempt::kAll);
    engine::FinishSettingWrites();
    TearDownAll();
}

int PlayGame(const PlayerOptions& options) {
    const int started = StartPlayer(options.hasStart ? &options.start : nullptr);
    if (started != 0) return started;
    std::unique_ptr<AuthorMode> author = options.dev ? std::make_unique<AuthorMode>() : nullptr;
    while (RunFrame(kSkipFrameBudget, author.get())) {
    }
    author.reset();
    // A window destroyed under the player, or a broken display connection,
    // ends the game like a close, but says so and does not count as one.
    const char* lost = media::DisplayLoss();
    StopPlayer();
    if (lost != nullptr) {
        std::fprintf(stderr, "sorivane: stopped: %s\n", lost);
        return 1;
    }
    return 0;
}

}  // namespace sorivane::app
