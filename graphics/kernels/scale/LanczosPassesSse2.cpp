// SSE2 path of the Lanczos passes, the MMX path's arithmetic in registers twice as wide: one
// multiply-add weighs a pair of taps in all four bytes of a pixel, and each step makes four
// pixels (four outputs of a row, or four columns of an output row). Weights and source pixels
// are first brought into multiply-add operands, once per call and once per row or column
// strip, so that the inner loops only multiply and add. The whole file is compiled for SSE2,
// which the caller has checked for; the entries realign the stack.
#pragma GCC target("sse2")

#include "graphics/kernels/scale/LanczosPasses.h"

#include <emmintrin.h>

#include <cstring>

namespace scale {

namespace {

inline __m128i load128(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
inline __m128i loadAligned(const void* p) { return _mm_load_si128(static_cast<const __m128i*>(p)); }
inline void storeAligned(void* p, __m128i v) { _mm_store_si128(static_cast<__m128i*>(p), v); }
inline __m128i load64(const void* p) { return _mm_loadl_epi64(static_cast<const __m128i*>(p)); }
inline __m128i load32(const void* p)
{
    int v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

// Up to four pixels from p, the missing ones 0.
inline __m128i loadPixels(const uint8_t* p, int count)
{
    if (count >= 4)
        return load128(p);
    if (count == 3)
        return _mm_unpacklo_epi64(load64(p), load32(p + 8));
    return count == 2 ? load64(p) : load32(p);
}

// The first `count` pixels of four.
inline void storePixels(uint8_t* p, __m128i four, int count)
{
    if (count >= 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), four);
        return;
    }
    if (count >= 2) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), four);
        p += 8;
        four = _mm_srli_si128(four, 8);
    }
    if (count % 2 == 1) {
        const int low = _mm_cvtsi128_si32(four);
        std::memcpy(p, &low, 4);
    }
}

// From the bytes p.b q.b p.g q.g p.r q.r p.a q.a in the low half: the words of one
// multiply-add operand, which a pair's weights (w0 w1 w0 w1 ...) turn into the pixel's four
// byte sums.
inline __m128i widen(__m128i interleaved) { return _mm_unpacklo_epi8(interleaved, _mm_setzero_si128()); }
inline __m128i widenHigh(__m128i interleaved) { return _mm_unpackhi_epi8(interleaved, _mm_setzero_si128()); }

// >> 14 of two pixels' sums, saturated to words; packing two of these to bytes clamps them.
inline __m128i finishTwo(__m128i s0, __m128i s1)
{
    return _mm_packs_epi32(_mm_srai_epi32(s0, 14), _mm_srai_epi32(s1, 14));
}

inline __m128i rounding() { return _mm_set1_epi32(8192); }

// Operand k of a row: pixels k and k + 1 (the last one with nothing), then `padding` zeros.
void widenRow(__m128i* out, const uint8_t* row, int width, int padding)
{
    int k = 0;
    // Four operands from pixels k .. k + 4.
    for (; k + 5 <= width; k += 4) {
        const __m128i pixels = load128(row + 4 * k), next = load128(row + 4 * k + 4);
        const __m128i low = _mm_unpacklo_epi8(pixels, next), high = _mm_unpackhi_epi8(pixels, next);
        storeAligned(out + k, widen(low));
        storeAligned(out + k + 1, widenHigh(low));
        storeAligned(out + k + 2, widen(high));
        storeAligned(out + k + 3, widenHigh(high));
    }
    for (; k + 1 < width; ++k) {
        const __m128i both = load64(row + 4 * k);
        storeAligned(out + k, widen(_mm_unpacklo_epi8(both, _mm_srli_si128(both, 4))));
    }
    storeAligned(out + width - 1, widen(_mm_unpacklo_epi8(load32(row + 4 * (width - 1)), _mm_setzero_si128())));
    for (int i = 0; i < padding; ++i)
        storeAligned(out + width + i, _mm_setzero_si128());
}

// Pairs is the weights' pair count when fixed at compile time (the enlarging tables), else 0.
template<int Pairs> inline __m128i weighOutput(const __m128i* operands, const __m128i* weights, int pairs)
{
    const int n = Pairs > 0 ? Pairs : pairs;
    __m128i sum = rounding();
#pragma GCC unroll 4
    for (int p = 0; p < n; ++p)
        sum = _mm_add_epi32(sum, _mm_madd_epi16(loadAligned(operands + 2 * p), loadAligned(weights + p)));
    return sum;
}

