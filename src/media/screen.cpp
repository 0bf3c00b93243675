// The window, screen modes and presenting the back buffer.
#include <SDL.h>

#include <string>

#include "media/debug.h"
#include "media/detail/draw_queue.h"
#include "media/detail/fonts.h"
#include "media/detail/frame_print.h"
#include "media/detail/notice_overlay.h"
#include "media/detail/picture_pixels.h"
#include "media/detail/pictures.h"
#include "media/detail/screenshot.h"
#include "media/detail/video.h"
#include "media/detail/window_icon.h"
#include "media/screen.h"
#include "platform/sjis.h"

namespace sorivane::media {

namespace {

// The debug text, line by line, at the top left of the back buffer.
void DrawDebugText() {
    const char* text = DebugText();
    if (!*text) return;
    detail::Video& video = detail::VideoState();
    detail::GlyphFont* font = detail::Fonts().Default();
    if (!font) return;
    SDL_SetRenderTarget(video.renderer, video.backBuffer);
    std::string line;
    int y = 0;
    const int lineHeight = font->Size() + 2;
    for (const char* p = text;; ++p) {
        if (*p == '\n' || *p == '\0') {
            const std::string utf8 = platform::SjisToUtf8(line);
            font->Draw(video.renderer, 0, y, utf8, SDL_Color{255, 255, 255, 255},
                       SDL_Color{0, 0, 0, 255}, 255);
            y += lineHeight;
            line.clear();
            if (*p == '\0') break;
        } else {
            line.push_back(*p);
        }
    }
}

}  // namespace

void SetScreenMode(int width, int height, int colourBits, int refreshRate) {
    (void)colourBits;  // always 32-bit ARGB
    detail::Video& video = detail::VideoState();
    if (detail::Started()) return;  // the back buffer is made once, in MediaInit
    if (width > 0 && height > 0) {
        video.options.width = width;
        video.options.height = height;
    }
    if (refreshRate > 0) video.options.refreshRate = refreshRate;
}

void SetWindowTitle(const char* sjisTitle) {
    detail::Video& video = detail::VideoState();
    video.options.sjisTitle = sjisTitle ? sjisTitle : "";
    if (video.window) {
        SDL_SetWindowTitle(video.window, platform::SjisToUtf8(video.options.sjisTitle).c_str());
    }
}

void SetWindowIcon(int iconId) {
    // There is one icon, drawn in code; the number only names it.
    detail::VideoState().options.iconId = iconId;
    if (SDL_Window* window = detail::VideoState().window) detail::ApplyWindowIcon(window);
}

void SetWindowMode(int windowed) {
    detail::Video& video = detail::VideoState();
    video.options.windowed = windowed != 0;
    if (!video.window) return;
    detail::RunQueuedDrawing();
    SDL_RenderFlush(video.renderer);
    if (video.options.windowed) {
        SDL_SetWindowFullscreen(video.window, 0);
        SDL_SetWindowSize(video.window, video.options.windowWidth, video.options.windowHeight);
        SDL_SetWindowPosition(video.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
        SDL_SetWindowFullscreen(video.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    detail::ForcePresent();
    // The size-change events are only handled later; draw where the engine
    // expects from now on.
    SDL_PumpEvents();
    detail::ReselectTarget();
    detail::RunRestoreCallback();
}

int IsWindowed() { return detail::VideoState().options.windowed ? 1 : 0; }

void GetDesktopSize(int* width, int* height) {
    int w = kScreenWidth;
    int h = kScreenHeight;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Window* window = detail::VideoState().window;
        const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.w > 0 &&
            mode.h > 0) {
            w = mode.w;
            h = mode.h;
        }
    }
    if (width) *width = w;
    if (height) *height = h;
}

void SetCursorVisible(int visible) {
    detail::VideoState().options.cursorVisible = visible != 0;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

int FlipScreen() {
    if (!detail::Started()) return -1;
    detail::Video& video = detail::VideoState();
    // An unchanged frame (same drawing, same debug text) is neither composed
    // nor presented: the window still shows it, and the frame clock keeps
    // ticking.
    detail::CountNoticeFrame();
    const std::uint64_t print =
        detail::Mix(detail::MixText(video.backBufferPrint, DebugText()), detail::NoticePrint());
    if (!detail::NeedsPresent(print)) {
        if (detail::Queue().ChangesNothing()) {
            detail::Queue().Drop();
        } else {
            // A render target off screen changed: it must hold its pixels.
            detail::RunQueuedDrawing();
        }
        detail::ReturnFreedPixelMemory();
        detail::TakeWantedScreenshot();
        video.pacer.WaitForNextFrame(false);
        return 0;
    }
    detail::RunQueuedDrawing();
    DrawDebugText();
    SDL_SetRenderTarget(video.renderer, nullptr);
    SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, 255);
    SDL_RenderClear(video.renderer);
    int outputW = 0;
    int outputH = 0;
    SDL_GetRendererOutputSize(video.renderer, &outputW, &outputH);
    const SDL_Rect place =
        detail::LetterboxRect(outputW, outputH, video.options.width, video.options.height);
    SDL_RenderCopy(video.renderer, video.backBuffer, nullptr, &place);
    // Over the presented picture, never in the back buffer the game reads.
    detail::DrawNotice(video.renderer, place);
    // The first present maps the window, which was made hidden (MediaInit).
    if ((SDL_GetWindowFlags(video.window) & SDL_WINDOW_HIDDEN) != 0) SDL_ShowWindow(video.window);
    SDL_RenderPresent(video.renderer);
    ++video.presentedFrames;
    SDL_SetRenderTarget(video.renderer, detail::CurrentTargetTexture());
    detail::TakeWantedScreenshot();
    video.pacer.WaitForNextFrame(true);
    return 0;
}

long long PresentedFrames() { return detail::VideoState().presentedFrames; }

long long DrawCommandsRun() { return detail::VideoState().drawCommandsRun; }

void SetFramePacing(bool paced) {
    detail::Video& video = detail::VideoState();
    video.pacer.SetEnabled(paced);
    // Vsync would hold an unpaced loop to the display all the same.
    if (video.renderer) SDL_RenderSetVSync(video.renderer, paced ? 1 : 0);
}

void SetRestoreCallback(void (*callback)()) { detail::VideoState().restoreCallback = callback; }

}  // namespace sorivane::media
