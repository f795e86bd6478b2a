// MMX row steps of the bilinear scaler: four 16-bit lanes per pixel, where
// p x (255 - f) + q x f stays below 65536. Each step ends with _mm_empty.
#pragma GCC target("mmx")

#include "graphics/kernels/scale/Bilinear.h"
#include "graphics/kernels/MmxPixel.h"

namespace scale {

namespace {

inline __m64 lerpLanes(__m64 p, __m64 q, __m64 weightP, __m64 weightQ)
{
    return _mm_srli_pi16(_mm_add_pi16(_mm_mullo_pi16(p, weightP), _mm_mullo_pi16(q, weightQ)), 8);
}

void interpolateRow(uint32_t* out, const uint8_t* source, const int* columns, int width)
{
    const __m64 zero = _mm_setzero_si64();
    for (int i = 0; i < width; ++i) {
        const uint8_t* p = source + 4 * (columns[i] >> 8);
        const uint32_t fraction = uint32_t(columns[i]) & 255;
        // A fraction of 0 copies the pixel; it needs no lanes.
        if (fraction == 0) {
            out[i] = pixel::load32(p);
            continue;
        }
        const __m64 both = mmxpixel::load64(p);
        out[i] = mmxpixel::pack(lerpLanes(_mm_unpacklo_pi8(both, zero), _mm_unpackhi_pi8(both, zero),
            mmxpixel::weight(255 - fraction), mmxpixel::weight(fraction)));
    }
    _mm_empty();
}

// Two pixels a step, the odd last one alone.
void blendRows(uint8_t* out, const uint32_t* upper, const uint32_t* lower, int width, uint32_t fraction)
{
    const __m64 zero = _mm_setzero_si64();
    const __m64 weightUpper = mmxpixel::weight(255 - fraction), weightLower = mmxpixel::weight(fraction);
    int i = 0;
    for (; i + 2 <= width; i += 2) {
        const __m64 u = mmxpixel::load64(reinterpret_cast<const uint8_t*>(upper + i));
        const __m64 l = mmxpixel::load64(reinterpret_cast<const uint8_t*>(lower + i));
        const __m64 first = lerpLanes(_mm_unpacklo_pi8(u, zero), _mm_unpacklo_pi8(l, zero), weightUpper, weightLower);
        const __m64 second = lerpLanes(_mm_unpackhi_pi8(u, zero), _mm_unpackhi_pi8(l, zero), weightUpper, weightLower);
        mmxpixel::store64(out + 4 * i, _mm_packs_pu16(first, second));
    }
    if (i < width) {
        const __m64 last =
            lerpLanes(mmxpixel::unpack(upper[i]), mmxpixel::unpack(lower[i]), weightUpper, weightLower);
        pixel::store32(out + 4 * i, mmxpixel::pack(last));
    }
    _mm_empty();
}

} // namespace

const BilinearSteps kBilinearMmx = {interpolateRow, blendRows};

} // namespace scale
