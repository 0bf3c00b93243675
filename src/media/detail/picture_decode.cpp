#include "media/detail/picture_decode.h"

#include <SDL_image.h>

#include <vector>

#include "media/detail/gif_header.h"
#include "media/detail/handles.h"
#include "media/detail/media_state.h"
#include "media/detail/picture_header.h"
#include "media/detail/pictures.h"
#include "media/detail/png_chunks.h"
#include "media/detail/texture_pool.h"

namespace sorivane::media::detail {

SDL_Surface* DecodePicture(const void* bytes, std::size_t size) {
    if (!bytes || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    const auto* encoded = static_cast<const unsigned char*>(bytes);
    // A size read from the header, within the limits, before any decoder
    // allocates for it.
    int width = 0;
    int height = 0;
    if (!ReadPictureHeader(encoded, size, &width, &height)) return nullptr;
    if (!PngFitsItsBytes(encoded, size) || !GifFitsLimits(encoded, size)) return nullptr;
    return DecodePicture(SDL_RWFromConstMem(bytes, static_cast<int>(size)));
}

long long DecodeCount() { return Media().lasting.picturesDecoded.load(); }

SDL_Surface* DecodePicture(SDL_RWops* stream) {
    if (!stream) return nullptr;
    ++Media().lasting.picturesDecoded;
    // Only the formats games ship. SDL_image would also take SVG, XPM, XCF
    // and others from bytes that merely look like them, through loaders
    // that leak on damaged input.
    if (!IMG_isPNG(stream) && !IMG_isJPG(stream) && !IMG_isBMP(stream) && !IMG_isGIF(stream)) {
        SDL_RWclose(stream);
        return nullptr;
    }
    SDL_Surface* decoded = IMG_Load_RW(stream, 1);
    if (!decoded) return nullptr;
    // The checks before decoding read the headers as the decoders should;
    // what a decoder made of damaged bytes is checked again before it is
    // converted at four bytes a pixel.
    const auto width = static_cast<unsigned long long>(decoded->w);
    const auto height = static_cast<unsigned long long>(decoded->h);
    if (width > kLargestPictureSide || height > kLargestPictureSide ||
        width * height > kLargestPicturePixels) {
        SDL_FreeSurface(decoded);
        return nullptr;
    }
    if (decoded->format->format == SDL_PIXELFORMAT_ARGB8888) return decoded;
    // Converting here keeps the main thread's part to one texture upload.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    return converted;
}

SDL_Surface* DecodePackSource(const PackSource& source) {
    std::vector<unsigned char> bytes;
    if (!source.pack || !source.pack->CopyOut(source.offset, source.size, &bytes)) return nullptr;
    return DecodePicture(bytes.data(), bytes.size());
}

SDL_Texture* UploadPicture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface || !FitsTexture(surface->w, surface->h)) return nullptr;
    SDL_Texture* texture = TakeTexture(surface->w, surface->h);
    if (!texture) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, surface->w,
                                    surface->h);
    }
    if (!texture) return nullptr;
    if (SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace sorivane::media::detail
