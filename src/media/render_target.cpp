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

long long LiveTargetBytes(int except = 0) {
    long long bytes = 0;
    for (int handle : detail::Handles().Live()) {
        if (handle == except) continue;
        const detail::Picture* picture = detail::Handles().FindPicture(handle);
        if (picture && picture->renderTarget) {
            bytes += static_cast<long long>(picture->width) * picture->height * kBytesPerPixel;
        }
    }
    return bytes;
}

// Whether a target of this size may be made next to the live ones (not
// counting `replacing`).
bool WithinLimits(int width, int height, int replacing = 0) {
    if (width <= 0 || height <= 0) return false;
    if (width > kLargestTargetSide || height > kLargestTargetSide) return false;
    const long long bytes = static_cast<long long>(width) * height * kBytesPerPixel;
    return LiveTargetBytes(replacing) + bytes <= kRenderTargetBudget;
}

}  // namespace

int MakeRenderTarget(int width, int height, int withAlpha) {
    if (!detail::Started() || !WithinLimits(width, height)) return -1;
    SDL_Texture* texture = detail::MakeTargetTexture(width, height, withAlpha != 0);
    if (!texture) return -1;
    detail::Picture picture;
    picture.texture = texture;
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
        if (!picture || !picture->renderTarget || !picture->texture) return -1;
    }
    video.target = handle;
    return SDL_SetRenderTarget(video.renderer, detail::CurrentTargetTexture()) == 0 ? 0 : -1;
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
