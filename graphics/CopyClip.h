#pragma once
// The one clipping rule of every surface copy (8 to 8, 8 to 32 and 32 to 32 bits).
// Pure code: no window calls.

namespace pixel {

// Adjusts the target origin (dx, dy), the source origin (sx, sy) and the size in place so
// that the copy stays inside both pictures; false when nothing is left to copy.
// A negative origin moves both origins of that axis by the same amount, so the pair keeps
// its offset and the more negative one becomes 0.
bool clipCopy(int& dx, int& dy, int& sx, int& sy, int& width, int& height,
    int targetWidth, int targetHeight, int sourceWidth, int sourceHeight);

} // namespace pixel
