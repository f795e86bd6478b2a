#pragma once
// Colour tables part way between two tables: the stored fade and the shown fades (linear or
// with a circular ease-out). Entries are 4 bytes: blue, green, red, reserved. Pure code.

#include <cstdint>

namespace palette {

// out = from + (to - from) * step / steps for `count` entries, each channel truncated toward
// zero, reserved bytes 0. The caller keeps 0 <= step < steps.
void fadeLinear(const uint8_t* from, const uint8_t* to, int step, int steps, int count, uint8_t* out);

// The circular ease-out f = sqrt(step * (2 * steps - step)) / steps over 256 entries: each
// channel the integer part of from + (to - from) * f; the reserved byte is from's.
void fadeEased(const uint8_t* from, const uint8_t* to, int step, int steps, uint8_t* out);

// count entries from one colour towards another (blue, green, red): entry i = from + i * (to -
// from) / count in each channel, truncated toward zero, reserved 0, so the last entry stops one
// step short of to. Nothing for a count of 0 or less.
void gradient(const uint8_t from[3], const uint8_t to[3], int count, uint8_t* out);

} // namespace palette
