// Fingerprints of what the back buffer and each picture hold, built from the
// drawing that made them. A render target redrawn with the same commands
// gets the same print again, so FlipScreen can tell an unchanged frame and
// skip presenting it: an idle scene then costs almost nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace sorivane::media::detail {

struct Picture;

// A print for a render target or back buffer that was just cleared.
constexpr std::uint64_t kClearedPrint = 0x9E3779B97F4A7C15ull;

std::uint64_t Mix(std::uint64_t seed, std::uint64_t value);
std::uint64_t MixText(std::uint64_t seed, std::string_view text);

// A new print for a picture whose pixels were (re)loaded.
void Reprint(Picture& picture);
// The print of what a handle shows (0 for no picture).
std::uint64_t PrintOf(int handle);

// The current render target was cleared / drawn into with `command`.
void NoteClear();
void NoteDraw(std::uint64_t command);

// Whether FlipScreen must present a back buffer with this print; remembers
// it as presented when so.
bool NeedsPresent(std::uint64_t backBufferPrint);
// The window must be presented again whatever the print (expose, resize,
// mode switch, lost device).
void ForcePresent();

}  // namespace sorivane::media::detail
