// Glyph coverage into 8-bit pictures: the ramp index every coverage value becomes in each
// mode, the edged glyph as the plain one moved one row down and two columns right with its
// edge from the neighbours' coverage, clipping at all four edges, and the ramp's entries,
// never written outside the table.

#include "graphics/kernels/Glyph8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

const uint8_t untouched = 0xEE;

// A width x height picture in the middle of a larger block: guard rows above and below and
// guard bytes at the end of every row, all untouched until something writes past the edges.
class GuardedPicture {
public:
    GuardedPicture(int width, int height)
        : m_width(width), m_height(height), m_pitch(width + guardBytes), m_block((height + 2 * guardRows) * m_pitch, untouched)
    {
    }
    glyph8::Picture picture() { return {m_block.data() + guardRows * m_pitch, m_width, m_height, m_pitch}; }
    // y from the top, as the kernels count.
    uint8_t at(int x, int y) const { return m_block[(guardRows + m_height - 1 - y) * m_pitch + x]; }
    bool guardsUntouched() const
    {
        for (int row = 0; row < m_height + 2 * guardRows; ++row) {
            for (int x = 0; x < m_pitch; ++x) {
                const bool inside = row >= guardRows && row < guardRows + m_height && x < m_width;
                if (!inside && m_block[row * m_pitch + x] != untouched)
                    return false;
            }
        }
        return true;
    }

private:
    static const int guardRows = 8, guardBytes = 8;
    int m_width, m_height, m_pitch;
    std::vector<uint8_t> m_block;
};

struct Glyph {
    int width, height, pitch;
    std::vector<uint8_t> cells;
    glyph8::Coverage coverage() const { return {cells.data(), pitch, width, height}; }
    int at(int r, int k) const { return r >= 0 && r < height && k >= 0 && k < width ? cells[r * pitch + k] : 0; }
};

// Random coverage with runs of zeros, rows padded to four bytes as the system hands them.
Glyph randomGlyph(int width, int height, unsigned seed)
{
    Glyph glyph{width, height, (width + 3) & ~3, {}};
    glyph.cells.assign(glyph.pitch * height, 0);
    std::mt19937 random(seed);
    for (int r = 0; r < height; ++r) {
        for (int k = 0; k < width; ++k)
            glyph.cells[r * glyph.pitch + k] = random() % 3 == 0 ? 0 : static_cast<uint8_t>(random() % 17);
    }
    return glyph;
}

// One pixel of coverage c, drawn alone.
// The edged glyph through its shape, as the print area draws it.
void drawEdged(const glyph8::Picture& picture, const Glyph& glyph, int x, int y, int base, bool cells, int cellIndex)
{
    std::vector<uint8_t> work(glyph8::edgeWorkBytes(glyph.width, glyph.height));
    std::vector<uint8_t> shape(glyph8::edgeShapeBytes(glyph.width, glyph.height));
    glyph8::edgeShape(glyph.coverage(), shape.data(), work.data());
    const glyph8::Coverage block = {shape.data(), glyph.width + 4, glyph.width + 4, glyph.height + 2};
    glyph8::drawEdged(picture, block, x, y, base, cells, cellIndex);
}

int indexFor(int c, int mode, int base, int cellIndex)
{
    Glyph glyph{1, 1, 4, {static_cast<uint8_t>(c), 0, 0, 0}};
    GuardedPicture target(8, 8);
    if (mode == 0)
        glyph8::drawPlain(target.picture(), glyph.coverage(), 3, 3, base);
    else
        glyph8::drawCells(target.picture(), glyph.coverage(), 3, 3, base, cellIndex);
    return target.at(3, 3) == untouched ? -1 : target.at(3, 3);
}

TEST(Glyph8, EveryCoverageBecomesItsRampIndex)
{
    const int base = 0x30, cellIndex = 6;
    struct Case {
        int coverage;
        int plain;   // -1: the pixel is left
        int cells;
    } cases[] = {
        {0, -1, 118}, {1, 0x30, 118}, {2, 0x31, 0x30 + 129}, {6, 0x35, 0x30 + 133},
        {7, 0x36, 117},   // coverage - 1 is the cell index
        {8, 0x37, 119}, {15, 0x3E, 126}, {16, 0x3F, 127},
        {40, 0x3F, 127},  // beyond 16 counts as 16
    };
    for (const Case& c : cases) {
        EXPECT_EQ(indexFor(c.coverage, 0, base, cellIndex), c.plain) << c.coverage;
        EXPECT_EQ(indexFor(c.coverage, 1, base, cellIndex), c.cells) << c.coverage;
    }
}

