#include "engine/anim/Easing.h"

#include <cmath>
#include <cstdlib>

namespace {

// floor(m * t * t / (duration * duration)) for t < duration, exact in 64 bits: the squares
// alone would need 64 bits each and their product with m 96.
int64_t quadraticPart(uint64_t m, uint64_t t, uint64_t duration)
{
    const uint64_t mt = m * t;   // below 2^63
    // floor(mt * t / duration) = q * t + floor(r * t / duration), mt = q * duration + r.
    const uint64_t q = mt / duration, r = mt % duration;
    const uint64_t mtt = q * t + r * t / duration;
    return static_cast<int64_t>(mtt / duration);
}

} // namespace

int easeDelta(int mode, int delta, uint32_t t, uint32_t duration)
{
    if (delta == 0)
        return 0;
    if (t >= duration)
        return delta;
    const int64_t magnitude = std::llabs(static_cast<int64_t>(delta));
    int64_t eased;
    switch (mode) {
    case easeQuadratic:
        eased = quadraticPart(static_cast<uint64_t>(magnitude), t, duration);
        break;
    case easeSquareRoot:
        eased = static_cast<int64_t>(std::sqrt(static_cast<double>(magnitude) * magnitude * t / duration));
        break;
    case easeLogarithmic:
        // ln 0 is minus infinity, the start; with t < duration, t = 0 is the only time below
        // a duration of 1, so ln 1 is never a divisor.
        eased = t == 0 ? 0 : static_cast<int64_t>(std::log(static_cast<double>(t)) * magnitude / std::log(static_cast<double>(duration)));
        break;
    default:
        eased = magnitude * t / duration;
        break;
    }
    if (eased < 0)
        eased = 0;
    if (eased > magnitude)
        eased = magnitude;
    return static_cast<int>(delta < 0 ? -eased : eased);
}

int easeValue(int mode, int from, int to, uint32_t t0, uint32_t t1, uint32_t t)
{
    return from + easeDelta(mode, to - from, t - t0, t1 - t0);
}
