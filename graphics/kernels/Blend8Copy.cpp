// Opaque and keyed copies, constant-level blends, additive copies and the two byte-code
// pixel modes. Dispatch first, then the plain loop or its vector twin.
#include "graphics/kernels/Blend8.h"
#include "graphics/kernels/Blend8Vector.h"

namespace blend8 {

using pixel::Rows;
using pixel::Sample;

namespace {

bool hasSse2(const Source& source)
{
    // This asks for the processor bit alone, where the blends ask useSse2() or useMmx(). It suits
    // just those kernels whose result does not depend on the path.
    return (source.cpuFeatures & cpuFeatureSse2) != 0;
}

// Non-temporal stores only for whole rows of 64 pixels or more of a picture too large for the
// cache; elsewhere they are slower and evict the target that the next blend reads.
bool worthStreaming(const Rows& rows)
{
    return rows.width >= 64 && pixel::worthStreaming(rows.width, rows.height, 4);
}

// Additive copies may be asked to fill the target from its bottom row upward.
Rows additiveRows(const Source& source, Rows rows)
{
    if ((source.drawingFlags & kDrawAdditiveBottomUp) != 0) {
        // Rows are stepped by subtracting the stride, so this moves to the last row; for height 3
        // it is two strides away. The negated stride then walks back. The source is left alone, so
        // its first row lands on the target's last one. The height must be at least 1.
        rows.dst -= (rows.height - 1) * rows.dstStride;
        rows.dstStride = -rows.dstStride;
    }
    return rows;
}

} // namespace

// Returns true when the source's pixel mode has taken over the draw, and the caller must then
// stop. Both kernels clamp the level themselves and draw nothing at 0, so true does not mean that
// pixels changed. The key reaches the glyph mode alone.
bool blendPixelMode(const Source& source, const Rows& rows, int level, int key)
{
    if (source.pixelMode == kModeGlyph) {
        blendIndexLevel17(source, rows, level, key);
        return true;
    }
    if (source.pixelMode == kModeIndexAlpha) {
        blendIndexAlpha256(source, rows, level);
        return true;
    }
    return false;
}

void copyColor(const Source& source, const Rows& rows)
{
    if (source.pixelMode == kModeIndexAlpha) {
        blendIndexAlpha256(source, rows, 16);
        return;
    }
    // Alpha is tested before the additive flag, so a source with both is blended by its alpha
    // unless kDrawIgnoreAlpha is set.
    if (source.hasAlpha() && (source.drawingFlags & kDrawIgnoreAlpha) == 0) {
        blendAlpha17(source, withAlpha(source, rows));
        return;
    }
    if (source.isAdditive()) {
        addColor(source, rows);
        return;
    }
    // Empty rectangles leave before the streaming test and the loops, which would otherwise be
    // handed a zero or negative size.
    if (rows.width <= 0 || rows.height <= 0)
        return;
    // The output is the same on every path, so the path follows what the processor can do.
    if (hasSse2(source)) {
        sse2::copyColor(source, rows, worthStreaming(rows));
        return;
    }
    const Palette colors = source.colors();
    const int width = rows.width;
    pixel::eachRow<0>(rows, [=](uint8_t* dst, const uint8_t* src, const uint8_t*, const uint8_t*, const uint8_t*) {
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            // On this little-endian processor the lowest byte is the leftmost pixel: indices 5, 6,
            // 7, 8 load as 0x08070605, so the shifts 0, 8, 16 and 24 follow the order of the
            // target pixels.
            const uint32_t four = pixel::load32(src + x);
            pixel::store32(dst + 4 * x, colors[four & 0xFF]);
            pixel::store32(dst + 4 * x + 4, colors[(four >> 8) & 0xFF]);
            pixel::store32(dst + 4 * x + 8, colors[(four >> 16) & 0xFF]);
            pixel::store32(dst + 4 * x + 12, colors[four >> 24]);
        }
        // The last width % 4 pixels go singly, so that no load or store passes the end of the row.
        for (; x < width; ++x)
            pixel::store32(dst + 4 * x, colors[src[x]]);
    });
}

