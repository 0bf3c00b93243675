// Random numbers for the scripts' branches.
#include <random>

#include "media/debug.h"
#include "media/detail/media_state.h"

namespace sorivane::media {

namespace {
// Lasts across sessions (media_state.h).
std::mt19937& Generator() { return detail::Media().lasting.random; }
}  // namespace

int Random(int max) {
    if (max <= 0) return 0;
    return std::uniform_int_distribution<int>(0, max)(Generator());
}

void SeedRandom(unsigned seed) { Generator().seed(seed); }

}  // namespace sorivane::media
