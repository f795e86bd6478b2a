// The SSE2 twins of the 8-bit to 32-bit family, four pixels per step, and the copies in SSE2
// registers. The whole file is compiled for SSE2, which the callers have checked for; a
// target attribute on one C++ function would make it a separate version instead.
#pragma GCC target("sse2")

#include "graphics/kernels/Blend8VectorKernels.h"
#include "graphics/kernels/Sse2Rows.h"

#include <cstdint>

namespace blend8 {

namespace {

using namespace sse2pixel;

// The weights of weights:: four at a time, the same numbers in 16-bit lanes. Each takes the
// source bytes, alpha and mask rows and the column of the first pixel.
inline __m128i alpha17(const uint8_t* alpha, int x)
{
    // The signed minimum is correct because the widened bytes are 0..255 and so positive. Values
    // above 16 count as full.
    return _mm_min_epi16(bytesAt(alpha + x), lanesOf(16));
}

inline __m128i maskedAlpha256(__m128i m, __m128i a)
{
    // The largest product, 256 * 255 = 65280, still fits an unsigned 16-bit lane, which is why the
    // shift must be the logical one. Mask 127 and alpha 200 give 128 * 200 >> 8 = 100.
    const __m128i partial = _mm_srli_epi16(_mm_mullo_epi16(_mm_add_epi16(m, lanesOf(1)), a), 8);
    return unlessZero(m, select(_mm_cmpeq_epi16(m, lanesOf(255)), a, partial));
}

// x == 0 ? 0 : ((x + 1) * scale) >> shift, the scaled T256 of weights::ScaledWeights.
template<int Shift> inline __m128i scaledT256(__m128i x, __m128i scale)
{
    // The caller must keep (x + 1) * scale below 65536, since mullo keeps just the low 16 bits.
    // With Shift 8, x = 200 and scale = 128 give 25728 >> 8 = 100.
    return unlessZero(x, _mm_srli_epi16(_mm_mullo_epi16(_mm_add_epi16(x, lanesOf(1)), scale), Shift));
}

// Functors rather than lambdas: a lambda without captures would also get a function-pointer
// conversion compiled outside this file's SSE2 target.
struct GlyphLanes {
    __m128i cap, key;
    bool keyed;
    __m128i operator()(const uint8_t* src, const uint8_t*, const uint8_t*, const uint8_t*, int x) const
    {
        const __m128i b = bytesAt(src + x);
        const __m128i full = _mm_cmpgt_epi16(b, lanesOf(127));
        // Indices from 128 up have full weight; below that the low four bits plus one are the
        // weight, so 0x23 gives 4 and 0x2F gives 16.
        const __m128i weight = select(full, lanesOf(16), _mm_add_epi16(_mm_and_si128(b, lanesOf(15)), lanesOf(1)));
        __m128i capped = _mm_min_epi16(weight, cap);
        // A weight of 1 is dropped to 0. The test follows the cap, so a weight that the cap has
        // brought down to 1 goes as well.
        capped = _mm_andnot_si128(_mm_cmpeq_epi16(capped, lanesOf(1)), capped);
        // Lanes equal to the key get weight 0; without the flag the key lanes mean nothing and are
        // not compared.
        return keyed ? _mm_andnot_si128(_mm_cmpeq_epi16(b, key), capped) : capped;
    }
};

struct Alpha17Lanes {
    __m128i operator()(const uint8_t*, const uint8_t* alpha, const uint8_t*, const uint8_t*, int x) const
    {
        return alpha17(alpha, x);
    }
};

struct Alpha256Lanes {
    __m128i operator()(const uint8_t*, const uint8_t* alpha, const uint8_t*, const uint8_t*, int x) const
    {
        const __m128i a = bytesAt(alpha + x);
        // Alpha 1..255 becomes 2..256, so that full alpha is a whole 256 under a shift of 8, while
        // alpha 0 must stay 0 and not become 1.
        return unlessZero(a, _mm_add_epi16(a, lanesOf(1)));
    }
};

struct Alpha17LevelLanes {
    __m128i cap;
    __m128i operator()(const uint8_t*, const uint8_t* alpha, const uint8_t*, const uint8_t*, int x) const
    {
        return _mm_min_epi16(alpha17(alpha, x), cap);
    }
};

struct Alpha256LevelLanes {
    __m128i opacity;
    __m128i operator()(const uint8_t*, const uint8_t* alpha, const uint8_t*, const uint8_t*, int x) const
    {
        // The alpha is scaled, not capped as in the plain loop: alpha 255 at a scale of 128 gives
        // 128, and alpha 100 gives 101 * 128 >> 8 = 50.
        return scaledT256<8>(bytesAt(alpha + x), opacity);
    }
};

struct Alpha17MaskLanes {
    __m128i operator()(const uint8_t*, const uint8_t* alpha, const uint8_t* mask, const uint8_t*, int x) const
    {
        const __m128i m = bytesAt(mask + x), a = alpha17(alpha, x);
        const __m128i partial = _mm_srli_epi16(_mm_mullo_epi16(_mm_add_epi16(m, lanesOf(1)), a), 4);
        // The result is on the 0..256 scale. A full mask takes alpha times 16 directly, 128 for
        // alpha 8, where the partial rule with its added 1 would give 129. Mask 127 with alpha 16
        // gives 128 + 1 = 129.
        const __m128i weight = select(_mm_cmpeq_epi16(m, lanesOf(255)), _mm_slli_epi16(a, 4),
            unlessZero(partial, _mm_add_epi16(partial, lanesOf(1))));
        // Mask 0 needs its own test: with alpha 16 the partial value is 1 * 16 >> 4 = 1, which
        // would otherwise end as weight 2.
        return unlessZero(m, weight);
    }
};

struct Alpha256MaskLanes {
    __m128i operator()(const uint8_t*, const uint8_t* alpha, const uint8_t* mask, const uint8_t*, int x) const
    {
        const __m128i w = maskedAlpha256(bytesAt(mask + x), bytesAt(alpha + x));
        // The 1 is added after mask and alpha are combined, so mask 255 with alpha 255 reaches 256
        // and a product that rounds to 0 stays 0.
        return unlessZero(w, _mm_add_epi16(w, lanesOf(1)));
    }
};

struct Alpha17MaskLevelLanes {
    __m128i level;
    __m128i operator()(const uint8_t*, const uint8_t* alpha, const uint8_t* mask, const uint8_t*, int x) const
    {
        const __m128i m = bytesAt(mask + x), a = alpha17(alpha, x);
        // One less than alpha times 16, because scaledT256 adds the 1 back: alpha 16 gives 255,
        // and at level 8 that becomes 256 * 8 >> 4 = 128. Alpha 0 is kept from going to -1.
        const __m128i full = unlessZero(a, _mm_sub_epi16(_mm_slli_epi16(a, 4), lanesOf(1)));
        const __m128i partial = _mm_srli_epi16(_mm_mullo_epi16(_mm_add_epi16(m, lanesOf(1)), a), 4);
        const __m128i weight = select(_mm_cmpeq_epi16(m, lanesOf(255)), full, partial);
        // The mask is tested again because mask 0 with alpha 16 leaves a partial value of 1, which
        // level 8 would turn into 2 * 8 >> 4 = 1.
        return unlessZero(m, scaledT256<4>(weight, level));
    }
};

struct Alpha256MaskLevelLanes {
    __m128i opacity;
    __m128i operator()(const uint8_t*, const uint8_t* alpha, const uint8_t* mask, const uint8_t*, int x) const
    {
        // The weight is rounded down twice, first for the mask and then for the opacity: mask 127
        // and alpha 200 give 100, and a scale of 128 brings that to 101 * 128 >> 8 = 50.
        return scaledT256<8>(maskedAlpha256(bytesAt(mask + x), bytesAt(alpha + x)), opacity);
    }
};

// The plain rules that run here too.
struct MaskBlendLanes {
    __m128i level, key;
    bool full, keyed;
    __m128i operator()(const uint8_t* src, const uint8_t*, const uint8_t* mask, const uint8_t*, int x) const
    {
        const __m128i m = bytesAt(mask + x);
        __m128i w;
        // At level 16 the scaling below would return the mask unchanged, so this branch gives the
        // same weights without the multiplication.
        if (full) {
            w = unlessZero(m, _mm_add_epi16(m, lanesOf(1)));
        } else {
            const __m128i scaled = _mm_srli_epi16(_mm_mullo_epi16(m, level), 4);
            // Mask 255 at level 8 gives 2040 >> 4 = 127 and so weight 128; mask 1 rounds to 0 and
            // stays there. Weight 256, which copies the entry, needs level 16 and mask 255
            // together.
            w = unlessZero(scaled, _mm_add_epi16(scaled, lanesOf(1)));
        }
        return keyed ? _mm_andnot_si128(_mm_cmpeq_epi16(bytesAt(src + x), key), w) : w;
    }
};

struct Alpha17ProtectLanes {
    __m128i level;
    __m128i operator()(const uint8_t*, const uint8_t* alpha, const uint8_t*, const uint8_t* protect, int x) const
    {
        const __m128i a = alpha17(alpha, x);
        // Where the protect byte is 0 the level scales the alpha, 16 at level 8 becoming 8; any
        // other protect byte lets the alpha through whole.
        return select(isZero(bytesAt(protect + x)), _mm_srli_epi16(_mm_mullo_epi16(a, level), 4), a);
    }
};

struct Alpha256ProtectLanes {
    __m128i opacity;
    __m128i operator()(const uint8_t*, const uint8_t* alpha, const uint8_t*, const uint8_t* protect, int x) const
    {
        const __m128i a = bytesAt(alpha + x);
        // Opacity stays below 255 here, so the product fits the lane. Alpha 200 at opacity 128
        // becomes 100 where the protect byte is 0 and stays 200 elsewhere.
        return select(isZero(bytesAt(protect + x)), _mm_srli_epi16(_mm_mullo_epi16(a, opacity), 8), a);
    }
};

struct Alpha17MaskProtectLanes {
    __m128i level;
    __m128i operator()(const uint8_t*, const uint8_t* alpha, const uint8_t* mask, const uint8_t* protect, int x) const
    {
        const __m128i masked = _mm_mullo_epi16(_mm_add_epi16(bytesAt(mask + x), lanesOf(1)), alpha17(alpha, x));
        // The masked product reaches 4096, and times level 15 it is 61440, which just fits 16
        // bits. Level 16 would wrap to 0, so the dispatcher must forward it before this runs.
        return select(isZero(bytesAt(protect + x)), _mm_srli_epi16(_mm_mullo_epi16(masked, level), 12),
            _mm_srli_epi16(masked, 8));
    }
};

struct Alpha256MaskProtectLanes {
    __m128i opacity;
    __m128i operator()(const uint8_t*, const uint8_t* alpha, const uint8_t* mask, const uint8_t* protect, int x) const
    {
        const __m128i masked = _mm_mullo_epi16(_mm_add_epi16(bytesAt(mask + x), lanesOf(1)), bytesAt(alpha + x));
        // The high half of the 32-bit product is the shift by 16 that the lanes have no room for.
        // It must be the unsigned multiply, as masked can reach 65280. Mask 127, alpha 200 and
        // opacity 128 give 50.
        return select(isZero(bytesAt(protect + x)), _mm_mulhi_epu16(masked, opacity), _mm_srli_epi16(masked, 8));
    }
};

struct AddMaskLanes {
    __m128i operator()(const uint8_t* mask, int x) const
    {
        const __m128i m = bytesAt(mask + x);
        return unlessZero(m, _mm_add_epi16(m, lanesOf(1)));
    }
};

struct AddMaskLevelLanes {
    __m128i level;
    __m128i operator()(const uint8_t* mask, int x) const
    {
        const __m128i m = bytesAt(mask + x);
        const __m128i partial = _mm_srli_epi16(_mm_mullo_epi16(_mm_add_epi16(m, lanesOf(1)), level), 4);
        // Mask 255 at level 8 gives 128, and mask 127 gives 128 * 8 >> 4 = 64, both for the shift
        // of 8 that the additive loop applies.
        return unlessZero(m, select(_mm_cmpeq_epi16(m, lanesOf(255)), _mm_slli_epi16(level, 4), partial));
    }
};

// The lanesFor overloads map each one-pixel weight to its four-pixel twin at compile time, so a
// new weight used with Sse2Engine needs an overload. The key is cut to a byte just to fill its
// lanes; keyed is false for a key out of range, so -1, cut to 255, does not hide index 255.
inline GlyphLanes lanesFor(const weights::Glyph& w)
{
    return {lanesOf(w.cap), lanesOf(uint32_t(w.key) & 0xFF), w.key >= 0 && w.key <= 255};
}
inline Alpha17Lanes lanesFor(const weights::Alpha17&)
{
    return {};
}
inline Alpha256Lanes lanesFor(const weights::Alpha256&)
{
    return {};
}
inline Alpha17LevelLanes lanesFor(const weights::Alpha17Level& w)
{
    return {lanesOf(w.cap)};
}
inline Alpha256LevelLanes lanesFor(const weights::Alpha256Level& w)
{
    // The scale is read through the pointer once, while the lanes are built, and not again inside
    // the pixel loop.
    return {lanesOf(w.scaled->scale)};
}
inline Alpha17MaskLanes lanesFor(const weights::Alpha17Mask&)
{
    return {};
}
inline Alpha256MaskLanes lanesFor(const weights::Alpha256Mask&)
{
    return {};
}
inline Alpha17MaskLevelLanes lanesFor(const weights::Alpha17MaskLevel& w)
{
    return {lanesOf(w.scaled->scale)};
}
inline Alpha256MaskLevelLanes lanesFor(const weights::Alpha256MaskLevel& w)
{
    return {lanesOf(w.scaled->scale)};
}

struct Sse2Engine {
    template<unsigned Planes, int Shift, bool ClearFourth, class Weight>
    static void blendEach(Palette colors, const pixel::Rows& rows, Weight weight)
    {
        using R = sse2rows::Rule<Shift, ClearFourth ? sse2rows::Fourth::clearedWritten : sse2rows::Fourth::blended>;
        // The loop gets the rule in both forms, the weight for one pixel and the lanes for four.
        // They must agree, or the result would depend on which of them handles a pixel.
        sse2rows::blendEach<Planes, R>(colors, rows, weight, lanesFor(weight));
    }
    static void blendLevelEach(Palette colors, const pixel::Rows& rows, uint32_t level, int key)
    {
        sse2rows::blendLevelEach(colors, rows, level, key);
    }
    template<bool Scaled> static void addEach(Palette colors, const pixel::Rows& rows, uint32_t level)
    {
        sse2rows::addEach<Scaled>(colors, rows, level);
    }
    static void indexAlphaEach(Palette colors, const pixel::Rows& rows, uint32_t level)
    {
        sse2rows::indexAlphaEach(colors, rows, level);
    }
};

} // namespace

const VectorKernels kSse2Kernels = VectorKernelsOf<Sse2Engine>::table();

namespace sse2 {

namespace {

// One run of pixels with non-temporal stores: 4-byte ones up to the target's first 16-byte
// boundary and after the last whole block, 16-byte ones between.
inline void streamRun(Palette colors, uint8_t* dst, const uint8_t* src, int pixels)
{
    // The 16-byte streaming store faults on an unaligned address, so these pixels must go first. A
    // target 8 bytes past a boundary has two of them; a run shorter than that ends within the
    // head.
    const int head = sse2pixel::pixelsToAlignment(dst, pixels);
    int x = 0;
    for (; x < head; ++x)
        _mm_stream_si32(reinterpret_cast<int*>(dst + 4 * x), int(colors[src[x]]));
    for (; x + 4 <= pixels; x += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + 4 * x),
            sse2pixel::entriesOf(colors.entries, pixel::load32(src + x)));
    for (; x < pixels; ++x)
        _mm_stream_si32(reinterpret_cast<int*>(dst + 4 * x), int(colors[src[x]]));
}

} // namespace

// Rows that follow each other in both pictures (no padding after the source rows) are one
// streaming run, so that only its ends are partial lines. The fence makes the stores complete
// before another thread reads the frame.
__attribute__((force_align_arg_pointer)) void copyColor(const Source& source, const pixel::Rows& rows, bool streaming)
{
    const Palette colors = source.colors();
    const int width = rows.width;
    if (!streaming) {
        pixel::eachRow<0>(rows, [=](uint8_t* dst, const uint8_t* src, const uint8_t*, const uint8_t*, const uint8_t*) {
            int x = 0;
            for (; x + 4 <= width; x += 4)
                sse2pixel::store128(dst + 4 * x, sse2pixel::entriesOf(colors.entries, pixel::load32(src + x)));
            for (; x < width; ++x)
                pixel::store32(dst + 4 * x, colors[src[x]]);
        });
        return;
    }
    const pixel::Rows r = pixel::upward<0>(rows);
    // The strides are negative because rows step by subtraction and these go up in memory. The
    // sizes must match exactly, as padding would be overwritten or read as pixels. The product is
    // taken in 64 bits since width * height is passed on as an int.
    if (r.dstStride == -4 * width && r.srcStride == -width && int64_t(width) * r.height <= INT32_MAX)
        streamRun(colors, r.dst, r.src, width * r.height);
    else
        pixel::eachRow<0>(r, [=](uint8_t* dst, const uint8_t* src, const uint8_t*, const uint8_t*, const uint8_t*) {
            streamRun(colors, dst, src, width);
        });
    _mm_sfence();
}

// Four pixels at a time: the target keeps the pixels whose index is the key.
__attribute__((force_align_arg_pointer)) void copyColorKeyed(const Source& source, const pixel::Rows& rows, int key)
{
    const Palette colors = source.colors();
    const int width = rows.width;
    // A key outside 0..255 matches no index; -1 in every lane matches none either.
    const __m128i keys = _mm_set1_epi32(key >= 0 && key <= 255 ? key : -1);
    pixel::eachRow<0>(rows, [=](uint8_t* dst, const uint8_t* src, const uint8_t*, const uint8_t*, const uint8_t*) {
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            const uint32_t four = pixel::load32(src + x);
            // The indices are widened from 16 to 32 bits so that each comparison yields a mask as
            // wide as one target pixel.
            const __m128i indices = _mm_unpacklo_epi16(bytesAt(src + x), _mm_setzero_si128());
            const __m128i keyed = _mm_cmpeq_epi32(indices, keys);
            uint8_t* d = dst + 4 * x;
            const __m128i entries = sse2pixel::entriesOf(colors.entries, four);
            // The target is read just when one of the four is the key. Its keyed pixels are then
            // written back with their old value.
            store128(d, _mm_movemask_epi8(keyed) == 0 ? entries : select(keyed, load128(d), entries));
        }
        for (; x < width; ++x) {
            if (static_cast<int>(src[x]) != key)
                pixel::store32(dst + 4 * x, colors[src[x]]);
        }
    });
}

