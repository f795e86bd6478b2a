#include "engine/anim/Easing.h"

#include <cmath>
#include <cstdlib>

int easeDelta(int mode, int delta, uint32_t t, uint32_t duration)
{
    if (delta == 0)
        return 0;
    if (t >= duration)
        return delta;
    const int64_t magnitude = std::llabs(static_cast<int64_t>(delta));
    int64_t eased;
    switch (mode) {
    case easeQuadratic: {
        // The squares are 32-bit: beyond a duration of 65535 they wrap, as they always did;
        // a wrapped square of 0 leaves nothing to divide by and counts as the end.
        const uint32_t tSquared = t * t, durationSquared = duration * duration;
        eased = durationSquared != 0 ? static_cast<int64_t>(tSquared) * magnitude / durationSquared : magnitude;
        break;
    }
    case easeSquareRoot:
        eased = static_cast<int64_t>(std::sqrt(static_cast<double>(magnitude) * magnitude * t / duration));
        break;
    case easeLogarithmic:
        // ln(0) is minus infinity: the start. A duration of 1 has only t = 0 below it.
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
