// Reading pixels back from render targets: screenshots and tests.
#include <SDL.h>

#include <algorithm>
#include <string>

#include "media/detail/draw_queue.h"
#include "media/detail/handles.h"
#include "media/detail/pictures.h"
#include "media/detail/video.h"
#include "media/image.h"
#include "platform/paths.h"
#include "platform/sjis.h"

namespace sorivane::media {

namespace {

struct Source {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool renderTarget = false;
};

Source FindSource(int handle) {
    const detail::Video& video = detail::VideoState();
    if (handle == kBackBuffer) {
        return Source{video.backBuffer, video.options.width, video.options.height, true};
    }
    // A target made to hold pixels only now is filled by queued drawing.
    if (detail::GiveTargetPixels(handle)) detail::RunQueuedDrawing();
    detail::DrawableTexture(handle);
    const detail::Picture* picture = detail::Handles().FindPicture(handle);
    if (!picture || !picture->texture) return Source{};
    return Source{picture->texture, picture->width, picture->height, picture->renderTarget};
}

// Reads the part of `rect` that lies inside the source into `out`, a buffer
// of rect.w x rect.h pixels. Static pictures are copied into a scratch
// target first, since only targets can be read.
void ReadInto(const Source& source, const SDL_Rect& rect, std::uint32_t* out) {
    SDL_Rect clip{0, 0, source.width, source.height};
    SDL_Rect inside;
    if (!SDL_IntersectRect(&rect, &clip, &inside)) return;
    SDL_Renderer* renderer = detail::VideoState().renderer;
    SDL_Texture* readable = source.texture;
    SDL_Texture* scratch = nullptr;
    SDL_Rect readRect = inside;
    if (!source.renderTarget) {
        scratch = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    inside.w, inside.h);
        if (!scratch) return;
        SDL_SetRenderTarget(renderer, scratch);
        SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(source.texture, 255);
        SDL_SetTextureColorMod(source.texture, 255, 255, 255);
        SDL_RenderCopy(renderer, source.texture, &inside, nullptr);
        readable = scratch;
        readRect = SDL_Rect{0, 0, inside.w, inside.h};
    }
    SDL_SetRenderTarget(renderer, readable);
    std::uint32_t* first = out + (inside.y - rect.y) * rect.w + (inside.x - rect.x);
    SDL_RenderReadPixels(renderer, &readRect, SDL_PIXELFORMAT_ARGB8888, first,
                         rect.w * static_cast<int>(sizeof(std::uint32_t)));
    SDL_SetRenderTarget(renderer, detail::CurrentTargetTexture());
    if (scratch) SDL_DestroyTexture(scratch);
}

}  // namespace

std::vector<std::uint32_t> ReadPixels(int handle, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
    if (!detail::Started()) return pixels;
    // The pixels must be there before they are read.
    detail::RunQueuedDrawing();
    const Source source = FindSource(handle);
    if (source.texture) ReadInto(source, SDL_Rect{x, y, width, height}, pixels.data());
    return pixels;
}

namespace {

// The rectangle [x1, x2) x [y1, y2) of the current render target as a 24-bit
// surface (BMP readers expect no alpha); null when nothing of it is inside.
SDL_Surface* RegionSurface(int x1, int y1, int x2, int y2) {
    if (!detail::Started()) return nullptr;
    detail::RunQueuedDrawing();
    const Source source = FindSource(detail::VideoState().target);
    SDL_Rect region{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    SDL_Rect clip{0, 0, source.width, source.height};
    SDL_Rect inside;
    if (!source.texture || !SDL_IntersectRect(&region, &clip, &inside)) return nullptr;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(inside.w) * inside.h, 0);
    ReadInto(source, inside, pixels.data());
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), inside.w, inside.h, 32, inside.w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!argb) return nullptr;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_BGR24, 0);
    SDL_FreeSurface(argb);
    return rgb;
}

}  // namespace

int SaveScreenRegion(int x1, int y1, int x2, int y2, const char* sjisPath) {
    if (!sjisPath) return -1;
    SDL_Surface* rgb = RegionSurface(x1, y1, x2, y2);
    if (!rgb) return -1;
    const std::string path = platform::NativePath(sjisPath);
    const int result = SDL_SaveBMP(rgb, path.c_str());
    SDL_FreeSurface(rgb);
    return result == 0 ? 0 : -1;
}

int SaveScreenRegionToMemory(int x1, int y1, int x2, int y2, std::vector<unsigned char>* bmp) {
    if (!bmp) return -1;
    SDL_Surface* rgb = RegionSurface(x1, y1, x2, y2);
    if (!rgb) return -1;
    // Headers (at most a 14-byte file header and a 124-byte info header)
    // plus rows padded to four bytes.
    const std::size_t row = (static_cast<std::size_t>(rgb->w) * 3 + 3) & ~static_cast<std::size_t>(3);
    std::vector<unsigned char> buffer(14 + 124 + row * static_cast<std::size_t>(rgb->h));
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    int result = -1;
    if (out) {
        if (SDL_SaveBMP_RW(rgb, out, 0) == 0) {
            const Sint64 written = SDL_RWtell(out);
            if (written > 0) {
                buffer.resize(static_cast<std::size_t>(written));
                *bmp = std::move(buffer);
                result = 0;
            }
        }
        SDL_RWclose(out);
    }
    SDL_FreeSurface(rgb);
    return result;
}

}  // namespace sorivane::media
