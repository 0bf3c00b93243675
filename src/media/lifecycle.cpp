// Starting and ending the media layer.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "media/detail/audio.h"
#include "media/detail/controls_state.h"
#include "media/detail/font_opening.h"
#include "media/detail/gpu_probe.h"
#include "media/detail/large_buffers.h"
#include "media/detail/media_state.h"
#include "media/detail/video.h"
#include "media/detail/window_icon.h"
#include "media/detail/window_pixels.h"
#include "media/detail/window_scale.h"
#include "media/detail/x_guard.h"
#include "media/image.h"
#include "media/screen.h"
#include "platform/sjis.h"

namespace sorivane::media {

namespace {

// Whether an OpenGL renderer runs on a CPU rasteriser (llvmpipe and the
// like, as in virtual machines and under Xvfb). Such a "GPU" composes a
// frame of full-screen layers at several times the cost of SDL's own
// software renderer.
bool RasterisesOnCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (std::strstr(name, cpu)) return true;
    }
    return false;
}

SDL_Renderer* CreateRenderer(SDL_Window* window) {
    // Accelerated with vsync where there is a GPU; the software renderer
    // otherwise (and always with the dummy driver, which has no GPU).
    SDL_Renderer* renderer = nullptr;
    if (detail::MayRenderOnGpu(window)) {
        renderer = SDL_CreateRenderer(
            window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        if (renderer && !RasterisesOnCpu(renderer)) return renderer;
        if (renderer) SDL_DestroyRenderer(renderer);
    }
    // The software renderer would otherwise present through OpenGL, that
    // is through the same CPU rasteriser.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (renderer) detail::PrefaultWindowPixels(window);
    return renderer;
}

bool CreateScreen(detail::Video& video) {
    // Made hidden and shown at the first present (FlipScreen): what the
    // window first paints is the first frame, whose pictures decode while
    // the game loads and the window is mapped.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    if (!video.options.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const std::string title = platform::SjisToUtf8(video.options.sjisTitle);
    detail::FitWindowSizeToDesktop();
    video.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    video.options.windowWidth, video.options.windowHeight, flags);
    if (!video.window) return false;
    SDL_SetWindowMinimumSize(video.window, detail::kSmallestWindowWidth, detail::kSmallestWindowHeight);
    detail::WatchX11Window(video.window);
    detail::ApplyWindowIcon(video.window);
    video.renderer = CreateRenderer(video.window);
    if (!video.renderer) return false;
    video.backBuffer = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, video.options.width,
                                         video.options.height);
    if (!video.backBuffer) return false;
    SDL_SetTextureBlendMode(video.backBuffer, SDL_BLENDMODE_NONE);
    video.target = kBackBuffer;
    SDL_SetRenderTarget(video.renderer, video.backBuffer);
    SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, 255);
    SDL_RenderClear(video.renderer);
    return true;
}

// The display's refresh rate when presents wait for its vsync, else 0.
int VsyncRate(const detail::Video& video) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(video.renderer, &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC)) {
        return 0;
    }
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(video.window);
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

// The budget for decoded pictures from the environment, in megabytes; the
// default when it is unset or no whole number.
void TakePictureBudget() {
    const char* text = std::getenv("SORIVANE_PICTURE_BUDGET_MB");
    if (!text || !*text) return;
    char* end = nullptr;
    const long long megabytes = std::strtoll(text, &end, 10);
    constexpr long long kLargest = 1LL << 20;  // a terabyte
    if (*end != '\0' || megabytes < 0 || megabytes > kLargest) return;
    SetPictureBudget(megabytes * 1024 * 1024);
}

}  // namespace

int MediaInit() {
    if (MediaStarted()) return 0;
    detail::RouteLargeSdlBuffers();
    // The player takes no typed text, yet SDL opens an X input method,
    // whose compose table (thousands of lines in UTF-8 locales) takes
    // some 20 ms to read at every start. One the user chose is kept.
    SDL_setenv("XCOMPOSEFILE", "/dev/null", 0);
    // Scaled pictures (the full-screen view, thumbnails) are filtered.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return -1;
    detail::Video& video = detail::VideoState();
    if (!CreateScreen(video)) {
        detail::DestroyScreen(video);
        SDL_Quit();
        detail::StopWatchingX11();
        return -1;
    }
    SDL_ShowCursor(video.options.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
    video.pacer.Configure(video.options.refreshRate, VsyncRate(video));
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // A font opened ahead uses the font engine on its thread until here.
    detail::FontAhead().Finish();
    if (TTF_Init() != 0) {
        MediaEnd();
        return -1;
    }
    // No sound device is no failure: the game then plays in silence.
    detail::AudioState().Open();
    detail::StartControls();
    TakePictureBudget();
    return 0;
}

// The teardown's order and every record it resets are the media state's
// (media_state.h): the next MediaInit starts as fresh as the first.
void MediaEnd() { detail::ResetMediaState(); }

bool MediaStarted() { return detail::Started(); }

const char* DisplayLoss() { return detail::X11Loss(); }

}  // namespace sorivane::media
