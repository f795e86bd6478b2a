// The MMX twin of the keyed 8-bit row copy. It ends with _mm_empty so that the floating-point
// state is usable again when it returns.
#pragma GCC target("mmx")

#include "graphics/kernels/MmxPixel.h"
#include "graphics/kernels/Rows8.h"

namespace rows8::mmx {

void copyRowsKeyed(uint8_t* dst, int dstStride, const uint8_t* src, int srcStride, int width,
    int height, uint8_t key)
{
    const __m64 keys = _mm_set1_pi8(static_cast<char>(key));
    const int blocks = width >> 4;
    for (int y = 0; y < height; ++y, dst -= dstStride, src -= srcStride) {
        for (int half = 0; half < 2 * blocks; ++half) {
            const __m64 source = mmxpixel::load64(src + 8 * half);
            const __m64 isKey = _mm_cmpeq_pi8(source, keys);
            const __m64 kept = _mm_and_si64(isKey, mmxpixel::load64(dst + 8 * half));
            mmxpixel::store64(dst + 8 * half, _mm_or_si64(kept, _mm_andnot_si64(isKey, source)));
        }
        for (int x = 16 * blocks; x < width; ++x) {
            if (src[x] != key)
                dst[x] = src[x];
        }
    }
    _mm_empty();
}

} // namespace rows8::mmx