TEST(Glyph8, AnEdgedGlyphIsThePlainOneMovedWithItsEdgeAround)
{
    const int base = 0x20;
    for (bool cells : {false, true}) {
        const int cellIndex = 3;
        const Glyph glyph = randomGlyph(9, 7, cells ? 5 : 4);
        GuardedPicture plain(24, 20), edged(24, 20);
        const int x = 5, y = 4;
        glyph8::drawPlain(plain.picture(), glyph.coverage(), x, y, base);
        drawEdged(edged.picture(), glyph, x, y, base, cells, cellIndex);
        for (int py = 0; py < 20; ++py) {
            for (int px = 0; px < 24; ++px) {
                // The glyph pixel under this one: one row up and two columns left.
                const int r = py - y - 1, k = px - x - 2;
                const int c = glyph.at(r, k);
                const bool inBlock = px >= x && px < x + glyph.width + 4 && py >= y && py < y + glyph.height + 2;
                int expected = untouched;
                if (c > 0) {
                    expected = plain.at(px - 2, py - 1) + 128;
                } else if (inBlock) {
                    int m = 0;
                    for (int dr = -1; dr <= 1; ++dr)
                        for (int dk = -1; dk <= 1; ++dk)
                            m = std::max(m, glyph.at(r + dr, k + dk));
                    if (m > (cells ? cellIndex : 1))
                        expected = base + m - 1;
                    else if (cells)
                        expected = glyph8::cellBase + cellIndex;
                }
                ASSERT_EQ(edged.at(px, py), expected) << "cells " << cells << " at " << px << ", " << py;
            }
        }
    }
}

TEST(Glyph8, GlyphsAndCellsAreClippedAtAllFourEdges)
{
    const Glyph glyph = randomGlyph(7, 9, 11);
    const int places[][2] = {{-5, -6}, {-20, 2}, {2, -20}, {6, 7}, {-3, 7}, {6, -3}, {40, 2}, {2, 40}};
    for (const auto& place : places) {
        for (int mode = 0; mode < 4; ++mode) {
            GuardedPicture target(10, 12);
            const int x = place[0], y = place[1];
            switch (mode) {
            case 0: glyph8::drawPlain(target.picture(), glyph.coverage(), x, y, 0); break;
            case 1: glyph8::drawCells(target.picture(), glyph.coverage(), x, y, 0, 6); break;
            case 2: drawEdged(target.picture(), glyph, x, y, 0, true, 6); break;
            default: glyph8::fillRect(target.picture(), x, y, 13, 15, 7); break;
            }
            EXPECT_TRUE(target.guardsUntouched()) << "mode " << mode << " at " << x << ", " << y;
            // What lies inside is drawn: the cell fill covers the picture's part of it.
            if (mode == 3 && x < 10 && y < 12 && x + 13 > 0 && y + 15 > 0) {
                EXPECT_EQ(target.at(std::max(x, 0), std::max(y, 0)), 7);
            }
        }
    }
}

// A 256-entry table inside guard entries.
struct RampTable {
    std::vector<uint8_t> block = std::vector<uint8_t>(4 * (256 + 64), untouched);
    uint8_t* table() { return block.data() + 4 * 32; }
    uint32_t entry(int i) { return uint32_t(table()[4 * i]) | table()[4 * i + 1] << 8 | table()[4 * i + 2] << 16 | uint32_t(table()[4 * i + 3]) << 24; }
    bool guardsUntouched()
    {
        return std::all_of(block.begin(), block.begin() + 4 * 32, [](uint8_t b) { return b == untouched; })
            && std::all_of(block.end() - 4 * 32, block.end(), [](uint8_t b) { return b == untouched; });
    }
};

TEST(Glyph8, TheRampOfEachModeLiesWhereItsIndicesPoint)
{
    // Blue, green, red: text white, edge black, cell background blue.
    const glyph8::RampColours colours = {{255, 255, 255}, {0, 0, 0}, {160, 0, 0}};
    const uint32_t text = 0xFFFFFF, edge = 0, cell = 0xA0, unwritten = 0xEEEEEEEE;
    struct Case {
        bool edge, cells;
        int index;
        uint32_t colour;
    } cases[] = {
        {false, false, 0x30, text}, {false, false, 0x3F, text}, {false, false, 0x40, unwritten}, {false, false, 0xB0, unwritten},
        {true, false, 0x30, edge}, {true, false, 0xB0, edge}, {true, false, 0xB8, 0x7F7F7F}, {true, false, 0xBF, 0xEFEFEF},
        {false, true, 112, text}, {false, true, 118, cell}, {false, true, 127, text}, {false, true, 0x30, unwritten},
        {false, true, 0xB0, 0x2424AD}, {false, true, 0xB5, 0xDADAF1}, {false, true, 0xB6, unwritten},
        {true, true, 112, cell}, {true, true, 127, cell}, {true, true, 0x3F, edge}, {true, true, 0xBF, 0xEFEFEF},
    };
    for (const Case& c : cases) {
        RampTable table;
        glyph8::writeRamp(table.table(), 0x30, c.edge, c.cells, 6, colours);
        EXPECT_EQ(table.entry(c.index), c.colour) << "edge " << c.edge << " cells " << c.cells << " entry " << c.index;
    }
}

TEST(Glyph8, ARampNearTheTableEndStopsAtIt)
{
    const glyph8::RampColours colours = {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}};
    for (int base : {113, 200, 255, 300, -20}) {
        RampTable table;
        glyph8::writeRamp(table.table(), base, true, true, 300, colours);
        EXPECT_TRUE(table.guardsUntouched()) << base;
        if (base >= 0 && base < 256) {
            EXPECT_EQ(table.entry(base), 0u) << base;
        }
    }
}

} // namespace
