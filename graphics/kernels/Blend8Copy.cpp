// Opaque and keyed copies, constant-level blends, additive copies and the two byte-code
// pixel modes. Dispatch first, then the plain loop or its MMX twin.
#include "graphics/kernels/Blend8.h"
#include "graphics/kernels/Blend8Mmx.h"

namespace blend8 {

using pixel::Rows;
using pixel::Sample;

namespace {

bool canStream(const Source& source, const Rows& rows)
{
    const uint32_t needed = cpuFeatureSse2 | cpuFeatureLateBrandClass;
    return (source.cpuFeatures & needed) == needed && rows.width >= 64;
}

// Additive copies may be asked to fill the target from its bottom row upward.
Rows additiveRows(const Source& source, Rows rows)
{
    if ((source.drawingFlags & kDrawAdditiveBottomUp) != 0) {
        rows.dst -= (rows.height - 1) * rows.dstStride;
        rows.dstStride = -rows.dstStride;
    }
    return rows;
}

} // namespace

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
    if (source.hasAlpha() && (source.drawingFlags & kDrawIgnoreAlpha) == 0) {
        blendAlpha17(source, withAlpha(source, rows));
        return;
    }
    if (source.isAdditive()) {
        addColor(source, rows);
        return;
    }
    if (rows.width <= 0 || rows.height <= 0)
        return;
    if (canStream(source, rows)) {
        mmx::copyColorStreaming(source, rows);
        return;
    }
    pixel::eachPixel<0>(rows, [&](uint8_t* d, Sample p) { pixel::store32(d, source.color(p.index)); });
}

void copyColorKeyed(const Source& source, const Rows& rows, int key)
{
    if (source.hasAlpha() && (source.drawingFlags & kDrawIgnoreAlpha) == 0) {
        blendAlpha17(source, withAlpha(source, rows));
        return;
    }
    pixel::eachPixel<0>(rows, [&](uint8_t* d, Sample p) {
        if (static_cast<int>(p.index) != key)
            pixel::store32(d, source.color(p.index));
    });
}

namespace {

// The constant-level blend of both the plain and the keyed entry, level 1..15.
void blendConstant(const Source& source, const Rows& rows, int level, int key)
{
    if (source.useMmx()) {
        mmx::blendLevel(source, rows, level, key);
        return;
    }
    const uint32_t w = static_cast<uint32_t>(level);
    pixel::eachPixel<0>(rows, [&](uint8_t* d, Sample p) {
        if (static_cast<int>(p.index) != key)
            pixel::store32(d, pixel::blend16(source.color(p.index), pixel::load32(d), w));
    });
}

} // namespace

void blendLevel(const Source& source, const Rows& rows, int level)
{
    level = clampLevel(level);
    if (level == 0)
        return;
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
    const Rows target = additiveRows(source, rows);
    if (source.useMmx()) {
        mmx::addColor(source, target);
        return;
    }
    pixel::eachPixel<0>(target, [&](uint8_t* d, Sample p) {
        pixel::store32(d, pixel::addScaled(source.color(p.index), pixel::load32(d), 1, 0));
    });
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
        mmx::addColorLevel(source, target, level);
        return;
    }
    const uint32_t w = static_cast<uint32_t>(level);
    pixel::eachPixel<0>(target, [&](uint8_t* d, Sample p) {
        pixel::store32(d, pixel::addScaled(source.color(p.index), pixel::load32(d), w, 4));
    });
}

void blendIndexLevel17(const Source& source, const Rows& rows, int level, int key)
{
    if (level <= 0)
        return;
    level = clampLevel(level);
    if (source.useMmx()) {
        mmx::blendIndexLevel17(source, rows, level, key);
        return;
    }
    const uint32_t cap = static_cast<uint32_t>(level);
    pixel::eachPixel<0>(rows, [&](uint8_t* d, Sample p) {
        if (key >= 0 && static_cast<int>(p.index) == key)
            return;
        const uint32_t weight = glyphWeight(p.index);
        const uint32_t w = weight < cap ? weight : cap;
        const uint32_t color = source.color(p.index);
        pixel::store32(d, w == 16 ? color : pixel::blend16(color, pixel::load32(d), w));
    });
}

void blendIndexAlpha256(const Source& source, const Rows& rows, int level)
{
    level = clampLevel(level);
    if (level == 0)
        return;
    if (source.hasAlpha()) {
        blendAlpha17(source, withAlpha(source, rows));
        return;
    }
    pixel::eachPixel<0>(rows, [&](uint8_t* d, Sample p) {
        if (p.index == 0)
            return;
        const int w = static_cast<int>(p.index) * level >> 4;
        uint32_t out = pixel::load32(d);
        for (int c = 0; c < 3; ++c) {
            const int s = static_cast<int>(pixel::channel(source.color(p.index), c));
            const int t = static_cast<int>(pixel::channel(out, c));
            const int moved = t + (s - t) * w / 256; // the step toward s rounds toward t
            out = (out & ~(0xFFu << (8 * c))) | (static_cast<uint32_t>(moved) << (8 * c));
        }
        pixel::store32(d, out);
    });
}

} // namespace blend8
