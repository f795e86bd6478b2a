// The 32-bit row copy with non-temporal 8-byte stores (movntq). The whole file is compiled
// for SSE, which the caller has checked for; a target attribute on one C++ function would
// make it a separate version instead.
#pragma GCC target("mmx,sse")

#include "graphics/kernels/Blend32.h"

#include <xmmintrin.h>

#include <cstring>

namespace blend32::mmx {

// The stack is realigned because Win32 threads start with 4-byte alignment. The MMX state is
// cleared and the stores fenced before another thread reads the frame.
__attribute__((force_align_arg_pointer))
void copyRowsStreaming(uint8_t* dst, int dstStride, const uint8_t* src, int srcStride, int width,
    int height)
{
    const int blocks = width >> 2;
    const int rest = width & 3;
    for (int y = 0; y < height; ++y, dst -= dstStride, src -= srcStride) {
        for (int b = 0; b < blocks; ++b) {
            __m64 low, high;
            std::memcpy(&low, src + 16 * b, 8);
            std::memcpy(&high, src + 16 * b + 8, 8);
            _mm_stream_pi(reinterpret_cast<__m64*>(dst + 16 * b), low);
            _mm_stream_pi(reinterpret_cast<__m64*>(dst + 16 * b + 8), high);
        }
        std::memcpy(dst + 16 * blocks, src + 16 * blocks, size_t(rest) * 4);
    }
    _mm_empty();
    _mm_sfence();
}

} // namespace blend32::mmx
