// Creating pictures from encoded bytes, at once or in the background.
#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "media/detail/async_decoder.h"
#include "media/detail/frame_print.h"
#include "media/detail/handles.h"
#include "media/detail/picture_decode.h"
#include "media/detail/picture_header.h"
#include "media/detail/picture_pixels.h"
#include "media/detail/pictures.h"
#include "media/detail/video.h"
#include "media/image.h"
#include "media/sound.h"
#include "platform/paths.h"
#include "platform/sjis.h"

namespace sorivane::media {

using detail::Handles;
using detail::Picture;

namespace {

// A picture record for a surface decoded on this thread; false when the
// surface is missing or no texture could be made of it.
bool FillPicture(Picture& picture, SDL_Surface* surface) {
    // Takes over the surface: past this check it is freed on every path, so a caller must not
    // touch it again.
    if (!surface) return false;
    SDL_Texture* texture = detail::UploadPicture(detail::VideoState().renderer, surface);
    // The size is read before the surface is freed, as it is needed for the record further down.
    const int width = surface->w;
    const int height = surface->h;
    SDL_FreeSurface(surface);
    // Leaving here, before the old texture is destroyed, keeps a picture's former pixels and size
    // when the upload fails.
    if (!texture) return false;
    if (picture.texture) SDL_DestroyTexture(picture.texture);
    picture.texture = texture;
    detail::Reprint(picture);
    picture.width = width;
    picture.height = height;
    // A handle that was a render target becomes an ordinary picture here, which is why
    // RecreateImageFromMemory first stops drawing into it.
    picture.renderTarget = false;
    picture.withAlpha = true;
    return true;
}

}  // namespace

void SetAsyncLoad(int on) { detail::AsyncLoadEnabled() = on != 0; }

int CreateImageFromMemory(const void* bytes, std::size_t size) {
    if (!detail::Started() || !bytes || size == 0) return -1;
    if (detail::AsyncLoadEnabled()) {
        // The empty record is added first because the decoder needs a handle to submit for. The
        // caller gets that handle before anything is decoded, so bytes that can't be decoded are
        // not reported as -1 on this path.
        const int handle = Handles().Add(Picture{});
        Handles().FindPicture(handle)->pendingDecode = detail::Decoder().Submit(handle, bytes, size);
        return handle;
    }
    Picture picture;
    if (!FillPicture(picture, detail::DecodePicture(bytes, size))) return -1;
    return Handles().Add(picture);
}

int CreateImageFromPack(std::shared_ptr<const platform::ReadOnlyFile> pack, std::size_t offset,
                        std::size_t size, const std::string& name) {
    // Testing the offset first keeps the subtraction from wrapping, and subtracting avoids a sum
    // that could overflow. In a pack of 100 bytes, offset 90 with size 10 passes, while size 20 is
    // refused because only 10 bytes remain.
    if (!detail::Started() || !pack || offset > pack->Size() || size > pack->Size() - offset) return -1;
    Picture picture;
    // The size is in the first bytes of every format but a JPEG's, whose
    // frame header may come after large metadata: then the whole entry.
    constexpr std::size_t kHeaderBytes = 4096;
    std::vector<unsigned char> head;
    // A 3000-byte entry is read whole at the first try and gets no second one. A 50000-byte entry
    // is copied in full only if its first 4096 bytes don't give the size. A failed first copy ends
    // the attempt.
    const bool read = pack->CopyOut(offset, std::min(size, kHeaderBytes), &head) &&
                      (detail::ReadPictureHeader(head.data(), head.size(), &picture.width, &picture.height) ||
                       (size > head.size() && pack->CopyOut(offset, size, &head) &&
                        detail::ReadPictureHeader(head.data(), head.size(), &picture.width, &picture.height)));
    if (!read) return -1;
    // Only the size is known so far; no texture is made here. The source records where the encoded
    // bytes lie, and the shared pointer keeps the pack alive as long as the source holds it.
    picture.source = std::make_shared<detail::PackSource>();
    picture.source->pack = std::move(pack);
    picture.source->offset = offset;
    picture.source->size = size;
    picture.source->name = name;
    detail::Reprint(picture);
    return Handles().Add(std::move(picture));
}

void LookAheadImages(const std::vector<int>& handles) {
    if (detail::Started()) detail::LookAhead(handles);
}

void SetPictureBudget(long long bytes) {
    // A negative budget counts as zero. Nothing is trimmed in this call; it only marks a trim as
    // due.
    detail::Pixels().budget = bytes < 0 ? 0 : bytes;
    detail::Pixels().trimDue = true;
}

long long DecodedPictureBytes() { return detail::DecodedPackBytes(); }

long long PicturesDecoded() { return detail::DecodeCount(); }

bool ImageNeedsRefill(int handle) {
    const Picture* picture = Handles().FindPicture(handle);
    // A missing texture alone is not enough: a render target may have no pixels yet, a pending
    // decode may still bring them, and a picture with a source has its pack entry to come from.
    return picture && !picture->renderTarget && !picture->texture && picture->pendingDecode == 0 &&
           !picture->source && picture->width > 0 && picture->height > 0;
}

int RecreateImageFromMemory(const void* bytes, std::size_t size, int handle) {
    Picture* picture = Handles().FindPicture(handle);
    if (!detail::Started() || !picture || !bytes || size == 0) return -1;
    // The older decode is withdrawn before new bytes are taken, so that its result doesn't compete
    // with theirs for the same handle.
    if (picture->pendingDecode != 0) detail::Decoder().Cancel(picture->pendingDecode);
    picture->pendingDecode = 0;
    // From now on it shows these bytes, not its pack entry.
    picture->source.reset();
    if (detail::AsyncLoadEnabled()) {
        // The old pixels stay on screen until the new ones arrive.
        picture->pendingDecode = detail::Decoder().Submit(handle, bytes, size);
        // Success here means only that the decode was queued.
        return 0;
    }
    // FillPicture destroys the old texture, so it must not stay selected as the drawing target.
    if (picture->renderTarget && detail::VideoState().target == handle) {
        SetRenderTarget(kBackBuffer);
    }
    return FillPicture(*picture, detail::DecodePicture(bytes, size)) ? 0 : -1;
}

int LoadImage(const char* sjisPath) {
    if (!detail::Started() || !sjisPath) return -1;
    const std::string path = platform::NativePath(sjisPath);
    Picture picture;
    // Decodes on the calling thread even when SetAsyncLoad has turned background loading on.
    if (!FillPicture(picture, detail::DecodePicture(SDL_RWFromFile(path.c_str(), "rb")))) return -1;
    return Handles().Add(picture);
}

int PendingPictureLoads() {
    if (!detail::Started()) return 0;
    // More than a query: finished decodes are handed to their pictures here, on the calling
    // thread, before the rest are counted.
    for (const detail::DecodedPicture& decoded : detail::Decoder().TakeFinished()) {
        detail::ApplyDecoded(decoded);
    }
    return detail::Decoder().Unfinished();
}

int PendingAsyncLoads() {
    if (!detail::Started()) return 0;
    return PendingPictureLoads() + PendingSoundLoads();
}

}  // namespace sorivane::media
