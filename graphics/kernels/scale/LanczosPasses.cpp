/*
 * Scales blocks of 32-bit pixels by weighted sums along rows, along columns or both, on a vector
 * path or in plain loops as the CPU features allow. resampleLanczos builds a weight table for each
 * axis whose size changes; if only one does, its pass goes straight from source to target,
 * otherwise resampleBands alternates the two passes through a heap block. The passes step through
 * variable-length table records: a count, a first source position, then that many weights. A
 * RowsPass borrows its table, which must outlive it.
 */
#include "graphics/kernels/scale/LanczosPasses.h"

#include "graphics/kernels/PixelRows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace scale {

namespace {

inline uint32_t toByte(int32_t sum)
{
    // Weights are in units of 1/16384, and adding half a unit rounds to nearest: a sum of 24576
    // (1.5) gives 32768 >> 14 = 2. The clamp is needed because negative weights can push a sum
    // below 0 or above 255.
    const int32_t value = (sum + 8192) >> 14;
    return value < 0 ? 0u : value > 255 ? 255u : uint32_t(value);
}

// One output pixel from `count` source pixels `stepBytes` apart.
inline uint32_t weighPixels(const uint8_t* source, std::ptrdiff_t stepBytes, const int* weights, int count)
{
    int32_t sum[4] = {0, 0, 0, 0};
    for (int e = 0; e < count; ++e, source += stepBytes) {
        for (int c = 0; c < 4; ++c)
            sum[c] += weights[e] * source[c];
    }
    // Byte 0 goes into the lowest bits, so on a little-endian machine store32 puts each sum back
    // at its own byte position.
    return toByte(sum[0]) | (toByte(sum[1]) << 8) | (toByte(sum[2]) << 16) | (toByte(sum[3]) << 24);
}

inline void store32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

bool buildWeights(int sourceCount, int outputCount, FCResampleTable& table)
{
    return sourceCount < outputCount ? buildUpscaleWeights(sourceCount, outputCount, table)
                                     : buildDownscaleWeights(sourceCount, outputCount, table);
}

} // namespace

namespace plain {

void resampleRows(const PixelBlock& source, const PixelBlock& target, const FCResampleTable& table)
{
    for (int r = 0; r < table.passHeight; ++r) {
        const uint8_t* from = source.memoryRow(r);
        uint8_t* to = target.memoryRow(r);
        const int* record = table.weights;
        for (int x = 0; x < table.outputCount; ++x) {
            // Both record[1] and x count pixels, hence the factor 4; the step of 4 bytes moves to
            // the next pixel of the same row.
            store32(to + 4 * x, weighPixels(from + 4 * record[1], 4, record + 2, record[0]));
            // Records differ in length, so the next one is found only through this one's count; a
            // record of 6 weights takes 8 ints.
            record += 2 + record[0];
        }
    }
}

void resampleColumns(const PixelBlock& source, const PixelBlock& target, const RecordRun& run)
{
    const int* record = run.records;
    for (int y = 0; y < run.outputs; ++y) {
        // Records name rows of the whole source; subtracting baseRow turns that into a row of the
        // block at hand, which may be just a band.
        const uint8_t* from = source.memoryRow(record[1] - run.baseRow);
        uint8_t* to = target.memoryRow(y);
        for (int x = 0; x < run.passWidth; ++x)
            store32(to + 4 * x, weighPixels(from + 4 * x, source.pitch, record + 2, record[0]));
        record += 2 + record[0];
    }
}

} // namespace plain

int lanczosTaps(int sourceCount, int outputCount)
{
    // The second case is 6 * sourceCount / outputCount rounded up, as the filter widens with the
    // reduction: 100 to 30 gives (30 + 600 - 1) / 30 = 20 taps.
    return sourceCount < outputCount ? 6 : (outputCount + 6 * sourceCount - 1) / outputCount;
}

int columnBufferEntries(int sourceHeight, int outputHeight)
{
    // Per source row four columns of 16 bytes, zero operands after the last row for weights
    // padded to whole pairs, and room to start at a 16-byte boundary.
    const int pairs = (lanczosTaps(sourceHeight, outputHeight) + 1) / 2;
    // Four columns of 16 bytes are 16 entries, and the last 4 entries are the 16 bytes for
    // alignment. For 10 rows enlarged to 20 there are 3 pairs, so 16 * (10 + 6) + 4 = 260.
    return 16 * (sourceHeight + 2 * pairs) + 4;
}

namespace {

const LanczosVectorPasses* vectorPasses(uint32_t cpuFeatures)
{
    switch (pixel::vectorPath(cpuFeatures)) {
    case pixel::Path::sse2:
        return &kLanczosSse2;
    case pixel::Path::mmx:
        return &kLanczosMmx;
    default:
        return nullptr;
    }
}

} // namespace

// m_packed is initialised from m_vector, so m_vector must stay declared before it in the class.
RowsPass::RowsPass(const FCResampleTable& table, int sourceWidth, uint32_t cpuFeatures)
    : m_table(table), m_vector(vectorPasses(cpuFeatures)),
      m_packed(table.weights, table.outputCount, table.taps, 0,
          m_vector != nullptr ? m_vector->rowOperandBytes(sourceWidth, table.taps) : 0,
          m_vector != nullptr ? m_vector->lanes : 0)
{
}

