/*
 * Replaces the textures whose pixels a device reset took. Queued drawing and pooled textures go
 * first, then the textures of the live pictures; a render target gets a new one at once, while
 * another picture is left with a null texture. The back buffer and the font textures follow, and
 * the current target is selected again.
 */
#include <SDL.h>

#include "media/detail/draw_queue.h"
#include "media/detail/fonts.h"
#include "media/detail/frame_print.h"
#include "media/detail/handles.h"
#include "media/detail/pictures.h"
#include "media/detail/premultiplied.h"
#include "media/detail/texture_pool.h"
#include "media/detail/video.h"

namespace sorivane::media::detail {

void RecreateLostTextures() {
    Video& video = VideoState();
    // What was queued would land on the lost targets; the engine draws
    // everything again from the restore callback.
    Queue().Drop();
    EmptyTexturePool();
    for (int handle : Handles().Live()) {
        Picture* picture = Handles().FindPicture(handle);
        if (!picture) continue;
        // Comes before the texture test, so the copy also goes for a picture that has no texture.
        DropStraightCopy(*picture);
        if (!picture->texture) continue;
        SDL_DestroyTexture(picture->texture);
        picture->texture = nullptr;
        Reprint(*picture);
        if (picture->renderTarget) {
            picture->texture = MakeTargetTexture(picture->width, picture->height, picture->withAlpha);
        }
    }
    if (video.backBuffer) SDL_DestroyTexture(video.backBuffer);
    video.backBuffer = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, video.options.width,
                                         video.options.height);
    if (video.backBuffer) SDL_SetTextureBlendMode(video.backBuffer, SDL_BLENDMODE_NONE);
    Fonts().DropTextures();
    ForcePresent();
    // The texture selected until now may be among those destroyed, so this needs the new ones in
    // place.
    SDL_SetRenderTarget(video.renderer, CurrentTargetTexture());
}

}  // namespace sorivane::media::detail