// The attribute realigns the stack on entry, as on the other functions of this namespace: 16-byte
// vector locals would fault if a caller kept a smaller alignment.
__attribute__((force_align_arg_pointer)) void maskBlend(const Source& source, const pixel::Rows& rows, int level,
    int key)
{
    using R = sse2rows::Rule<8, sse2rows::Fourth::keptCopied>;
    const weights::MaskBlend weight{static_cast<uint32_t>(level), key};
    // The last two values settle once per call what would otherwise be tested per block: whether
    // the mask needs scaling and whether the key can match at all.
    const MaskBlendLanes lanes{lanesOf(weight.level), lanesOf(uint32_t(key) & 0xFF), level == 16,
        key >= 0 && key <= 255};
    sse2rows::blendEach<pixel::kMaskPlane, R>(source.colors(), rows, weight, lanes);
}

__attribute__((force_align_arg_pointer)) void addColorMaskLevel(const Source& source, const pixel::Rows& rows,
    int level)
{
    // Level 16 gets its own pair of functors, which use the mask plus one without multiplying by
    // the level.
    if (level >= 16)
        sse2rows::addWeightedEach(source.colors(), rows, weights::AddMask{}, AddMaskLanes{});
    else
        sse2rows::addWeightedEach(source.colors(), rows, weights::AddMaskLevel{static_cast<uint32_t>(level)},
            AddMaskLevelLanes{lanesOf(static_cast<uint32_t>(level))});
}

