#include "app/player.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "app/system.h"
#include "engine/engine_state.h"
#include "engine/message_window.h"
#include "engine/mouse.h"
#include "engine/settings.h"
#include "engine/texts.h"
#include "media/debug.h"
#include "media/image.h"
#include "media/screen.h"
#include "media/text.h"
#include "platform/paths.h"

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

}  // namespace

namespace {

// One engine frame: window events, the mouse, one frame of the current
// sequence. False when the loop must end.
bool RunEngineFrame() {
    if (media::ProcessMessages() != 0) return false;
    if (media::ClearScreen() != 0) return false;
    if (engine::State().QuitRequested != 0) return false;
    if (engine::Mouse* mouse = engine::Mouse::Instance()) mouse->Update();
    if (System* system = System::Instance()) system->project.Frame();
    return true;
}

}  // namespace

bool RunFrame() { return RunFrame(kSkipFrameBudget); }

bool RunFrame(std::chrono::microseconds skipBudget) {
    const auto start = std::chrono::steady_clock::now();
    if (!RunEngineFrame()) return false;
    // While auto-skip runs, the frames that follow are not shown: more of
    // them fit into one presented frame. Each still polls the window, so a
    // click ends the skip in the frame that sees it, and that frame is the
    // one presented.
    // A quit asked for in a frame still lets that frame be presented.
    while (engine::State().SkipMode && engine::State().QuitRequested == 0 &&
           std::chrono::steady_clock::now() - start < skipBudget) {
        media::DebugClear();
        if (!RunEngineFrame()) return false;
    }
    media::FlipScreen();
    media::DebugClear();
    return true;
}

int StartPlayer() {
    media::SetWindowIcon(kIconId);
    media::SetWindowTitle(engine::texts::kProductName);
    media::SetScreenMode(media::kScreenWidth, media::kScreenHeight, 32, 60);

    engine::LoadSettings();
    media::SetWindowMode(engine::CurrentSettings().windowed ? 1 : 0);
    if (media::MediaInit() == -1) {
        std::fprintf(stderr, "sorivane: the window and sound could not be started\n");
        return -1;
    }
    if (media::SetRenderTarget(media::kBackBuffer) != 0) {
        std::fprintf(stderr, "sorivane: the screen could not be drawn to\n");
        media::MediaEnd();
        return -1;
    }
    media::SetCursorVisible(1);

    if (System::Instance() == nullptr) {
        System* system = System::Create();
        if (!system->Init()) {
            std::fprintf(stderr, "sorivane: %s\n", system->LoadError().c_str());
            TearDownAll();
            return -1;
        }
        engine::Mouse::Create();
    }

    // The game's own font serves the message face; without it the media
    // layer falls back to a Japanese system font.
    media::RegisterFontFile(MessageFontPath().c_str());
    engine::MessageWindow().MessageFont =
        media::CreateFont(engine::texts::kMessageFontFace, engine::kMessageFontSize,
                          engine::kMessageFontThickness, media::kFontTypeAntialias8x8,
                          engine::kMessageFontEdge);
    media::SetRestoreCallback(&RestoreAfterDeviceLoss);
    platform::EnsureSaveDir();
    // What a save cut short by a crash left behind.
    platform::RemoveAbandonedTemporaries(platform::SaveDir());
    return 0;
}

void StopPlayer() { TearDownAll(); }

int PlayGame() {
    const int started = StartPlayer();
    if (started != 0) return started;
    while (RunFrame()) {
    }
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
