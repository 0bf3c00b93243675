/*
 * Holds a few static ARGB8888 textures in the shared media state so they can be reused. Ownership
 * moves with the pointer: ReturnTexture takes it from the caller, TakeTexture gives it back and
 * drops it from the pool.
 */
#include "media/detail/texture_pool.h"

#include <algorithm>
#include <vector>

#include "media/detail/media_state.h"

namespace sorivane::media::detail {

namespace {

// A scene's worth of full-screen pictures.
constexpr std::size_t kKeptTextures = 4;

std::vector<SDL_Texture*>& Pool() { return Media().keptTextures; }

// A negative width skips the size check, so -1, -1 asks about format and access alone. A texture
// that cannot be queried never matches.
bool IsStaticOf(SDL_Texture* texture, int width, int height) {
    Uint32 format = 0;
    int access = 0;
    int w = 0;
    int h = 0;
    if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0) return false;
    return format == SDL_PIXELFORMAT_ARGB8888 && access == SDL_TEXTUREACCESS_STATIC &&
           (width < 0 || (w == width && h == height));
}

}  // namespace

void ReturnTexture(SDL_Texture* texture) {
    if (!texture) return;
    if (Pool().size() < kKeptTextures && IsStaticOf(texture, -1, -1)) {
        Pool().push_back(texture);
        return;
    }
    SDL_DestroyTexture(texture);
}

SDL_Texture* TakeTexture(int width, int height) {
    std::vector<SDL_Texture*>& pool = Pool();
    auto found = std::find_if(pool.begin(), pool.end(),
                              [&](SDL_Texture* t) { return IsStaticOf(t, width, height); });
    if (found == pool.end()) return nullptr;
    SDL_Texture* texture = *found;
    pool.erase(found);
    // Modulation stays with a texture: one last drawn at alpha 100 would show the next picture
    // faded. The old pixels are still there too, so the caller must overwrite them.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    return texture;
}

void EmptyTexturePool() {
    for (SDL_Texture* texture : Pool()) SDL_DestroyTexture(texture);
    Pool().clear();
}

}  // namespace sorivane::media::detail