void RowsPass::run(const PixelBlock& source, const PixelBlock& target) const
{
    if (m_vector != nullptr && m_packed.ready())
        m_vector->resampleRows(source, target, m_table, m_packed);
    else
        plain::resampleRows(source, target, m_table);
}

void resampleColumns(const PixelBlock& source, const PixelBlock& target, const RecordRun& run,
    uint32_t* columnBuffer, uint32_t cpuFeatures)
{
    if (const LanczosVectorPasses* vector = vectorPasses(cpuFeatures))
        vector->resampleColumns(source, target, run, columnBuffer);
    else
        plain::resampleColumns(source, target, run);
}

void resampleColumns(const PixelBlock& source, const PixelBlock& target, const FCResampleTable& table,
    uint32_t* columnBuffer, uint32_t cpuFeatures)
{
    // The block holds the source from its row 0, so the records' row numbers need no shift.
    const RecordRun run{table.weights, table.outputCount, table.taps, table.passWidth, 0};
    resampleColumns(source, target, run, columnBuffer, cpuFeatures);
}

namespace {

// The intermediate block holds about this much, and always one record's rows.
constexpr size_t kBandBytes = 384 * 1024;

inline int lastRowOf(const int* record) { return record[1] + record[0] - 1; }

// Both axes: the rows pass into bands of the intermediate, the columns pass out of them. The
// records' first and last rows never go down, so each band keeps the rows it shares with the
// one before and makes only the rest.
bool resampleBands(const PixelBlock& source, const PixelBlock& target, FCResampleTable& horizontal,
    const FCResampleTable& vertical, uint32_t* columnBuffer, uint32_t cpuFeatures)
{
    // This keeps a reference to horizontal, which is how the passHeight set in the loop reaches
    // each run.
    const RowsPass rowsPass(horizontal, source.width, cpuFeatures);
    const int pitch = target.width * 4;
    // A record spans at most taps rows, and never more than the source has.
    const int bandRows = std::min(source.height, std::max(vertical.taps, int(kBandBytes / size_t(pitch))));
    uint8_t* band = static_cast<uint8_t*>(std::malloc(size_t(pitch) * bandRows));
    if (band == nullptr)
        return false;
    int base = 0;   // the band holds source rows base .. base + made - 1
    int made = 0;
    const int* record = vertical.weights;
    for (int y = 0; y < target.height;) {
        const int start = record[1];
        const int* next = record;
        int end = y;
        int last = start;
        // Takes output rows as long as their last source row still fits in a band beginning at
        // start. The band is large enough for one whole record, so at least one is taken and the
        // outer loop moves on.
        while (end < target.height && lastRowOf(next) < start + bandRows) {
            last = lastRowOf(next);
            next += 2 + next[0];
            ++end;
        }
        // Rows already made that this band needs again. With base 0, made 100 and start 90, rows
        // 90 to 99 are kept, so kept is 10; a start beyond the old band gives 0.
        const int kept = std::max(0, base + made - start);
        if (kept > 0 && start > base)
            std::memmove(band, band + size_t(start - base) * pitch, size_t(kept) * pitch);
        const int rows = last + 1 - start;
        if (rows > kept) {
            // Must be set before the run, which takes its row count from the table and not from
            // the blocks.
            horizontal.passHeight = rows - kept;
            rowsPass.run({source.memoryRow(start + kept), source.width, rows - kept, source.pitch},
                {band + size_t(kept) * pitch, target.width, rows - kept, pitch});
        }
        base = start;
        made = rows;
        // With start as base row, the record's source rows match the band, whose row 0 is now
        // source row start.
        const RecordRun run{record, end - y, vertical.taps, target.width, start};
        resampleColumns({band, target.width, rows, pitch}, {target.memoryRow(y), target.width, end - y, target.pitch},
            run, columnBuffer, cpuFeatures);
        record = next;
        y = end;
    }
    std::free(band);
    return true;
}

} // namespace

bool resampleLanczos(const PixelBlock& source, const PixelBlock& target, uint32_t* columnBuffer,
    uint32_t cpuFeatures)
{
    const bool widthsDiffer = source.width != target.width;
    const bool heightsDiffer = source.height != target.height;
    FCResampleTable horizontal, vertical;
    // Both tables are built before a pass runs, so a failure here leaves the target untouched.
    if (widthsDiffer && !buildWeights(source.width, target.width, horizontal))
        return false;
    if (heightsDiffer && !buildWeights(source.height, target.height, vertical))
        return false;
    horizontal.passWidth = target.width;
    horizontal.passHeight = source.height;
    // The columns pass reads rows that already have the target's width, either from the rows pass
    // or because the widths are equal.
    vertical.passWidth = target.width;
    vertical.passHeight = target.height;
    // When neither size differs, no pass runs and nothing is written to the target.
    if (widthsDiffer && heightsDiffer)
        return resampleBands(source, target, horizontal, vertical, columnBuffer, cpuFeatures);
    if (widthsDiffer)
        RowsPass(horizontal, source.width, cpuFeatures).run(source, target);
    else if (heightsDiffer)
        resampleColumns(source, target, vertical, columnBuffer, cpuFeatures);
    return true;
}

} // namespace scale
