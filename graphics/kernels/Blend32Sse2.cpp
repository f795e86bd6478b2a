// The SSE2 twins of the 32-bit blends, four pixels per step, and the non-temporal copy in
// 16-byte stores. The whole file is compiled for SSE2, which the callers have checked for; a
// target attribute on one C++ function would make it a separate version instead.
#pragma GCC target("sse2")

#include "graphics/kernels/Blend32Vector.h"
#include "graphics/kernels/Sse2Rows.h"

#include <cstdint>

namespace blend32 {

namespace {

using namespace sse2pixel;

// The weights of weights:: four at a time, the same numbers in 16-bit lanes.
// A plane byte b: 0 skips; else (b * (op + 1)) >> 8 + 1 below full opacity, b + 1 at it,
// read back from the call's table: b + 1 where entry 255 is 256.
struct PlaneLanes {
    __m128i opacityPlusOne;
    bool full;
    __m128i weigh(__m128i b) const
    {
        const __m128i scaled = full ? b : _mm_srli_epi16(_mm_mullo_epi16(b, opacityPlusOne), 8);
        return unlessZero(scaled, _mm_add_epi16(scaled, lanesOf(1)));
    }
};

struct AlphaByteLanes : PlaneLanes {
    __m128i operator()(const uint8_t*, const uint8_t* alpha, const uint8_t*, const uint8_t*, int x) const
    {
        return weigh(bytesAt(alpha + x));
    }
};

struct MaskByteLanes : PlaneLanes {
    __m128i operator()(const uint8_t*, const uint8_t*, const uint8_t* mask, const uint8_t*, int x) const
    {
        return weigh(bytesAt(mask + x));
    }
};

// ((m + 1) * op1 * a) >> 16: the high half of ((m + 1) * op1) * a, or ((m + 1) * a) >> 8 when
// op1 is 256 and (m + 1) * op1 would not fit in a lane.
struct AlphaMaskLanes {
    __m128i opacityPlusOne;
    bool full;
    __m128i operator()(const uint8_t*, const uint8_t* alpha, const uint8_t* mask, const uint8_t*, int x) const
    {
        const __m128i m = bytesAt(mask + x), a = bytesAt(alpha + x);
        const __m128i m1 = _mm_add_epi16(m, lanesOf(1));
        const __m128i w =
            full ? _mm_srli_epi16(_mm_mullo_epi16(m1, a), 8) : _mm_mulhi_epu16(_mm_mullo_epi16(m1, opacityPlusOne), a);
        return unlessZero(m, w);
    }
};

inline AlphaByteLanes lanesFor(const weights::AlphaByte& w)
{
    return {{lanesOf(w.weights->opacity + 1), w.weights->opacity >= 255}};
}
inline MaskByteLanes lanesFor(const weights::MaskByte& w)
{
    return {{lanesOf(w.weights->opacity + 1), w.weights->opacity >= 255}};
}
inline AlphaMaskLanes lanesFor(const weights::AlphaMask& w)
{
    return {lanesOf(w.opacityPlusOne), w.opacityPlusOne >= 256};
}

struct Sse2Engine {
    template<unsigned Planes, int Shift, bool ClearFourth, class Weight>
    static void blendEach(pixel::Palette colors, const pixel::Rows& rows, Weight weight)
    {
        using R = sse2rows::Rule<Shift, ClearFourth ? sse2rows::Fourth::clearedWritten : sse2rows::Fourth::blended>;
        sse2rows::blendEach<Planes, R>(colors, rows, weight, lanesFor(weight));
    }

    static void blendLevel(const pixel::Rows& rows, int level)
    {
        if (pixel::targetOverlaps<pixel::kSourcePixel32>(rows)) {
            sse2rows::blendOneByOne<pixel::kSourcePixel32, sse2rows::MmxRule16>(pixel::Palette{nullptr}, rows,
                pixel::ConstantWeight{uint32_t(level)});
            return;
        }
        const int width = rows.width;
        const __m128i w = _mm_set1_epi16(short(level));
        pixel::eachRow<pixel::kSourcePixel32>(rows,
            [=](uint8_t* dst, const uint8_t* src, const uint8_t*, const uint8_t*, const uint8_t*) {
                int x = 0;
                for (; x + 8 <= width; x += 8) {
                    const __m128i s0 = sse2pixel::load128(src + 4 * x), d0 = sse2pixel::load128(dst + 4 * x);
                    const __m128i s1 = sse2pixel::load128(src + 4 * x + 16), d1 = sse2pixel::load128(dst + 4 * x + 16);
                    sse2pixel::store128(dst + 4 * x, sse2pixel::blendFour<4>(s0, d0, w, w));
                    sse2pixel::store128(dst + 4 * x + 16, sse2pixel::blendFour<4>(s1, d1, w, w));
                }
                for (; x + 4 <= width; x += 4) {
                    const __m128i s = sse2pixel::load128(src + 4 * x), d = sse2pixel::load128(dst + 4 * x);
                    sse2pixel::store128(dst + 4 * x, sse2pixel::blendFour<4>(s, d, w, w));
                }
                for (; x < width; ++x) {
                    const __m128i s = _mm_cvtsi32_si128(int(pixel::load32(src + 4 * x)));
                    const __m128i d = _mm_cvtsi32_si128(int(pixel::load32(dst + 4 * x)));
                    pixel::store32(dst + 4 * x, uint32_t(_mm_cvtsi128_si32(sse2pixel::blendFour<4>(s, d, w, w))));
                }
            });
    }
};

} // namespace

const VectorKernels kSse2Kernels = VectorKernelsOf<Sse2Engine>::table();

namespace {

// One run of pixels: 4-byte non-temporal stores up to the first 16-byte boundary of the
// target and after the last whole block, 64-byte blocks (one cache line when aligned) between.
inline void streamRun(uint8_t* dst, const uint8_t* src, int pixels)
{
    const int head = sse2pixel::pixelsToAlignment(dst, pixels);
    int x = 0;
    for (; x < head; ++x)
        _mm_stream_si32(reinterpret_cast<int*>(dst + 4 * x), int(pixel::load32(src + 4 * x)));
    for (; x + 16 <= pixels; x += 16) {
        const __m128i a = sse2pixel::load128(src + 4 * x), b = sse2pixel::load128(src + 4 * x + 16);
        const __m128i c = sse2pixel::load128(src + 4 * x + 32), d = sse2pixel::load128(src + 4 * x + 48);
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + 4 * x), a);
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + 4 * x + 16), b);
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + 4 * x + 32), c);
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + 4 * x + 48), d);
    }
    for (; x + 4 <= pixels; x += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + 4 * x), sse2pixel::load128(src + 4 * x));
    for (; x < pixels; ++x)
        _mm_stream_si32(reinterpret_cast<int*>(dst + 4 * x), int(pixel::load32(src + 4 * x)));
}

} // namespace

// The fence makes the stores complete before another thread reads the frame.
__attribute__((force_align_arg_pointer)) void copyRowsStreamingSse2(uint8_t* dst, int dstStride, const uint8_t* src,
    int srcStride, int width, int height)
{
    eachCopyRun(dst, dstStride, src, srcStride, width, height,
        [](uint8_t* runDst, const uint8_t* runSrc, int pixels) { streamRun(runDst, runSrc, pixels); });
    _mm_sfence();
}

} // namespace blend32
