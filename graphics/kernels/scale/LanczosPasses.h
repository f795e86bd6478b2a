#pragma once
// The two separable passes of the Lanczos-3 scaler and the resample made of them. Each output
// byte is clamp((sum of weight x source byte + 8192) >> 14, 0, 255), the same four bytes of
// every pixel alike. Both passes walk rows in memory order, so the vertical table counts
// rows from the block's lowest row. Pure code; the MMX and SSE2 paths give the plain path's
// bytes.

#include "graphics/kernels/PixelRows.h"
#include "graphics/kernels/scale/FCResampleTable.h"
#include "graphics/kernels/scale/LanczosPackedWeights.h"
#include "graphics/kernels/scale/PixelBlock.h"

#include <cstdint>

namespace scale {

// The table's taps for a source of `sourceCount` positions scaled to `outputCount`.
int lanczosTaps(int sourceCount, int outputCount);

// Entries (4 bytes each) that the column pass's vector paths need in their column buffer:
// up to four source columns at a time, widened once into multiply-add operands.
int columnBufferEntries(int sourceHeight, int outputHeight);

// Consecutive records of a vertical table, for some of its outputs: `records` points at the
// first of them, and source row `baseRow` lies at row 0 of the block the pass reads.
struct RecordRun {
    const int* records;
    int outputs;
    int taps;
    int passWidth;
    int baseRow;
};

// The passes of a vector path. The rows pass takes its weights and row operands from a
// RowsPass's block (rowOperandBytes of operands for a source width, `lanes` 16-bit lanes a
// register); the columns pass packs its own and, when that block cannot be had, leaves the
// work to the plain path.
struct LanczosVectorPasses {
    int lanes;
    size_t (*rowOperandBytes)(int sourceWidth, int taps);
    void (*resampleRows)(const PixelBlock& source, const PixelBlock& target, const FCResampleTable& table,
        const PackedWeights& packed);
    void (*resampleColumns)(const PixelBlock& source, const PixelBlock& target, const RecordRun& run,
        uint32_t* columnBuffer);
};

extern const LanczosVectorPasses kLanczosMmx;    // two pixels a step
extern const LanczosVectorPasses kLanczosSse2;   // four pixels a step

// The rows pass of one table, made ready once for any number of blocks of one source width:
// for a vector path the table's weights are packed here, with room for a row's operands.
// Without that block it runs the plain path, which gives the same bytes.
class RowsPass {
public:
    RowsPass(const FCResampleTable& table, int sourceWidth, uint32_t cpuFeatures);

    // Each of the table's passHeight rows: outputCount target pixels from source pixels of
    // the same row.
    void run(const PixelBlock& source, const PixelBlock& target) const;

private:
    const FCResampleTable& m_table;         // borrowed; its passHeight is read at each run
    const LanczosVectorPasses* m_vector;    // null on the plain path
    PackedWeights m_packed;
};

// Each of passWidth columns: one target row per record from source rows of the same column.
// columnBuffer (8-byte aligned) holds columnBufferEntries(source height, outputs) entries;
// the plain path does not use it.
void resampleColumns(const PixelBlock& source, const PixelBlock& target, const RecordRun& run,
    uint32_t* columnBuffer, uint32_t cpuFeatures);
// The whole table: its passWidth columns, outputCount target rows.
void resampleColumns(const PixelBlock& source, const PixelBlock& target, const FCResampleTable& table,
    uint32_t* columnBuffer, uint32_t cpuFeatures);

// The source block into the target block: rows first when the widths differ, then columns
// when the heights differ. When both do, the rows pass makes the rows that a band of output
// rows needs into an intermediate block of a few hundred kilobytes, which stays in the caches
// and in the heap's arena, and the columns pass takes the band from there; bands share the
// rows they both need. False, with the target unchanged, when a table or the intermediate
// block cannot be had.
bool resampleLanczos(const PixelBlock& source, const PixelBlock& target, uint32_t* columnBuffer,
    uint32_t cpuFeatures);

namespace plain {
void resampleRows(const PixelBlock& source, const PixelBlock& target, const FCResampleTable& table);
void resampleColumns(const PixelBlock& source, const PixelBlock& target, const RecordRun& run);
} // namespace plain

} // namespace scale
