// The 32-bit row copy with non-temporal 8-byte stores (movntq), for processors with SSE but
// not SSE2. The whole file is compiled for SSE, which the caller has checked for; a target
// attribute on one C++ function would make it a separate version instead.
#pragma GCC target("mmx,sse")

#include "graphics/kernels/Blend32Vector.h"

#include <xmmintrin.h>

#include <cstdint>
#include <cstring>

namespace blend32 {

namespace {

// Blocks of four pixels in two 8-byte stores, the last width mod 4 pixels with ordinary moves.
inline void streamRun(uint8_t* dst, const uint8_t* src, int pixels)
{
    const int blocks = pixels >> 2;
    for (int b = 0; b < blocks; ++b) {
        __m64 low, high;
        std::memcpy(&low, src + 16 * b, 8);
        std::memcpy(&high, src + 16 * b + 8, 8);
        _mm_stream_pi(reinterpret_cast<__m64*>(dst + 16 * b), low);
        _mm_stream_pi(reinterpret_cast<__m64*>(dst + 16 * b + 8), high);
    }
    std::memcpy(dst + 16 * blocks, src + 16 * blocks, size_t(pixels & 3) * 4);
}

} // namespace

// The stack is realigned because Win32 threads start with 4-byte alignment. The MMX state is
// cleared and the stores fenced before another thread reads the frame.
__attribute__((force_align_arg_pointer)) void copyRowsStreamingSse(uint8_t* dst, int dstStride, const uint8_t* src,
    int srcStride, int width, int height)
{
    eachCopyRun(dst, dstStride, src, srcStride, width, height,
        [](uint8_t* runDst, const uint8_t* runSrc, int pixels) { streamRun(runDst, runSrc, pixels); });
    _mm_empty();
    _mm_sfence();
}

} // namespace blend32
