// The pixels of pictures filed from packs: decoded when first drawn or, ahead
// of use, on the decoder threads; dropped again, longest unused first, when
// the decoded pictures take more than the budget; decoded again from the
// pack when drawn after that.
#pragma once

#include <cstdint>
#include <vector>

#include "media/detail/async_decoder.h"
#include "media/image.h"

namespace sorivane::media::detail {

struct PixelState {
    long long budget = kDefaultPictureBudget;
    // Stamps of use: a picture drawn after previousFrameStart was used in
    // the frame before this one or in this one, and is kept.
    std::uint64_t useClock = 0;
    std::uint64_t frameStart = 0;
    std::uint64_t previousFrameStart = 0;
    // The pictures the look-ahead asked for; kept whatever the budget.
    std::vector<int> lookAhead;
    // Whether the decoded pictures may be over the budget: set when one is
    // filled or the budget changes, cleared once a trim got under it, so an
    // idle frame does not count every picture again.
    bool trimDue = false;
    // Whether pictures got pixels or the look-ahead changed since the screen
    // last rested: only then can a rest let more go.
    bool restTrimDue = false;
    // Whether pixels were freed since the last idle frame. The C library
    // keeps freed blocks of picture size in its heap for reuse (fast while
    // the story moves on); once the screen rests they go back to the system.
    bool heapChurned = false;
};

// Reset by MediaEnd (the budget back to its default).
PixelState& Pixels();

// Gives the picture its pixels where it can (waiting for its decode, or
// decoding a pack picture on this thread) and notes it as used now.
void EnsurePixels(int handle);

// Puts a finished background decode into its picture (main thread); a
// result nobody waits for any more is thrown away.
void ApplyDecoded(const DecodedPicture& decoded);

// Asks for these pictures' pixels ahead of use, in order, as many as the
// budget holds; they replace the previous look-ahead.
void LookAhead(const std::vector<int>& handles);

// Called once a frame: collects finished decodes and drops pixels over the
// budget.
void NextPictureFrame();

// Called by FlipScreen on a frame that changes nothing: the screen rests.
// Pack pictures that it does not show and that the look-ahead does not want
// are let go, longest unused first, down to a quarter of the budget, and
// the heap's free memory goes back to the system if pixels were freed since
// the last time.
void ReturnFreedPixelMemory();

// Bytes of decoded pack pictures (4 a pixel).
long long DecodedPackBytes();

}  // namespace sorivane::media::detail