void copyColorKeyed(const Source& source, const Rows& rows, int key)
{
    // On this path the alpha alone decides what shows, and the key is not passed on.
    if (source.hasAlpha() && (source.drawingFlags & kDrawIgnoreAlpha) == 0) {
        blendAlpha17(source, withAlpha(source, rows));
        return;
    }
    if (hasSse2(source)) {
        sse2::copyColorKeyed(source, rows, key);
        return;
    }
    // Four pixels at a time where none of them is the key.
    const Palette colors = source.colors();
    const int width = rows.width;
    // A key outside 0..255 equals no index. The flag keeps it away from hasByte, which looks for a
    // byte value, and lets whole blocks be copied.
    const bool keyIsIndex = key >= 0 && key <= 255;
    pixel::eachRow<0>(rows, [=](uint8_t* dst, const uint8_t* src, const uint8_t*, const uint8_t*, const uint8_t*) {
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            const uint32_t four = pixel::load32(src + x);
            if (!keyIsIndex || !pixel::hasByte(four, uint32_t(key))) {
                pixel::store32(dst + 4 * x, colors[four & 0xFF]);
                pixel::store32(dst + 4 * x + 4, colors[(four >> 8) & 0xFF]);
                pixel::store32(dst + 4 * x + 8, colors[(four >> 16) & 0xFF]);
                pixel::store32(dst + 4 * x + 12, colors[four >> 24]);
                continue;
            }
            // At least one of the four may be the key, so each index is compared; those equal to
            // the key leave their target pixel untouched.
            for (int i = x; i < x + 4; ++i) {
                if (static_cast<int>(src[i]) != key)
                    pixel::store32(dst + 4 * i, colors[src[i]]);
            }
        }
        for (; x < width; ++x) {
            if (static_cast<int>(src[x]) != key)
                pixel::store32(dst + 4 * x, colors[src[x]]);
        }
    });
}

namespace {

// The constant-level blend of both the plain and the keyed entry, level 1..15.
void blendConstant(const Source& source, const Rows& rows, int level, int key)
{
    if (source.useMmx()) {
        vectorKernels(source).blendLevel(source, rows, level, key);
        return;
    }
    const uint32_t w = static_cast<uint32_t>(level);
    const Palette colors = source.colors();
    pixel::eachPixel<0>(rows, [=](uint8_t* d, Sample p) {
        // The index is compared as a signed int, so a negative key matches nothing and the plain
        // entry can share this loop.
        if (static_cast<int>(p.index) != key)
            pixel::store32(d, pixel::blend16(colors[p.index], pixel::load32(d), w));
    });
}

} // namespace

void blendLevel(const Source& source, const Rows& rows, int level)
{
    level = clampLevel(level);
    if (level == 0)
        return;
    // The pixel modes come before the full-level shortcut, because copyColor knows the index-alpha
    // mode but not the glyph mode and would copy glyph bytes as opaque colours.
    if (blendPixelMode(source, rows, level, kNoKey))
        return;
    if (level == 16) {
        copyColor(source, rows);
        return;
    }
    if (source.isAdditive()) {
        addColorLevel(source, rows, level);
        return;
    }
    if (source.hasAlpha()) {
        blendAlpha17Level(source, withAlpha(source, rows), level);
        return;
    }
    blendConstant(source, rows, level, kNoKey);
}

void blendLevelKeyed(const Source& source, const Rows& rows, int level, int key)
{
    level = clampLevel(level);
    if (level == 0)
        return;
    // The glyph mode must be caught before level 16, since copyColorKeyed does not test for it and
    // would lose the weights held in the indices.
    if (source.pixelMode == kModeGlyph) {
        blendIndexLevel17(source, rows, level, key);
        return;
    }
    if (level == 16) {
        copyColorKeyed(source, rows, key);
        return;
    }
    if (source.hasAlpha()) {
        blendAlpha17Level(source, withAlpha(source, rows), level);
        return;
    }
    blendConstant(source, rows, level, key);
}

void addColor(const Source& source, const Rows& rows)
{
    if (rows.width <= 0 || rows.height <= 0)
        return;
    if (source.hasAlpha()) {
        blendAlpha17(source, withAlpha(source, rows));
        return;
    }
    // The bottom-up order is applied after the alpha test, so it affects additive drawing and not
    // the forwarded alpha blend.
    const Rows target = additiveRows(source, rows);
    if (source.useMmx()) {
        vectorKernels(source).addColor(source, target);
        return;
    }
    const Palette colors = source.colors();
    pixel::eachPixel<0>(target,
        [=](uint8_t* d, Sample p) { pixel::store32(d, pixel::addScaled(colors[p.index], pixel::load32(d), 1, 0)); });
}

