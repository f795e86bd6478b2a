/*
 * Computes in-between colour tables channel by channel, in integers for the linear forms and in
 * floating point for the eased one, with no state kept between calls.
 */
#include "graphics/kernels/PaletteFade.h"

#include <cmath>

namespace palette {

void fadeLinear(const uint8_t* from, const uint8_t* to, int step, int steps, int count, uint8_t* out)
{
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < 3; ++c) {
            const int start = from[4 * i + c];
            // The signed change is truncated before it is added, so a falling channel rounds
            // toward its start: 200 to 100 at step 1 of 3 gives 200 - 33 = 167.
            out[4 * i + c] = static_cast<uint8_t>(start + (to[4 * i + c] - start) * step / steps);
        }
        out[4 * i + 3] = 0;
    }
}

void fadeEased(const uint8_t* from, const uint8_t* to, int step, int steps, uint8_t* out)
{
    const double f = std::sqrt(double(step * (2 * steps - step))) / steps;
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c) {
            const int start = from[4 * i + c];
            // Here the whole sum is truncated, so a falling channel rounds down: 200 to 100 at
            // step 2 of 4 has f = 0.866 and gives 113.
            out[4 * i + c] = static_cast<uint8_t>(static_cast<int>(start + (to[4 * i + c] - start) * f));
        }
        out[4 * i + 3] = from[4 * i + 3];
    }
}

void gradient(const uint8_t from[3], const uint8_t to[3], int count, uint8_t* out)
{
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < 3; ++c)
            out[4 * i + c] = static_cast<uint8_t>(from[c] + i * (to[c] - from[c]) / count);
        out[4 * i + 3] = 0;
    }
}

} // namespace palette
