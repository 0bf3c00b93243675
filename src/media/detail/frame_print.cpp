/*
 * Keeps a running 64-bit hash for the back buffer and each picture. Clearing sets the current
 * target's hash to a fixed value and each draw mixes its command into it, so equal command
 * sequences after a clear end in equal hashes. NeedsPresent compares such a hash with the last one
 * presented.
 */
#include "media/detail/frame_print.h"

#include "media/detail/draw_queue.h"
#include "media/detail/handles.h"
#include "media/detail/video.h"

namespace sorivane::media::detail {

std::uint64_t Mix(std::uint64_t seed, std::uint64_t value) {
    // splitmix64 over the running value: cheap, and order matters.
    std::uint64_t z = seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t MixText(std::uint64_t seed, std::string_view text) {
    std::uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a
    // The unsigned type keeps bytes above 0x7F from being sign-extended into the upper bits of the
    // hash.
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001B3ull;
    return Mix(Mix(seed, hash), text.size());
}

void Reprint(Picture& picture) {
    Video& video = VideoState();
    // The counter moves on with each call, so even a picture loaded again with the same pixels
    // gets a new print.
    picture.print = Mix(++video.printCounter, 0x5049435455524531ull);
}

std::uint64_t PrintOf(int handle) {
    if (handle == kBackBuffer) return VideoState().backBufferPrint;
    const Picture* picture = Handles().FindPicture(handle);
    return picture ? picture->print : 0;
}

namespace {
std::uint64_t* CurrentPrint() {
    Video& video = VideoState();
    if (video.target == kBackBuffer) return &video.backBufferPrint;
    Picture* picture = Handles().FindPicture(video.target);
    // Null when the target's picture cannot be found; NoteClear and NoteDraw then change no print.
    return picture ? &picture->print : nullptr;
}
}  // namespace

void NoteClear() {
    Queue().Touch(VideoState().target);
    if (std::uint64_t* print = CurrentPrint()) *print = kClearedPrint;
}

void NoteDraw(std::uint64_t command) {
    Queue().Touch(VideoState().target);
    if (std::uint64_t* print = CurrentPrint()) *print = Mix(*print, command);
}

bool NeedsPresent(std::uint64_t backBufferPrint) {
    Video& video = VideoState();
    if (!video.presentForced && video.presentedPrint == backBufferPrint) return false;
    // A forced present is used up here, so the next unchanged frame can be skipped again.
    video.presentForced = false;
    video.presentedPrint = backBufferPrint;
    return true;
}

void ForcePresent() { VideoState().presentForced = true; }

}  // namespace sorivane::media::detail
