/*
 * Turns picture handles into textures and keeps the renderer's target in step with the one the
 * video state names. That target is stored as a handle and resolved anew by CurrentTargetTexture
 * each time, so code that switches targets for a moment ends by selecting its result again.
 */
#include "media/detail/pictures.h"
#include "media/detail/frame_print.h"

#include "media/detail/picture_decode.h"
#include "media/detail/picture_pixels.h"
#include "media/detail/video.h"

namespace sorivane::media::detail {

// Blocks until the decode is done. ApplyDecoded then zeroes pendingDecode, so a second call
// returns at once.
void FinishDecodeOf(int handle) {
    Picture* picture = Handles().FindPicture(handle);
    // A pack picture knows its size from its header; its pixels come when drawn.
    if (!picture || picture->pendingDecode == 0 || picture->source) return;
    ApplyDecoded(Decoder().Wait(picture->pendingDecode));
}

SDL_Texture* DrawableTexture(int handle) {
    EnsurePixels(handle);
    // Looked up only after EnsurePixels, which may replace the texture. The pointer is not for
    // keeping: a later trim can take it from the picture.
    Picture* picture = Handles().FindPicture(handle);
    return picture ? picture->texture : nullptr;
}

SDL_Texture* CurrentTargetTexture() {
    Video& video = VideoState();
    if (video.target == kBackBuffer) return video.backBuffer;
    Picture* picture = Handles().FindPicture(video.target);
    // A handle that has gone, or was refilled with a picture and so stopped being a render target,
    // falls back to the back buffer.
    return picture && picture->renderTarget ? picture->texture : video.backBuffer;
}

void ReselectTarget() {
    SDL_Renderer* renderer = VideoState().renderer;
    if (!renderer) return;
    // SDL ignores a request for the target it believes is already selected; going by way of the
    // window makes the second call count.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderTarget(renderer, CurrentTargetTexture());
}

bool FitsTexture(int width, int height) {
    // The software renderer states no limit and would try to allocate a
    // 100000x100000 target (40 GB); GPUs stop at their own maximum.
    constexpr int kLargestSide = 16384;
    int largestW = kLargestSide;
    int largestH = kLargestSide;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(VideoState().renderer, &info) == 0) {
        // The renderer's limit can only lower ours, and 0 means none stated: 8192 gives 8192,
        // while 0 or 32768 leaves 16384.
        if (info.max_texture_width > 0 && info.max_texture_width < largestW) largestW = info.max_texture_width;
        if (info.max_texture_height > 0 && info.max_texture_height < largestH) largestH = info.max_texture_height;
    }
    return width > 0 && height > 0 && width <= largestW && height <= largestH;
}

SDL_Texture* MakeTargetTexture(int width, int height, bool withAlpha) {
    if (!FitsTexture(width, height)) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(VideoState().renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, withAlpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    ClearTargetTexture(texture, withAlpha);
    return texture;
}

void ClearTargetTexture(SDL_Texture* texture, bool transparent) {
    SDL_Renderer* renderer = VideoState().renderer;
    SDL_SetRenderTarget(renderer, texture);
    // The draw colour stays changed afterwards, so later drawing has to set its own.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, transparent ? 0 : 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, CurrentTargetTexture());
}

}  // namespace sorivane::media::detail
