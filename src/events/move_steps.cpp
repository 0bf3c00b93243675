/*
 * Works out positions and alphas from a start value, a frame count and a step number, keeping no
 * state between calls. The step functions scale the whole distance in Share and bring the sum back
 * through ToInt.
 */
#include "events/move_steps.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace sorivane::events {

namespace {

// Scripts may name any number; results beyond int are held at its limits
// instead of overflowing.
int ToInt(double value) {
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    // The negated test also catches NaN, which a distance of 0 over 0 frames gives.
    if (!(value >= kLow)) return std::numeric_limits<int>::min();
    if (value > kHigh) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

double Share(double distance, int frames, int step) {
    // A distance of -10 over 3 frames is -6.67 at step 2 and becomes -6.
    return std::trunc(distance / frames * step);
}

}  // namespace

int StepPosition(int start, int target, int frames, int step) {
    // Subtracted in 64 bits, since two ints can lie further apart than int holds.
    const double distance = static_cast<double>(static_cast<std::int64_t>(target) - start);
    return ToInt(Share(distance, frames, step) + start);
}

int FadeInAlpha(int start, int frames, int step) {
    return ToInt(start + Share(255.0 - start, frames, step));
}

int FadeOutAlpha(int start, int frames, int step) {
    return ToInt(start - Share(static_cast<double>(start), frames, step));
}

int CenteredStart(int extent, int size) { return extent / 2 - size / 2; }

}  // namespace sorivane::events
