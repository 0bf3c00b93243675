// Random numbers for the scripts' branches.
#include <chrono>
#include <random>

#include "media/debug.h"

namespace sorivane::media {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(static_cast<unsigned>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return generator;
}
}  // namespace

int Random(int max) {
    if (max <= 0) return 0;
    return std::uniform_int_distribution<int>(0, max)(Generator());
}

void SeedRandom(unsigned seed) { Generator().seed(seed); }

}  // namespace sorivane::media
