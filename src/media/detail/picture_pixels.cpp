#include "media/detail/picture_pixels.h"


#include <algorithm>
#include <cstdio>
#include <string>

#include "media/detail/frame_print.h"
#include "media/detail/heap_trim.h"
#include "media/detail/handles.h"
#include "media/detail/picture_decode.h"
#include "media/detail/pictures.h"
#include "media/detail/texture_pool.h"
#include "media/detail/video.h"
#include "media/image.h"
#include "platform/sjis.h"

namespace sorivane::media::detail {

namespace {

constexpr long long kBytesPerPixel = 4;

long long PixelBytes(const Picture& picture) {
    return static_cast<long long>(picture.width) * picture.height * kBytesPerPixel;
}

bool InLookAhead(int handle) {
    const std::vector<int>& wanted = Pixels().lookAhead;
    return std::find(wanted.begin(), wanted.end(), handle) != wanted.end();
}

// The pack picture whose pixels were unused longest, among those that may
// go (not used in this frame or the one before, not looked ahead for);
// 0 when there is none.
int LongestUnused() {
    const PixelState& state = Pixels();
    int chosen = 0;
    std::uint64_t oldest = 0;
    for (int handle : Handles().Live()) {
        const Picture* picture = Handles().FindPicture(handle);
        if (!picture || !picture->source || !picture->texture || picture->pendingDecode != 0) continue;
        if (picture->lastUse > state.previousFrameStart || InLookAhead(handle)) continue;
        if (chosen == 0 || picture->lastUse < oldest) {
            chosen = handle;
            oldest = picture->lastUse;
        }
    }
    return chosen;
}

// The share of the budget that a resting screen keeps of pictures it does
// not show: after a skip the budget is full of pictures passed over, and
// reading a message needs few of them, the most recently used first (a
// button's pictures, say, which no look-ahead asks for).
constexpr long long kRestingShare = 4;

// Drops pixels, longest unused first, until the decoded pictures take no
// more than budget. Pictures that may not go yet stay over it; the trim is
// then due again next frame, when they may have fallen out of use.
void TrimTo(long long budget) {
    long long total = DecodedPackBytes();
    while (total > budget) {
        const int handle = LongestUnused();
        if (handle == 0) break;
        Picture* picture = Handles().FindPicture(handle);
        ReturnTexture(picture->texture);
        picture->texture = nullptr;
        Pixels().heapChurned = true;
        total -= PixelBytes(*picture);
    }
    Pixels().trimDue = total > budget;
}

void TrimToBudget() { TrimTo(Pixels().budget); }

// The engine draws the screen's pictures every frame, also when the frame
// turns out to change nothing, so those count as used and stay.
void TrimAtRest() {
    PixelState& state = Pixels();
    if (!state.restTrimDue) return;
    state.restTrimDue = false;
    TrimTo(state.budget / kRestingShare);
}

void ReportDamaged(PackSource& source) {
    if (source.damaged) return;
    source.damaged = true;
    std::fprintf(stderr, "sorivane: the picture \"%s\" in its pack cannot be decoded; it is not drawn\n",
                 platform::SjisToUtf8(source.name).c_str());
}

// Pixels decoded for a pack picture (the surface is freed here). The print
// stays: the same bytes give the same pixels every time.
void FillPackPicture(Picture& picture, SDL_Surface* surface) {
    Pixels().heapChurned = true;
    if (!surface) {
        ReportDamaged(*picture.source);
        return;
    }
    SDL_Texture* texture = UploadPicture(VideoState().renderer, surface);
    if (texture) {
        Pixels().trimDue = true;
        Pixels().restTrimDue = true;
        if (picture.texture) SDL_DestroyTexture(picture.texture);
        picture.texture = texture;
        picture.width = surface->w;
        picture.height = surface->h;
    }
    SDL_FreeSurface(surface);
}

}  // namespace

long long DecodedPackBytes() {
    long long total = 0;
    for (int handle : Handles().Live()) {
        const Picture* picture = Handles().FindPicture(handle);
        if (picture && picture->source && picture->texture) total += PixelBytes(*picture);
    }
    return total;
}

void ApplyDecoded(const DecodedPicture& decoded) {
    Picture* picture = Handles().FindPicture(decoded.handle);
    if (!picture || picture->pendingDecode != decoded.job) {
        SDL_FreeSurface(decoded.surface);
        return;
    }
    picture->pendingDecode = 0;
    if (picture->source) {
        FillPackPicture(*picture, decoded.surface);
        TrimToBudget();
        return;
    }
    Pixels().heapChurned = true;
    SDL_Texture* texture = UploadPicture(VideoState().renderer, decoded.surface);
    if (texture) {
        Video& video = VideoState();
        if (picture->renderTarget && video.target == decoded.handle) {
            // A render target refilled with a picture can no longer be drawn into.
            video.target = kBackBuffer;
            SDL_SetRenderTarget(video.renderer, video.backBuffer);
        }
        if (picture->texture) SDL_DestroyTexture(picture->texture);
        picture->texture = texture;
        Reprint(*picture);
        picture->width = decoded.surface->w;
        picture->height = decoded.surface->h;
        picture->renderTarget = false;
        picture->shows = -1;
    } else if (!picture->texture) {
        // Bytes that were no picture leave a created handle empty (0x0); a
        // refilled picture keeps what it showed before.
        picture->width = 0;
        picture->height = 0;
    }
    SDL_FreeSurface(decoded.surface);
}

void EnsurePixels(int handle) {
    Picture* picture = Handles().FindPicture(handle);
    if (!picture) return;
    if (picture->pendingDecode != 0) {
        ApplyDecoded(Decoder().Wait(picture->pendingDecode));
        picture = Handles().FindPicture(handle);
    }
    picture->lastUse = ++Pixels().useClock;
    if (picture->texture || !picture->source || picture->source->damaged) return;
    FillPackPicture(*picture, DecodePackSource(*picture->source));
    TrimToBudget();
}

void LookAhead(const std::vector<int>& handles) {
    PixelState& state = Pixels();
    state.lookAhead.clear();
    state.restTrimDue = true;
    long long planned = 0;
    for (int handle : handles) {
        Picture* picture = Handles().FindPicture(handle);
        if (!picture || !picture->source || picture->source->damaged || InLookAhead(handle)) continue;
        // Beyond the budget the pictures wait for their turn to be drawn.
        planned += PixelBytes(*picture);
        if (planned > state.budget) break;
        state.lookAhead.push_back(handle);
        if (!picture->texture && picture->pendingDecode == 0) {
            picture->pendingDecode = Decoder().SubmitLookAhead(handle, picture->source);
        }
    }
}

void ReturnFreedPixelMemory() {
    TrimAtRest();
    if (!Pixels().heapChurned) return;
    Pixels().heapChurned = false;
    EmptyTexturePool();
    ReturnFreedHeapMemory();
}

void NextPictureFrame() {
    PixelState& state = Pixels();
    state.previousFrameStart = state.frameStart;
    state.frameStart = state.useClock;
    for (const DecodedPicture& decoded : Decoder().TakeFinished()) ApplyDecoded(decoded);
    if (state.trimDue) TrimToBudget();
}

}  // namespace sorivane::media::detail