void addColorLevel(const Source& source, const Rows& rows, int level)
{
    level = clampLevel(level);
    if (level == 0)
        return;
    if (level == 16) {
        addColor(source, rows);
        return;
    }
    if (source.hasAlpha()) {
        blendAlpha17(source, withAlpha(source, rows));
        return;
    }
    const Rows target = additiveRows(source, rows);
    if (source.useMmx()) {
        vectorKernels(source).addColorLevel(source, target, level);
        return;
    }
    const uint32_t w = static_cast<uint32_t>(level);
    const Palette colors = source.colors();
    // The weight is a sixteenth, hence the shift of 4: level 8 adds half of the entry. addColor
    // uses the same helper with weight 1 and shift 0.
    pixel::eachPixel<0>(target,
        [=](uint8_t* d, Sample p) { pixel::store32(d, pixel::addScaled(colors[p.index], pixel::load32(d), w, 4)); });
}

void blendIndexLevel17(const Source& source, const Rows& rows, int level, int key)
{
    if (level <= 0)
        return;
    level = clampLevel(level);
    if (source.useMmx()) {
        vectorKernels(source).blendIndexLevel17(source, rows, level, key);
        return;
    }
    const uint32_t cap = static_cast<uint32_t>(level);
    const Palette colors = source.colors();
    pixel::eachPixel<0>(rows, [=](uint8_t* d, Sample p) {
        // A negative key skips nothing.
        if (key >= 0 && static_cast<int>(p.index) == key)
            return;
        const uint32_t weight = glyphWeight(p.index);
        // The level is a cap on the glyph's own weight, as in the 17-level alpha kernels: weight
        // 12 at level 8 becomes 8, weight 5 stays 5.
        const uint32_t w = weight < cap ? weight : cap;
        const uint32_t color = colors[p.index];
        // Weight 16 stores the entry itself, fourth byte included, without going through blend16.
        pixel::store32(d, w == 16 ? color : pixel::blend16(color, pixel::load32(d), w));
    });
}

// The index serves twice, as the palette entry to draw and as its own opacity, so index 0 is
// transparent and higher indices cover more.
void blendIndexAlpha256(const Source& source, const Rows& rows, int level)
{
    level = clampLevel(level);
    if (level == 0)
        return;
    if (source.hasAlpha()) {
        blendAlpha17(source, withAlpha(source, rows));
        return;
    }
    // The rule is one on every processor; a picture drawn onto itself keeps the plain loop's
    // order of pixels.
    if (source.useMmx() && !pixel::targetOverlaps<0>(rows)) {
        vectorKernels(source).blendIndexAlpha256(source, rows, level);
        return;
    }
    const Palette colors = source.colors();
    pixel::eachPixel<0>(rows, [=](uint8_t* d, Sample p) {
        if (p.index == 0)
            return;
        // The product is taken before the shift: index 200 at level 8 gives 1600 >> 4 = 100, and
        // index 255 at level 16 gives 255, the largest weight.
        const int w = static_cast<int>(p.index) * level >> 4;
        uint32_t out = pixel::load32(d);
        for (int c = 0; c < 3; ++c) {
            const int s = static_cast<int>(pixel::channel(colors[p.index], c));
            const int t = static_cast<int>(pixel::channel(out, c));
            // Signed division truncates toward zero, so rising and falling steps are equally long:
            // from 100 with weight 100, s = 150 gives 119 and s = 50 gives 81. As the weight stays
            // below 256, the result lies between t and s and cannot spill into the next channel.
            const int moved = t + (s - t) * w / 256; // the step toward s rounds toward t
            out = (out & ~(0xFFu << (8 * c))) | (static_cast<uint32_t>(moved) << (8 * c));
        }
        // The loop replaced three channels, so the target's fourth byte goes back unchanged.
        pixel::store32(d, out);
    });
}

} // namespace blend8
