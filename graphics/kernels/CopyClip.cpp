#include "graphics/kernels/CopyClip.h"

#include <algorithm>
#include <cstdint>

namespace pixel {

namespace {

// One axis: a pair of origins sharing one length. The values left behind on false do not
// matter to any caller.
// Computed in 64 bits so that extreme values from scenario code cannot overflow.
bool clipAxis(int& targetOrigin, int& sourceOrigin, int& length, int targetExtent, int sourceExtent)
{
    int64_t target = targetOrigin, source = sourceOrigin, count = length;
    const int64_t lowest = std::min(target, source);
    if (lowest < 0) {
        target -= lowest;
        source -= lowest;
        count += lowest;
    }
    if (count <= 0 || target >= targetExtent || source >= sourceExtent)
        return false;
    count = std::min<int64_t>(target + count, targetExtent) - target;
    count = std::min<int64_t>(count + source, sourceExtent) - source;
    targetOrigin = static_cast<int>(target);
    sourceOrigin = static_cast<int>(source);
    length = static_cast<int>(count);
    return true;
}

} // namespace

bool clipCopy(int& dx, int& dy, int& sx, int& sy, int& width, int& height,
    int targetWidth, int targetHeight, int sourceWidth, int sourceHeight)
{
    return clipAxis(dx, sx, width, targetWidth, sourceWidth)
        && clipAxis(dy, sy, height, targetHeight, sourceHeight);
}

} // namespace pixel
