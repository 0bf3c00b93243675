// Drawing pictures and render targets onto the current render target.
#include <SDL.h>

#include <algorithm>

#include "media/detail/async_decoder.h"
#include "media/detail/draw_queue.h"
#include "media/detail/frame_print.h"
#include "media/detail/handles.h"
#include "media/detail/pictures.h"
#include "media/detail/premultiplied.h"
#include "media/detail/video.h"
#include "media/image.h"

namespace sorivane::media {

namespace {

// The picture a render target without pixels of its own shows, when it is
// drawn blended; 0 when the target has to be drawn from its own pixels.
// Copied without blending, the clear part of the target would show too.
int ShownInstead(int handle, int transparent) {
    const detail::Picture* picture = detail::Handles().FindPicture(handle);
    if (!picture || !picture->renderTarget || picture->texture || transparent == 0) return 0;
    return picture->shows;
}

// Whether a draw of the handle onto the current target draws anything.
bool Drawable(int handle) {
    if (!detail::Started()) return false;
    const detail::Picture* picture = detail::Handles().FindPicture(handle);
    if (!picture) return false;
    // A pack picture's size is known from its header; its pixels are decoded
    // when the queue draws it, so a frame that is never shown (auto-skip)
    // decodes nothing.
    if (picture->source && !picture->texture) return !picture->source->damaged;
    SDL_Texture* texture = detail::DrawableTexture(handle);
    // A render target drawn onto itself has no defined result.
    return texture && texture != detail::CurrentTargetTexture();
}

// Sets up the texture for one draw as the queue runs it; null when there is
// nothing to draw.
SDL_Texture* PrepareDraw(int handle, int transparent, Uint8 alpha) {
    if (!Drawable(handle)) return nullptr;
    SDL_Texture* texture = detail::DrawableTexture(handle);
    // Without the transparency flag the picture is copied as it is; a
    // reduced opacity still has to blend it over what is there.
    const bool blend = transparent != 0 || alpha < 255;
    detail::Picture* picture = detail::Handles().FindPicture(handle);
    if (blend && picture->renderTarget && picture->withAlpha) {
        return detail::PrepareTargetDraw(*picture, alpha);
    }
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    return texture;
}

void NoteImageDraw(int kind, int handle, int x, int y, int w, int h, int transparent) {
    std::uint64_t command = detail::Mix(static_cast<std::uint64_t>(kind), detail::PrintOf(handle));
    command = detail::Mix(command, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
                                       static_cast<std::uint32_t>(y));
    command = detail::Mix(command, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(w)) << 32) |
                                       static_cast<std::uint32_t>(h));
    command = detail::Mix(command, static_cast<std::uint64_t>(detail::DrawAlpha()) << 1 | (transparent != 0));
    detail::NoteDraw(command);
}

}  // namespace

void DrawImage(int x, int y, int handle, int transparent) {
    if (const int shown = ShownInstead(handle, transparent)) {
        const detail::Picture* picture = detail::Handles().FindPicture(handle);
        if (shown != -1) DrawImageStretched(x, y, x + picture->width, y + picture->height, shown, transparent);
        return;
    }
    if (const detail::Picture* picture = detail::Handles().FindPicture(handle); picture && picture->renderTarget) {
        detail::GiveTargetPixels(handle);
    }
    if (!Drawable(handle)) return;
    const detail::Picture* picture = detail::Handles().FindPicture(handle);
    const SDL_Rect target{x, y, picture->width, picture->height};
    NoteImageDraw(1, handle, x, y, picture->width, picture->height, transparent);
    const Uint8 alpha = detail::DrawAlpha();
    detail::Queue().Add(handle, [=] {
        SDL_Texture* texture = PrepareDraw(handle, transparent, alpha);
        if (texture) SDL_RenderCopy(detail::VideoState().renderer, texture, nullptr, &target);
    });
}

void DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) {
    if (const int shown = ShownInstead(handle, transparent)) {
        if (shown != -1) DrawImageStretched(x1, y1, x2, y2, shown, transparent);
        return;
    }
    if (const detail::Picture* picture = detail::Handles().FindPicture(handle); picture && picture->renderTarget) {
        detail::GiveTargetPixels(handle);
    }
    if (!Drawable(handle) || x1 == x2 || y1 == y2) return;
    // Corners given the wrong way round mirror the picture.
    int flip = SDL_FLIP_NONE;
    if (x2 < x1) {
        std::swap(x1, x2);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (y2 < y1) {
        std::swap(y1, y2);
        flip |= SDL_FLIP_VERTICAL;
    }
    const SDL_Rect target{x1, y1, x2 - x1, y2 - y1};
    NoteImageDraw(2 + flip, handle, x1, y1, x2 - x1, y2 - y1, transparent);
    const Uint8 alpha = detail::DrawAlpha();
    detail::Queue().Add(handle, [=] {
        SDL_Texture* texture = PrepareDraw(handle, transparent, alpha);
        if (!texture) return;
        SDL_RenderCopyEx(detail::VideoState().renderer, texture, nullptr, &target, 0.0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
    });
}

int GetImageSize(int handle, int* width, int* height) {
    detail::FinishDecodeOf(handle);
    const detail::Picture* picture = detail::Handles().FindPicture(handle);
    if (!picture) return -1;
    if (width) *width = picture->width;
    if (height) *height = picture->height;
    return 0;
}

void SetBlendMode(BlendMode mode, int opacity) {
    detail::Video& video = detail::VideoState();
    video.blendMode = mode;
    video.opacity = std::clamp(opacity, 0, 255);
}

void DeleteHandle(int handle) {
    detail::Resource* resource = detail::Handles().Find(handle);
    if (!resource) return;
    // Queued drawing may still read it.
    detail::RunQueuedDrawing();
    if (auto* picture = std::get_if<detail::Picture>(resource)) {
        if (picture->pendingDecode != 0) detail::Decoder().Cancel(picture->pendingDecode);
        // Render targets that show this picture keep showing it.
        for (int other : detail::Handles().Live()) {
            const detail::Picture* target = detail::Handles().FindPicture(other);
            if (target && target->renderTarget && !target->texture && target->shows == handle) {
                detail::GiveTargetPixels(other);
            }
        }
        // What those targets were given must be drawn while the picture is there.
        detail::RunQueuedDrawing();
        if (detail::VideoState().target == handle) SetRenderTarget(kBackBuffer);
    }
    auto taken = detail::Handles().Take(handle);
    detail::ReleaseResource(*taken);
}

}  // namespace sorivane::media
