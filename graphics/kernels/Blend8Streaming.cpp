// The opaque 8-to-32-bit copy with non-temporal stores, so that a composed frame does not
// evict the cache. The whole file is compiled for SSE2, which the caller has checked for; a
// target attribute on one C++ function would make it a separate version instead.
#pragma GCC target("sse2")

#include "graphics/kernels/Blend8Mmx.h"

#include <emmintrin.h>

namespace blend8::mmx {

// The stack is realigned because Win32 threads start with 4-byte alignment. The store fence
// at the end makes the frame complete before another thread reads it.
__attribute__((force_align_arg_pointer))
void copyColorStreaming(const Source& source, const pixel::Rows& rows)
{
    uint8_t* dst = rows.dst;
    const uint8_t* src = rows.src;
    for (int y = 0; y < rows.height; ++y, dst -= rows.dstStride, src -= rows.srcStride) {
        for (int x = 0; x < rows.width; x += 32)
            _mm_prefetch(reinterpret_cast<const char*>(src + x), _MM_HINT_NTA);
        int* out = reinterpret_cast<int*>(dst);
        for (int x = 0; x < rows.width; ++x)
            _mm_stream_si32(out + x, static_cast<int>(source.color(src[x])));
    }
    _mm_sfence();
}

} // namespace blend8::mmx
