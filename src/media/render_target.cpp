// Render targets: pictures the engine draws into (text layers, thumbnails).
#include <SDL.h>

#include "media/detail/frame_print.h"
#include "media/detail/handles.h"
#include "media/detail/pictures.h"
#include "media/detail/video.h"
#include "media/image.h"
#include "media/screen.h"

namespace sorivane::media {

int MakeRenderTarget(int width, int height, int withAlpha) {
    if (!detail::Started() || width <= 0 || height <= 0) return -1;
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
    SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, transparent ? 0 : 255);
    detail::NoteClear();
    return SDL_RenderClear(video.renderer) == 0 ? 0 : -1;
}

}  // namespace sorivane::media
