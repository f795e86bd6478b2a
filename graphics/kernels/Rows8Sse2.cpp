// The SSE2 twin of the keyed 8-bit row copy: 16 bytes per step, as the MMX twin. The whole
// file is compiled for SSE2, which the caller has checked for.
#pragma GCC target("sse2")

#include "graphics/kernels/Rows8.h"
#include "graphics/kernels/Sse2Pixel.h"

namespace rows8::sse2 {

// The stack is realigned because Win32 threads start with 4-byte alignment.
__attribute__((force_align_arg_pointer)) void copyRowsKeyed(uint8_t* dst, int dstStride, const uint8_t* src,
    int srcStride, int width, int height, uint8_t key)
{
    const __m128i keys = _mm_set1_epi8(static_cast<char>(key));
    const int blocks = width >> 4;
    for (int y = 0; y < height; ++y, dst -= dstStride, src -= srcStride) {
        for (int b = 0; b < blocks; ++b) {
            const __m128i source = sse2pixel::load128(src + 16 * b);
            const __m128i isKey = _mm_cmpeq_epi8(source, keys);
            const __m128i kept = _mm_and_si128(isKey, sse2pixel::load128(dst + 16 * b));
            sse2pixel::store128(dst + 16 * b, _mm_or_si128(kept, _mm_andnot_si128(isKey, source)));
        }
        for (int x = 16 * blocks; x < width; ++x) {
            if (src[x] != key)
                dst[x] = src[x];
        }
    }
}

} // namespace rows8::sse2