// The protect kernels write every pixel, weight 0 too, with its fourth byte 0.
__attribute__((force_align_arg_pointer)) void blendAlpha17ProtectLevel(const Source& source, const pixel::Rows& rows,
    int level)
{
    using R = sse2rows::Rule<4, sse2rows::Fourth::clearedAll>;
    // Level 0 is valid here and still draws the pixels whose protect byte is not 0. The rule's
    // shift of 4 matches weights of 0..16.
    const uint32_t l = static_cast<uint32_t>(level);
    sse2rows::blendEach<weights::kAlphaProtect, R>(source.colors(), rows, weights::Alpha17Protect{l},
        Alpha17ProtectLanes{lanesOf(l)});
}

__attribute__((force_align_arg_pointer)) void blendAlpha256ProtectLevel(const Source& source, const pixel::Rows& rows,
    int opacity)
{
    using R = sse2rows::Rule<8, sse2rows::Fourth::clearedAll>;
    // The opacity must already be 0..254, as blendAlpha256ProtectLevel of the outer namespace
    // leaves it; a negative one would become a huge unsigned factor.
    const uint32_t op = static_cast<uint32_t>(opacity);
    sse2rows::blendEach<weights::kAlphaProtect, R>(source.colors(), rows, weights::Alpha256Protect{op},
        Alpha256ProtectLanes{lanesOf(op)});
}

