#include "media/detail/premultiplied.h"

#include <cstdint>
#include <vector>

#include "media/detail/handles.h"
#include "media/detail/pictures.h"
#include "media/detail/video.h"

namespace sorivane::media::detail {

namespace {

SDL_BlendMode PremultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Turns premultiplied ARGB pixels back into straight ones.
void Unpremultiply(std::vector<std::uint32_t>& pixels) {
    for (std::uint32_t& pixel : pixels) {
        const std::uint32_t a = pixel >> 24;
        if (a == 0) {
            pixel = 0;
            continue;
        }
        if (a == 255) continue;
        std::uint32_t straight = a << 24;
        for (int shift = 0; shift <= 16; shift += 8) {
            const std::uint32_t c = (pixel >> shift) & 0xFF;
            if (c == 0) continue;
            // The blend that stored c rounded down, so the colour lay in
            // [c, c + 1): dividing its middle by alpha loses the least.
            std::uint32_t value = ((2 * c + 1) * 255 + a) / (2 * a);
            if (value > 255) value = 255;
            straight |= value << shift;
        }
        pixel = straight;
    }
}

SDL_Texture* StraightCopyOf(Picture& target) {
    if (target.straight && target.straightPrint == target.print) return target.straight;
    SDL_Renderer* renderer = VideoState().renderer;
    // One buffer serves every copy: a fresh 2 MB one for each new screen-sized
    // layer (every picture shown while skipping) cost more than the copy.
    std::vector<std::uint32_t>& pixels = VideoState().scratchPixels;
    pixels.resize(static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height));
    SDL_SetRenderTarget(renderer, target.texture);
    const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                          target.width * 4);
    SDL_SetRenderTarget(renderer, CurrentTargetTexture());
    if (read != 0) return nullptr;
    Unpremultiply(pixels);
    if (!target.straight) {
        target.straight = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STATIC, target.width, target.height);
        if (!target.straight) return nullptr;
    }
    if (SDL_UpdateTexture(target.straight, nullptr, pixels.data(), target.width * 4) != 0) {
        return nullptr;
    }
    target.straightPrint = target.print;
    return target.straight;
}

}  // namespace

SDL_Texture* PrepareTargetDraw(Picture& target, Uint8 opacity) {
    if (SDL_SetTextureBlendMode(target.texture, PremultipliedBlend()) == 0) {
        // The opacity scales colour and alpha alike, as premultiplied colour needs.
        SDL_SetTextureColorMod(target.texture, opacity, opacity, opacity);
        SDL_SetTextureAlphaMod(target.texture, opacity);
        return target.texture;
    }
    SDL_Texture* straight = StraightCopyOf(target);
    if (!straight) return nullptr;
    SDL_SetTextureBlendMode(straight, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(straight, 255, 255, 255);
    SDL_SetTextureAlphaMod(straight, opacity);
    return straight;
}

void DropStraightCopy(Picture& picture) {
    if (picture.straight) SDL_DestroyTexture(picture.straight);
    picture.straight = nullptr;
    picture.straightPrint = 0;
}

}  // namespace sorivane::media::detail
