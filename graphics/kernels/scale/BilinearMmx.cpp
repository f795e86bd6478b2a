// MMX row steps of the bilinear scaler: one pixel in four 16-bit lanes, where
// p x (255 - f) + q x f stays below 65536. It ends with _mm_empty.
#pragma GCC target("mmx")

#include "graphics/kernels/scale/Bilinear.h"
#include "graphics/kernels/MmxPixel.h"

namespace scale::mmx {

namespace {

inline __m64 lerpLanes(__m64 p, __m64 q, uint32_t f)
{
    return _mm_srli_pi16(
        _mm_add_pi16(_mm_mullo_pi16(p, mmxpixel::weight(255 - f)), _mm_mullo_pi16(q, mmxpixel::weight(f))), 8);
}

inline __m64 sampleAcross(const uint8_t* source, int entry)
{
    const uint8_t* p = source + 4 * (entry >> 8);
    const uint32_t fraction = uint32_t(entry) & 255;
    if (fraction == 0)
        return mmxpixel::unpack(pixel::load32(p));
    const __m64 both = mmxpixel::load64(p);
    const __m64 zero = _mm_setzero_si64();
    return lerpLanes(_mm_unpacklo_pi8(both, zero), _mm_unpackhi_pi8(both, zero), fraction);
}

} // namespace

void interpolateRow(uint32_t* out, const uint8_t* source, const int* columns, int width)
{
    for (int i = 0; i < width; ++i) {
        // A fraction of 0 copies the pixel; it needs no lanes.
        if ((columns[i] & 255) == 0)
            out[i] = pixel::load32(source + 4 * (columns[i] >> 8));
        else
            out[i] = mmxpixel::pack(sampleAcross(source, columns[i]));
    }
    _mm_empty();
}

void interpolateBelow(uint8_t* out, const uint32_t* upper, const uint8_t* lower, const int* columns, int width,
    uint32_t fraction)
{
    for (int i = 0; i < width; ++i) {
        const __m64 below = sampleAcross(lower, columns[i]);
        pixel::store32(out + 4 * i, mmxpixel::pack(lerpLanes(mmxpixel::unpack(upper[i]), below, fraction)));
    }
    _mm_empty();
}

} // namespace scale::mmx
