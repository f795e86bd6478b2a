#pragma once
// The 8-bit to 32-bit blend family: the row kernels that draw a paletted picture into a
// 32-bit one, with their dispatch on the source's state. Pure code over plain buffers; the
// surface wrappers flush GDI first.
//
// Section index:
//   Source, constants               the source state every kernel reads
//   copies, level and glyph blends  Blend8Copy.cpp
//   mask and protect dispatch       Blend8Mask.cpp
//   alpha-plane kernels             Blend8Alpha.cpp
//   MMX and SSE2 twins              Blend8Mmx.cpp, Blend8Sse2.cpp (declared in Blend8Mmx.h)

#include "graphics/kernels/PixelRows.h"

#include <cstdint>

namespace blend8 {

// Pixel modes: what a source byte means.
enum PixelMode : int {
    kModeIndex = 0,       // palette index
    kModeGlyph = 17,      // weight code and index of an anti-aliased glyph
    kModeIndexAlpha = 256 // palette index and alpha at once
};

// Surface flags and drawing flags that the kernels read.
enum SourceFlag : uint32_t {
    kFlagAdditive = 0x1,
    kFlagAlpha256 = 0x2, // the alpha plane holds 0..255, else 17 levels
};
enum DrawingFlag : uint32_t {
    kDrawIgnoreAlpha = 0x2,        // copies leave the alpha plane out for this call
    kDrawAdditiveBottomUp = 0x80,  // additive copies fill the target from its bottom row
};

// Colour keys.
enum Key : int {
    kNoKey = -2,
    kTopLeftKey = -1,
};

using pixel::Palette;

// Everything of the source surface that the family reads. All pointers are borrowed from the
// surface for the length of one call.
struct Source {
    const uint8_t* palette;   // 256 entries: blue, green, red, reserved
    const uint8_t* bits;      // the picture's pixel memory
    const uint8_t* alphaBits; // the alpha plane's pixel memory (same size and pitch), or null
    int pixelMode;            // PixelMode
    uint32_t flags;           // SourceFlag bits
    uint32_t drawingFlags;    // DrawingFlag bits
    uint32_t cpuFeatures;     // CpuFeature bits

    Palette colors() const { return Palette{palette}; }
    bool hasAlpha() const { return alphaBits != nullptr; }
    bool hasAlpha256() const { return alphaBits != nullptr && (flags & kFlagAlpha256) != 0; }
    bool isAdditive() const { return (flags & kFlagAdditive) != 0; }
    bool useMmx() const { return pixel::hasMmx(cpuFeatures); }
    pixel::Path path() const { return pixel::vectorPath(cpuFeatures); }
    bool useSse2() const { return path() == pixel::Path::sse2; }
};

// The same rows with the alpha plane's cursor at the source pixel; the plane has the
// source's size and pitch, so it walks with the source stride.
inline pixel::Rows withAlpha(const Source& source, pixel::Rows rows)
{
    rows.alpha = source.alphaBits + (rows.src - source.bits);
    rows.alphaStride = rows.srcStride;
    return rows;
}

// 17-level alpha bytes above 16 have no weight; they count as opaque.
inline uint32_t level17(uint32_t alpha) { return alpha > 16 ? 16 : alpha; }

// Weight index of a glyph code: bit 7 is full weight, else the low nibble plus one.
inline uint32_t glyphWeight(uint32_t code) { return (code & 0x80) != 0 ? 16 : (code & 15) + 1; }

// Alpha weighed by a mask on the 256-level scale; a full mask leaves the alpha as it is.
inline uint32_t maskedAlpha256(uint32_t mask, uint32_t alpha)
{
    return mask == 255 ? alpha : ((mask + 1) * alpha) >> 8;
}

inline int clampLevel(int level) { return level < 0 ? 0 : (level > 16 ? 16 : level); }

// Copies, level and glyph blends. Levels run 0..16 (16 opaque); keys are kNoKey or an index.
void copyColor(const Source& source, const pixel::Rows& rows);
void copyColorKeyed(const Source& source, const pixel::Rows& rows, int key);
void blendLevel(const Source& source, const pixel::Rows& rows, int level);
void blendLevelKeyed(const Source& source, const pixel::Rows& rows, int level, int key);
void addColor(const Source& source, const pixel::Rows& rows);
void addColorLevel(const Source& source, const pixel::Rows& rows, int level);
void blendIndexLevel17(const Source& source, const pixel::Rows& rows, int level, int key);
void blendIndexAlpha256(const Source& source, const pixel::Rows& rows, int level);

// Glyph codes (with the key) and alpha-index bytes (without it) draw by their own rules
// whatever planes the caller gives; true when the pixel mode was one of those.
bool blendPixelMode(const Source& source, const pixel::Rows& rows, int level, int key);

// Mask (over the target) and protect (over the source) planes.
void addColorMask(const Source& source, const pixel::Rows& rows);
void addColorMaskLevel(const Source& source, const pixel::Rows& rows, int level);
void blendMaskLevel(const Source& source, const pixel::Rows& rows, int level);
void blendProtectLevel(const Source& source, const pixel::Rows& rows, int level);
void blendMaskProtectLevel(const Source& source, const pixel::Rows& rows, int level);
void blendMaskLevelKeyed(const Source& source, const pixel::Rows& rows, int level, int key);

// Alpha-plane kernels: rows.alpha is the alpha byte of the first source pixel and
// rows.alphaStride the source stride. The 17-level
// kernels take a level 0..16, the 256-level ones an opacity where 255 or more means full.
void blendAlpha17(const Source& source, const pixel::Rows& rows);
void blendAlpha256(const Source& source, const pixel::Rows& rows);
void blendAlpha17Level(const Source& source, const pixel::Rows& rows, int level);
void blendAlpha256Level(const Source& source, const pixel::Rows& rows, int opacity);
void blendAlpha17Mask(const Source& source, const pixel::Rows& rows);
void blendAlpha256Mask(const Source& source, const pixel::Rows& rows);
void blendAlpha17MaskLevel(const Source& source, const pixel::Rows& rows, int level);
void blendAlpha256MaskLevel(const Source& source, const pixel::Rows& rows, int opacity);
void blendAlpha17ProtectLevel(const Source& source, const pixel::Rows& rows, int level);
void blendAlpha256ProtectLevel(const Source& source, const pixel::Rows& rows, int opacity);
void blendAlpha17MaskProtectLevel(const Source& source, const pixel::Rows& rows, int level);
void blendAlpha256MaskProtectLevel(const Source& source, const pixel::Rows& rows, int opacity);

} // namespace blend8
