#include "graphics/kernels/Glyph8.h"

#include "graphics/kernels/PaletteFade.h"

#include <algorithm>
#include <cstring>

namespace glyph8 {

namespace {

// The part of a width x height block at (x, y) that lies inside the picture, in block
// coordinates: columns [left, right) and rows [top, bottom).
struct Clip {
    int left, top, right, bottom;
    bool empty() const { return left >= right || top >= bottom; }
};

Clip clipBlock(const Picture& picture, int x, int y, int width, int height)
{
    Clip clip;
    clip.left = std::max(0, -x);
    clip.top = std::max(0, -y);
    clip.right = std::min(width, picture.width - x);
    clip.bottom = std::min(height, picture.height - y);
    return clip;
}

uint8_t* row(const Picture& picture, int y)
{
    return picture.bits + static_cast<std::ptrdiff_t>(picture.height - 1 - y) * picture.pitch;
}

const int fullCoverage = 16;

int coverageAt(const Coverage& glyph, int r, int k)
{
    return std::min<int>(glyph.cells[static_cast<std::ptrdiff_t>(r) * glyph.pitch + k], fullCoverage);
}

// Every value of the block inside the picture through a table of indices, values above its
// last entry taking that one; a negative entry leaves the pixel.
template<int values> void mapBlock(const Picture& picture, const Coverage& block, int x, int y, const int (&index)[values])
{
    const Clip clip = clipBlock(picture, x, y, block.width, block.height);
    if (clip.empty())
        return;
    for (int r = clip.top; r < clip.bottom; ++r) {
        uint8_t* out = row(picture, y + r) + x;
        const uint8_t* in = block.cells + static_cast<std::ptrdiff_t>(r) * block.pitch;
        for (int k = clip.left; k < clip.right; ++k) {
            const int value = index[std::min<int>(in[k], values - 1)];
            if (value >= 0)
                out[k] = static_cast<uint8_t>(value);
        }
    }
}

// The table of mapBlock over the coverage values 0 to 16.
template<class Index> void mapGlyph(const Picture& picture, const Coverage& glyph, int x, int y, Index index)
{
    int table[fullCoverage + 1];
    for (int c = 0; c <= fullCoverage; ++c)
        table[c] = index(c);
    mapBlock(picture, glyph, x, y, table);
}

void put(uint8_t* table, int index, const uint8_t colour[3])
{
    if (index < 0 || index > 255)
        return;
    std::memcpy(table + 4 * index, colour, 3);
    table[4 * index + 3] = 0;
}

void putRun(uint8_t* table, int first, int count, const uint8_t colour[3])
{
    for (int i = 0; i < count; ++i)
        put(table, first + i, colour);
}

// Steps from..count - 1 of the blend over steps entries, to first and onward.
void putBlend(uint8_t* table, int first, const uint8_t from[3], const uint8_t to[3], int steps, int skip)
{
    uint8_t blend[4 * 16];
    palette::gradient(from, to, steps, blend);
    for (int i = skip; i < steps; ++i)
        put(table, first + i - skip, blend + 4 * i);
}

} // namespace

void fillRect(const Picture& picture, int x, int y, int width, int height, uint8_t index)
{
    const Clip clip = clipBlock(picture, x, y, width, height);
    if (clip.empty())
        return;
    for (int r = clip.top; r < clip.bottom; ++r)
        std::memset(row(picture, y + r) + x + clip.left, index, static_cast<std::size_t>(clip.right - clip.left));
}

void drawPlain(const Picture& picture, const Coverage& glyph, int x, int y, int base)
{
    mapGlyph(picture, glyph, x, y, [base](int c) { return c > 0 ? (base + c - 1) & 0xFF : -1; });
}

void drawCells(const Picture& picture, const Coverage& glyph, int x, int y, int base, int cellIndex)
{
    mapGlyph(picture, glyph, x, y, [base, cellIndex](int c) {
        if (c <= 1)
            return (cellBase + cellIndex) & 0xFF;
        if (c - 1 == cellIndex)
            return (cellBase - 1 + cellIndex) & 0xFF;
        if (c >= 7)
            return (cellBase - 1 + c) & 0xFF;
        return (base + edgeRamp - 1 + c) & 0xFF;
    });
}

std::size_t edgeShapeBytes(int width, int height)
{
    return static_cast<std::size_t>(width + 4) * static_cast<std::size_t>(height + 2);
}

std::size_t edgeWorkBytes(int width, int height)
{
    // The glyph in its border, and the largest coverage of each pixel's row neighbours.
    return 2 * static_cast<std::size_t>(width + 6) * static_cast<std::size_t>(height + 4);
}

void edgeShape(const Coverage& glyph, uint8_t* shape, uint8_t* work)
{
    // The glyph two rows down and three columns right in a zeroed border wide enough for
    // every neighbour of the shape.
    const int stride = glyph.width + 6, workRows = glyph.height + 4;
    uint8_t* bordered = work;
    uint8_t* across = work + static_cast<std::size_t>(stride) * workRows;
    std::memset(bordered, 0, static_cast<std::size_t>(stride) * workRows);
    for (int r = 0; r < glyph.height; ++r) {
        for (int k = 0; k < glyph.width; ++k)
            bordered[(r + 2) * stride + k + 3] = static_cast<uint8_t>(coverageAt(glyph, r, k));
    }
    // The largest of the eight neighbours is the largest of the three by three pixels: the
    // middle one counts only where it is 0. It is taken across each row, then down.
    for (int r = 0; r < workRows; ++r) {
        const uint8_t* in = bordered + r * stride;
        uint8_t* out = across + r * stride;
        for (int k = 1; k < stride - 1; ++k)
            out[k] = std::max(std::max(in[k - 1], in[k]), in[k + 1]);
    }
    const int width = glyph.width + 4, height = glyph.height + 2;
    for (int r = 0; r < height; ++r) {
        uint8_t* out = shape + static_cast<std::ptrdiff_t>(r) * width;
        const uint8_t* here = bordered + (r + 1) * stride + 1;
        const uint8_t* above = across + r * stride + 1;
        const uint8_t* middle = above + stride;
        const uint8_t* below = middle + stride;
        for (int k = 0; k < width; ++k) {
            const int c = here[k];
            out[k] = static_cast<uint8_t>(c > 0 ? shapeInk + c : std::max(std::max(above[k], middle[k]), below[k]));
        }
    }
}

void drawEdged(const Picture& picture, const Coverage& shape, int x, int y, int base, bool cells, int cellIndex)
{
    const int threshold = cells ? cellIndex : 1;
    int index[shapeInk + fullCoverage + 1];
    for (int m = 0; m <= fullCoverage; ++m)
        index[m] = m > threshold ? (base + m - 1) & 0xFF : cells ? (cellBase + cellIndex) & 0xFF : -1;
    for (int c = 1; c <= fullCoverage; ++c)
        index[shapeInk + c] = (base + edgeRamp - 1 + c) & 0xFF;
    mapBlock(picture, shape, x, y, index);
}

void writeRamp(uint8_t* table, int base, bool edge, bool cells, int cellIndex, const RampColours& colours)
{
    if (cells) {
        putRun(table, cellBase, rampSize, edge ? colours.cell : colours.text);
        if (!edge) {
            put(table, cellBase + cellIndex, colours.cell);
            putBlend(table, base + edgeRamp, colours.cell, colours.text, 7, 1);
            return;
        }
    }
    if (edge) {
        putRun(table, base, rampSize, colours.edge);
        putBlend(table, base + edgeRamp, colours.edge, colours.text, rampSize, 0);
        return;
    }
    putRun(table, base, rampSize, colours.text);
}

} // namespace glyph8
