// MMX path of the Lanczos passes: pairs of taps are weighed with one multiply-add on 16-bit
// lanes into 32-bit sums, and each step makes two pixels (two rows, or two columns) that
// share the weights. Weights and source pixels are first brought into multiply-add operands,
// once per call and once per row or column pair, so that the inner loops only multiply and
// add. It ends with _mm_empty.
#pragma GCC target("mmx")

#include "graphics/kernels/scale/LanczosPasses.h"

#include <mmintrin.h>

#include <cstring>

namespace scale {

namespace {

// Unaligned loads and stores; a fixed-size memcpy is one movq (or movd).
inline __m64 load64(const void* p)
{
    __m64 v;
    std::memcpy(&v, p, 8);
    return v;
}
inline void store64(void* p, __m64 v) { std::memcpy(p, &v, 8); }
inline __m64 load32(const void* p)
{
    int v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si64(v);
}
inline void store32(void* p, __m64 v)
{
    const int low = _mm_cvtsi64_si32(v);
    std::memcpy(p, &low, 4);
}

// Two source pixels p and q (neighbours along the pass) as the words p.b q.b p.g q.g and
// p.r q.r p.a q.a: weighed by (wp, wq, wp, wq), each multiply-add gives two byte sums.
struct Operand {
    __m64 blueGreen;
    __m64 redFourth;
};

// From the bytes p.b q.b p.g q.g p.r q.r p.a q.a.
inline Operand widen(__m64 interleaved)
{
    const __m64 zero = _mm_setzero_si64();
    return {_mm_unpacklo_pi8(interleaved, zero), _mm_unpackhi_pi8(interleaved, zero)};
}

inline Operand zeroOperand() { return {_mm_setzero_si64(), _mm_setzero_si64()}; }

// The rounding term of every sum, read from memory: built in registers, it would pass
// through the stack at each use.
alignas(8) const int32_t kRounding[2] = {8192, 8192};

// The four byte sums of one output pixel, starting from the rounding term.
struct Sums {
    __m64 blueGreen;
    __m64 redFourth;

    explicit Sums(__m64 rounding) : blueGreen(rounding), redFourth(rounding) {}

    void add(const Operand& operand, __m64 weights)
    {
        blueGreen = _mm_add_pi32(blueGreen, _mm_madd_pi16(operand.blueGreen, weights));
        redFourth = _mm_add_pi32(redFourth, _mm_madd_pi16(operand.redFourth, weights));
    }