__attribute__((force_align_arg_pointer)) void blendAlpha17MaskProtectLevel(const Source& source,
    const pixel::Rows& rows, int level)
{
    using R = sse2rows::Rule<4, sse2rows::Fourth::clearedAll>;
    // The level must be 0..15, the range in which the lanes' 16-bit product does not wrap.
    const uint32_t l = static_cast<uint32_t>(level);
    sse2rows::blendEach<weights::kAlphaMaskProtect, R>(source.colors(), rows, weights::Alpha17MaskProtect{l},
        Alpha17MaskProtectLanes{lanesOf(l)});
}

// P256, which skips weight 0.
__attribute__((force_align_arg_pointer)) void blendAlpha256MaskProtectLevel(const Source& source,
    const pixel::Rows& rows, int opacity)
{
    using R = sse2rows::Rule<8, sse2rows::Fourth::clearedWritten, true>;
    // Opacity 0 is accepted, since a nonzero protect byte still lets the masked alpha through.
    const uint32_t op = static_cast<uint32_t>(opacity);
    sse2rows::blendEach<weights::kAlphaMaskProtect, R>(source.colors(), rows, weights::Alpha256MaskProtect{op},
        Alpha256MaskProtectLanes{lanesOf(op)});
}

} // namespace sse2

} // namespace blend8