template<int Pairs>
void rowsOf(const PixelBlock& source, const PixelBlock& target, const FCResampleTable& table, const PackedWeights& packed)
{
    const int pairs = Pairs > 0 ? Pairs : packed.pairs;
    __m128i* operands = reinterpret_cast<__m128i*>(packed.operands);
    const __m128i* weights = reinterpret_cast<const __m128i*>(packed.weights);
    const int* firsts = packed.firsts;
    const int outputs = table.outputCount;
    for (int r = 0; r < table.passHeight; ++r) {
        widenRow(operands, source.memoryRow(r), source.width, 2 * pairs);
        uint8_t* to = target.memoryRow(r);
        int x = 0;
        // Two pixels' sums at a time, so that few registers are live on the 32-bit target.
        for (; x + 4 <= outputs; x += 4) {
            const __m128i* w = weights + size_t(x) * pairs;
            const __m128i first = finishTwo(weighOutput<Pairs>(operands + firsts[x], w, pairs),
                weighOutput<Pairs>(operands + firsts[x + 1], w + pairs, pairs));
            const __m128i second = finishTwo(weighOutput<Pairs>(operands + firsts[x + 2], w + 2 * pairs, pairs),
                weighOutput<Pairs>(operands + firsts[x + 3], w + 3 * pairs, pairs));
            storePixels(to + 4 * x, _mm_packus_epi16(first, second), 4);
        }
        for (; x < outputs; ++x) {
            const __m128i one = finishTwo(weighOutput<Pairs>(operands + firsts[x], weights + size_t(x) * pairs, pairs),
                _mm_setzero_si128());
            storePixels(to + 4 * x, _mm_packus_epi16(one, one), 1);
        }
    }
}

// Per source row k, four operands: columns x .. x + 3 over rows k and k + 1.
struct ColumnStrip {
    __m128i column[4];
};

// One output row of a column strip: each column's sums in turn, two columns packed at a
// time, so that few registers are live on the 32-bit target.
template<int Pairs>
void stripOutputs(const ColumnStrip* strip, uint8_t* to, std::ptrdiff_t pitch, const PackedWeights& packed, int outputs,
    int columns)
{
    const int pairs = Pairs > 0 ? Pairs : packed.pairs;
    const __m128i* weights = reinterpret_cast<const __m128i*>(packed.weights);
    const int* firsts = packed.firsts;
    for (int y = 0; y < outputs; ++y, to += pitch, weights += pairs) {
        const ColumnStrip* rows = strip + firsts[y];
        auto column = [&](int c) {
            __m128i sum = rounding();
#pragma GCC unroll 4
            for (int p = 0; p < pairs; ++p)
                sum = _mm_add_epi32(sum, _mm_madd_epi16(loadAligned(&rows[2 * p].column[c]), loadAligned(weights + p)));
            return sum;
        };
        const __m128i first = finishTwo(column(0), column(1));
        const __m128i second = finishTwo(column(2), column(3));
        storePixels(to, _mm_packus_epi16(first, second), columns);
    }
}

template<int Pairs>
void columnsOf(const PixelBlock& source, const PixelBlock& target, const RecordRun& run, const PackedWeights& packed,
    ColumnStrip* strip)
{
    for (int k = source.height; k < source.height + 2 * packed.pairs; ++k) {
        for (__m128i& operand : strip[k].column)
            storeAligned(&operand, _mm_setzero_si128());
    }
    for (int x = 0; x < run.passWidth; x += 4) {
        const int columns = run.passWidth - x < 4 ? run.passWidth - x : 4;
        const uint8_t* from = source.bits + 4 * x;
        auto pixels = [&](int k) { return loadPixels(from + std::ptrdiff_t(k) * source.pitch, columns); };
        __m128i lower = pixels(0);
        for (int k = 0; k < source.height; ++k) {
            const __m128i upper = k + 1 < source.height ? pixels(k + 1) : _mm_setzero_si128();
            const __m128i low = _mm_unpacklo_epi8(lower, upper), high = _mm_unpackhi_epi8(lower, upper);
            storeAligned(&strip[k].column[0], widen(low));
            storeAligned(&strip[k].column[1], widenHigh(low));
            storeAligned(&strip[k].column[2], widen(high));
            storeAligned(&strip[k].column[3], widenHigh(high));
            lower = upper;
        }
        stripOutputs<Pairs>(strip, target.bits + 4 * x, target.pitch, packed, run.outputs, columns);
    }
}

// One row of operands: a row's pixels and the zeros after them.
size_t rowOperandBytes(int sourceWidth, int taps)
{
    return sizeof(__m128i) * size_t(sourceWidth + 2 * ((taps + 1) / 2));
}

__attribute__((force_align_arg_pointer)) void rowsPass(const PixelBlock& source, const PixelBlock& target,
    const FCResampleTable& table, const PackedWeights& packed)
{
    if (packed.pairs == 3)
        rowsOf<3>(source, target, table, packed);
    else
        rowsOf<0>(source, target, table, packed);
}

__attribute__((force_align_arg_pointer)) void columnsPass(const PixelBlock& source, const PixelBlock& target,
    const RecordRun& run, uint32_t* columnBuffer)
{
    PackedWeights packed(run.records, run.outputs, run.taps, run.baseRow, 0, 8);
    if (!packed.ready()) {
        plain::resampleColumns(source, target, run);
        return;
    }
    // The column buffer is only 8-byte aligned; the strip starts at its first 16-byte boundary.
    const uintptr_t aligned = (reinterpret_cast<uintptr_t>(columnBuffer) + 15) & ~uintptr_t(15);
    ColumnStrip* strip = reinterpret_cast<ColumnStrip*>(aligned);
    if (packed.pairs == 3)
        columnsOf<3>(source, target, run, packed, strip);
    else
        columnsOf<0>(source, target, run, packed, strip);
}

} // namespace

const LanczosVectorPasses kLanczosSse2 = {8, rowOperandBytes, rowsPass, columnsPass};

} // namespace scale
