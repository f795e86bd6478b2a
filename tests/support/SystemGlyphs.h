#pragma once
// Glyphs as the system renders them, for the tests that check where the text engine puts
// ink: a glyph's metrics and 4-bit coverage (GetGlyphOutline), the font a print area makes
// when only its size and weight are set, and the coverage that a line of plain glyphs leaves
// where the system's metrics place each glyph.

#include "core/Win32.h"

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

// A box of pixels, edges inclusive; empty while left > right.
struct InkBox {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;

    void add(int x, int y)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    void add(const InkBox& other)
    {
        add(other.left, other.top);
        add(other.right, other.bottom);
    }
    InkBox moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool operator==(const InkBox& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

std::ostream& operator<<(std::ostream& out, const InkBox& box);

// A glyph's metrics and its coverage, 0 to 16, in rows of whole double words.
struct SystemGlyph {
    GLYPHMETRICS metrics = {};
    std::string coverage;

    int width() const { return int(metrics.gmBlackBoxX); }
    int height() const { return int(metrics.gmBlackBoxY); }
    // 0 outside the black box.
    int coverageAt(int column, int row) const;
    // The largest coverage among the eight neighbours.
    int neighbourMax(int column, int row) const;
    // The box, in the glyph's own pixels, of those from one pixel around the black box
    // inward that pass the test.
    template<typename Test> InkBox boxOf(Test test) const
    {
        InkBox box;
        for (int row = -1; row <= height(); ++row)
            for (int column = -1; column <= width(); ++column)
                if (test(column, row))
                    box.add(column, row);
        return box;
    }
};

// The glyph of the character at text (a lead byte and its trail, or one byte) in the DC's
// font; no coverage when the system has none for it.
SystemGlyph systemGlyph(HDC dc, const char* text);

// A memory DC holding the font a print area makes from its defaults with only size and
// weight set: the default face "ＭＳ ゴシック", fixed pitch, Shift-JIS, proof quality.
class PrintAreaFontDC {
public:
    PrintAreaFontDC(int size, int weight);
    ~PrintAreaFontDC();
    PrintAreaFontDC(const PrintAreaFontDC&) = delete;
    PrintAreaFontDC& operator=(const PrintAreaFontDC&) = delete;

    HDC dc() const { return m_dc; }

private:
    HDC m_dc;
    HFONT m_font;
    HGDIOBJ m_previous;
};

// The coverage that a line of plain glyphs printed from (x, y) leaves in a picture of the
// given size: each glyph's black box at the pen plus the glyph's origin, below the line's top
// by the font's ascent less the origin's height; the pen moves on by each glyph's advance,
// and a later glyph's ink covers an earlier one's.
class LineCoverage {
public:
    LineCoverage(HDC dc, const char* text, int x, int y, int width, int height);

    int at(int x, int y) const;
    InkBox ink() const { return m_ink; }

private:
    int m_width, m_height;
    std::vector<unsigned char> m_coverage;
    InkBox m_ink;
};

} // namespace testsupport