    // >> 14 as the words b, g, r, a, saturated; packing to bytes then clamps to 0..255.
    __m64 finish() const
    {
        return _mm_packs_pi32(_mm_srai_pi32(blueGreen, 14), _mm_srai_pi32(redFourth, 14));
    }
};

// Operand k of a row: pixels k and k + 1 (the last one with nothing), then `padding` zeros.
void widenRow(Operand* out, const uint8_t* row, int width, int padding)
{
    for (int k = 0; k + 1 < width; ++k) {
        const __m64 both = load64(row + 4 * k);
        out[k] = widen(_mm_unpacklo_pi8(both, _mm_srli_si64(both, 32)));
    }
    out[width - 1] = widen(_mm_unpacklo_pi8(load32(row + 4 * (width - 1)), _mm_setzero_si64()));
    for (int k = 0; k < padding; ++k)
        out[width + k] = zeroOperand();
}

// Pairs is the weights' pair count when fixed at compile time (the enlarging tables), else 0.
template <int Pairs>
void rowsOf(const PixelBlock& source, const PixelBlock& target, const FCResampleTable& table,
    const PackedWeights& packed)
{
    const int pairs = Pairs > 0 ? Pairs : packed.pairs;
    const int operandsPerRow = source.width + 2 * pairs;
    Operand* operands0 = reinterpret_cast<Operand*>(packed.operands);
    Operand* operands1 = operands0 + operandsPerRow;
    const __m64 zero = _mm_setzero_si64();
    const __m64 rounding = load64(kRounding);
    for (int r = 0; r < table.passHeight; r += 2) {
        // A last odd row is made twice into the same place.
        const int second = r + 1 < table.passHeight ? r + 1 : r;
        widenRow(operands0, source.memoryRow(r), source.width, 2 * pairs);
        widenRow(operands1, source.memoryRow(second), source.width, 2 * pairs);
        uint8_t* to0 = target.memoryRow(r);
        uint8_t* to1 = target.memoryRow(second);
        const __m64* weights = reinterpret_cast<const __m64*>(packed.weights);
        for (int x = 0; x < table.outputCount; ++x, weights += pairs) {
            const Operand* p0 = operands0 + packed.firsts[x];
            const Operand* p1 = operands1 + packed.firsts[x];
            Sums row0(rounding), row1(rounding);
#pragma GCC unroll 4
            for (int p = 0; p < pairs; ++p) {
                row0.add(p0[2 * p], weights[p]);
                row1.add(p1[2 * p], weights[p]);
            }
            store32(to0 + 4 * x, _mm_packs_pu16(row0.finish(), zero));
            store32(to1 + 4 * x, _mm_packs_pu16(row1.finish(), zero));
        }
    }
}

// Per source row k: the operands of columns x and x + 1 over rows k and k + 1.
struct ColumnPair {
    Operand left;
    Operand right;
};

// The outputs of one column pair (Pair) or of a last single column.
template <int Pairs, bool Pair>
void columnOutputs(const ColumnPair* column, uint8_t* to, std::ptrdiff_t pitch, const PackedWeights& packed,
    int outputCount)
{
    const int pairs = Pairs > 0 ? Pairs : packed.pairs;
    const __m64 rounding = load64(kRounding);
    const __m64* weights = reinterpret_cast<const __m64*>(packed.weights);
    const int* firsts = packed.firsts;
    for (int y = 0; y < outputCount; ++y, to += pitch, weights += pairs) {
        const ColumnPair* rows = column + firsts[y];
        Sums left(rounding), right(rounding);
#pragma GCC unroll 4
        for (int p = 0; p < pairs; ++p) {
            left.add(rows[2 * p].left, weights[p]);
            if (Pair)
                right.add(rows[2 * p].right, weights[p]);
        }
        if (Pair)
            store64(to, _mm_packs_pu16(left.finish(), right.finish()));
        else
            store32(to, _mm_packs_pu16(left.finish(), _mm_setzero_si64()));
    }
}

template <int Pairs>
void columnsOf(const PixelBlock& source, const PixelBlock& target, const RecordRun& run, const PackedWeights& packed,
    ColumnPair* column)
{
    for (int k = source.height; k < source.height + 2 * packed.pairs; ++k)
        column[k] = {zeroOperand(), zeroOperand()};
    for (int x = 0; x < run.passWidth; x += 2) {
        const bool pair = x + 1 < run.passWidth;
        const uint8_t* from = source.bits + 4 * x;
        auto pixels = [&](int k) {
            const uint8_t* p = from + std::ptrdiff_t(k) * source.pitch;
            return pair ? load64(p) : load32(p);
        };
        __m64 lower = pixels(0);
        for (int k = 0; k < source.height; ++k) {
            const __m64 upper = k + 1 < source.height ? pixels(k + 1) : _mm_setzero_si64();
            column[k] = {widen(_mm_unpacklo_pi8(lower, upper)), widen(_mm_unpackhi_pi8(lower, upper))};
            lower = upper;
        }
        if (pair)
            columnOutputs<Pairs, true>(column, target.bits + 4 * x, target.pitch, packed, run.outputs);
        else
            columnOutputs<Pairs, false>(column, target.bits + 4 * x, target.pitch, packed, run.outputs);
    }
}

// Two rows of operands: a row's pixels and the zeros after them.
size_t rowOperandBytes(int sourceWidth, int taps)
{
    return sizeof(Operand) * 2 * size_t(sourceWidth + 2 * ((taps + 1) / 2));
}

void rowsPass(const PixelBlock& source, const PixelBlock& target, const FCResampleTable& table,
    const PackedWeights& packed)
{
    if (packed.pairs == 3)
        rowsOf<3>(source, target, table, packed);
    else
        rowsOf<0>(source, target, table, packed);
    _mm_empty();
}

void columnsPass(const PixelBlock& source, const PixelBlock& target, const RecordRun& run, uint32_t* columnBuffer)
{
    PackedWeights packed(run.records, run.outputs, run.taps, run.baseRow, 0, 4);
    if (!packed.ready()) {
        plain::resampleColumns(source, target, run);
        return;
    }
    ColumnPair* column = reinterpret_cast<ColumnPair*>(columnBuffer);
    if (packed.pairs == 3)
        columnsOf<3>(source, target, run, packed, column);
    else
        columnsOf<0>(source, target, run, packed, column);
    _mm_empty();
}

} // namespace

const LanczosVectorPasses kLanczosMmx = {4, rowOperandBytes, rowsPass, columnsPass};

} // namespace scale
