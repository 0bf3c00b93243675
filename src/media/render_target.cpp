// Render targets: pictures the engine draws into (text layers, thumbnails).
#include <SDL.h>

#include "media/detail/draw_queue.h"
#include "media/detail/frame_print.h"
#include "media/detail/handles.h"
#include "media/detail/pictures.h"
#include "media/detail/premultiplied.h"
#include "media/detail/video.h"
#include "media/image.h"
#include "media/screen.h"

namespace sorivane::media {

namespace {

constexpr long long kBytesPerPixel = 4;

// The pixels of the live targets that have them. A target without pixels
// costs nothing: every picture layer has a target of its own that stays
// without pixels while it only shows its picture, and a game holds one for
// every picture event begun (at start-up, the first event of every sequence).
long long LiveTargetBytes(int except = 0) {
    long long bytes = 0;
    for (int handle : detail::Handles().Live()) {
        if (handle == except) continue;
        const detail::Picture* picture = detail::Handles().FindPicture(handle);
        if (picture && picture->renderTarget && picture->texture) {
            bytes += static_cast<long long>(picture->width) * picture->height * kBytesPerPixel;
        }
    }
    return bytes;
}

// Whether a target of this size may be made, or given its pixels, next to
// the live ones with pixels (not counting `replacing`).
bool WithinLimits(int width, int height, int replacing = 0) {
    if (width <= 0 || height <= 0) return false;
    if (width > kLargestTargetSide || height > kLargestTargetSide) return false;
    const long long bytes = static_cast<long long>(width) * height * kBytesPerPixel;
    return LiveTargetBytes(replacing) + bytes <= kRenderTargetBudget;
}

}  // namespace

namespace detail {

bool GiveTargetPixels(int handle) {
    Picture* picture = Handles().FindPicture(handle);
    if (!picture || !picture->renderTarget) return false;
    if (picture->texture) return true;
    if (!WithinLimits(picture->width, picture->height, handle)) return false;
    picture->texture = MakeTargetTexture(picture->width, picture->height, picture->withAlpha);
    if (!picture->texture) return false;
    picture->print = kClearedPrint;
    const int shown = picture->shows;
    picture->shows = -1;
    if (shown == -1) return true;
    Video& video = VideoState();
    const int target = video.target;
    const BlendMode mode = video.blendMode;
    const int opacity = video.opacity;
    const int width = picture->width;
    const int height = picture->height;
    SetRenderTarget(handle);
    SetBlendMode(BlendMode::Alpha, 255);
    DrawImageStretched(0, 0, width, height, shown, 1);
    SetBlendMode(mode, opacity);
    SetRenderTarget(target);
    return true;
}

}  // namespace detail

int MakeRenderTarget(int width, int height, int withAlpha) {
    if (!detail::Started() || !WithinLimits(width, height) || !detail::FitsTexture(width, height)) {
        return -1;
    }
    // The pixels are made when something is first drawn into it.
    detail::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.renderTarget = true;
    picture.withAlpha = withAlpha != 0;
    picture.print = detail::kClearedPrint;
    return detail::Handles().Add(picture);
}

int ResizeRenderTarget(int handle, int width, int height) {
    if (!detail::Started()) return -1;
    detail::Picture* picture = detail::Handles().FindPicture(handle);
    if (!picture || !picture->renderTarget) return -1;
    detail::RunQueuedDrawing();
    picture->shows = -1;
    if (!picture->texture && WithinLimits(width, height, handle) && detail::FitsTexture(width, height)) {
        picture->width = width;
        picture->height = height;
        picture->print = detail::kClearedPrint;
        return 0;
    }
    SDL_Texture* texture = WithinLimits(width, height, handle)
                               ? detail::MakeTargetTexture(width, height, picture->withAlpha)
                               : nullptr;
    detail::DropStraightCopy(*picture);
    picture->print = detail::kClearedPrint;
    if (!texture) {
        if (picture->texture) detail::ClearTargetTexture(picture->texture, picture->withAlpha);
        return -1;
    }
    if (picture->texture) SDL_DestroyTexture(picture->texture);
    picture->texture = texture;
    picture->width = width;
    picture->height = height;
    // The renderer may still have the old texture selected.
    if (detail::VideoState().target == handle) detail::ReselectTarget();
    return 0;
}

int SetRenderTarget(int handle) {
    if (!detail::Started()) return -1;
    detail::Video& video = detail::VideoState();
    if (handle != kBackBuffer) {
        const detail::Picture* picture = detail::Handles().FindPicture(handle);
        if (!picture || !picture->renderTarget || !detail::GiveTargetPixels(handle)) return -1;
    }
    video.target = handle;
    return SDL_SetRenderTarget(video.renderer, detail::CurrentTargetTexture()) == 0 ? 0 : -1;
}

int ShowPictureOnTarget(int target, int picture) {
    if (!detail::Started()) return -1;
    detail::Picture* surface = detail::Handles().FindPicture(target);
    if (!surface || !surface->renderTarget || target == picture) return -1;
    if (detail::VideoState().target == target) {
        // Being drawn into: it keeps its pixels.
        const BlendMode mode = detail::VideoState().blendMode;
        const int opacity = detail::VideoState().opacity;
        ClearScreen();
        SetBlendMode(BlendMode::Alpha, 255);
        if (picture != -1) DrawImageStretched(0, 0, surface->width, surface->height, picture, 1);
        SetBlendMode(mode, opacity);
        return 0;
    }
    // What it held is covered whole: its pixels go until something is drawn into it.
    // Queued drawing onto it or from it has to land first.
    if (surface->texture) {
        detail::RunQueuedDrawing();
        SDL_DestroyTexture(surface->texture);
    }
    surface->texture = nullptr;
    detail::DropStraightCopy(*surface);
    surface->shows = picture;
    surface->print = detail::Mix(detail::kClearedPrint, detail::PrintOf(picture));
    return 0;
}

int LiveRenderTargets() {
    int count = 0;
    for (int handle : detail::Handles().Live()) {
        const detail::Picture* picture = detail::Handles().FindPicture(handle);
        if (picture && picture->renderTarget && picture->texture) ++count;
    }
    return count;
}

int CurrentRenderTarget() { return detail::VideoState().target; }

int ClearScreen() {
    if (!detail::Started()) return -1;
    detail::Video& video = detail::VideoState();
    bool transparent = false;
    if (video.target != kBackBuffer) {
        const detail::Picture* picture = detail::Handles().FindPicture(video.target);
        transparent = picture && picture->withAlpha;
    }
    detail::NoteClear();
    detail::Queue().AddClear([transparent] {
        SDL_Renderer* renderer = detail::VideoState().renderer;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, transparent ? 0 : 255);
        SDL_RenderClear(renderer);
    });
    return 0;
}

}  // namespace sorivane::media
