#pragma once
// Anti-aliased glyphs into 8-bit pictures: the coverage of an outline glyph (0 to 16 per
// pixel) becomes palette indices of the text engine's colour ramp. The ramp is laid out so
// that a picture in glyph pixel mode weighs each pixel by its index (Blend8.h glyphWeight:
// bit 7 full weight, else the low nibble + 1): coverage c at a base that is a multiple of 16
// gives the weight c, and the edged glyph's own pixels (base + 128 upward) full weight.
// Pure code. Every drawing is clipped to all four edges of the picture.

#include <cstddef>
#include <cstdint>

namespace glyph8 {

// An 8-bit picture, bottom-up: image row y lies at bits + (height - 1 - y) * pitch.
struct Picture {
    uint8_t* bits;
    int width;
    int height;
    int pitch;
};

// A glyph's coverage: top-down rows of pitch bytes, width by height values of 0 to 16
// (larger values count as 16).
struct Coverage {
    const uint8_t* cells;
    int pitch;
    int width;
    int height;
};

// The opaque-cell ramp lies at palette entries 112 to 127; the cell background is entry
// cellBase + cell index.
enum : int { cellBase = 112, rampSize = 16, edgeRamp = 128 };

// Fills the rectangle (x, y, width, height) with index.
void fillRect(const Picture& picture, int x, int y, int width, int height, uint8_t index);

// Plain glyphs: coverage c > 0 becomes base + c - 1; 0 leaves the pixel.
void drawPlain(const Picture& picture, const Coverage& glyph, int x, int y, int base);

// Glyphs in opaque cells: c <= 1 the cell background; c - 1 equal to the cell index
// 111 + cell index; c >= 7 entry 111 + c of the cell ramp; 2 to 6 base + 127 + c, the blend
// from the cell background to the text colour.
void drawCells(const Picture& picture, const Coverage& glyph, int x, int y, int base, int cellIndex);

// Edged glyphs are drawn from their shape, which depends on the glyph alone: a block of
// (width + 4) x (height + 2) values in which the glyph lies one row lower and two columns
// further right, a glyph pixel of coverage c > 0 as shapeInk + c and every other pixel as
// the largest coverage m of its eight neighbours. edgeShape writes it in rows of width + 4
// bytes into shape (edgeShapeBytes) with edgeWorkBytes bytes of the caller's work.
enum : int { shapeInk = 16 };
std::size_t edgeShapeBytes(int width, int height);
std::size_t edgeWorkBytes(int width, int height);
void edgeShape(const Coverage& glyph, uint8_t* shape, uint8_t* work);

// Draws a shape from (x, y): a glyph pixel c becomes base + 127 + c; around the glyph,
// without cells m > 1 gives base + m - 1 (the edge colour), else the pixel is left; with
// cells m > cell index gives base + m - 1, else the cell background. Values above
// shapeInk + 16 count as shapeInk + 16.
void drawEdged(const Picture& picture, const Coverage& shape, int x, int y, int base, bool cells, int cellIndex);

// The colours of the ramps, each blue, green, red.
struct RampColours {
    uint8_t text[3];
    uint8_t edge[3];
    uint8_t cell[3];
};

// Writes the ramp of a base into a table of 256 entries (blue, green, red, reserved):
//   plain            base .. base + 15 the text colour;
//   edge             base .. base + 15 the edge colour, base + 128 .. base + 143 the blend
//                    from the edge colour to the text colour in 16 steps;
//   cells            112 .. 127 the text colour but 112 + cell index the cell background,
//                    base + 128 .. base + 133 steps 1 to 6 of the blend from the cell
//                    background to the text colour in 7 steps;
//   edge and cells   112 .. 127 the cell background, then as edge.
// Entries outside the table are not written.
void writeRamp(uint8_t* table, int base, bool edge, bool cells, int cellIndex, const RampColours& colours);

} // namespace glyph8
