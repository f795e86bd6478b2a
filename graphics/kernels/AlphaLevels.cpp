/*
 * Converts alpha bytes between the two scales and derives a soft-edged plane from a colour key.
 * The array functions run the single-value ones over a buffer in place. buildSoftRim works on
 * scratch in three passes, each needing the one before: classify the pixels, mark those beside the
 * key, then write the plane from the marks.
 */
#include "graphics/kernels/AlphaLevels.h"

#include <cstring>

namespace alpha {

uint8_t alphaLevelToByte(int level)
{
    if (level < 0 || level > 16)
        return 0;
    // Level 16 would give 256, which does not fit a byte and would wrap to 0.
    return level == 16 ? 255 : static_cast<uint8_t>(level * 16);
}

uint8_t alphaByteToLevel(uint8_t value)
{
    if (value < 8)
        return 0;
    // Bytes 8..15 would divide to 0; they get level 1 and so keep some weight. At the top, level
    // 15 becomes 240 and returns as 15, while 248 already counts as 16.
    if (value < 32)
        return 1;
    if (value < 248)
        return static_cast<uint8_t>(value / 16);
    return 16;
}

void alphaLevelsToBytes(uint8_t* bytes, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[i] = alphaLevelToByte(bytes[i]);
}

void alphaBytesToLevels(uint8_t* bytes, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[i] = alphaByteToLevel(bytes[i]);
}

void clampAlphaLevels(uint8_t* bytes, int count)
{
    for (int i = 0; i < count; ++i) {
        if (bytes[i] > 16)
            bytes[i] = 16;
    }
}

void buildSoftRim(uint8_t* plane, int planePitch, const uint8_t* picture, int picturePitch,
    int width, int height, uint8_t key, uint8_t* scratch)
{
    // The picture inside a one-pixel frame that is never the key, as 0 (key) or 16.
    const int framedWidth = width + 2;
    // The frame lets the neighbour tests read one pixel past each side without leaving scratch,
    // and since it is not 0, the picture's own border does not count as a key edge.
    std::memset(scratch, 16, size_t(framedWidth) * (height + 2));
    auto at = [&](int x, int y) -> uint8_t& { return scratch[(y + 1) * framedWidth + (x + 1)]; };
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = picture + (height - 1 - y) * picturePitch;
        for (int x = 0; x < width; ++x)
            at(x, y) = row[x] == key ? 0 : 16;
    }
    auto zeroNeighbours = [&](int x, int y) {
        return (at(x - 1, y) == 0) + (at(x + 1, y) == 0) + (at(x, y - 1) == 0) + (at(x, y + 1) == 0);
    };
    // Edge marks: 16 next to the key becomes 8. Only 16 turns into 8 and the test looks for
    // 0, so changing the bytes in place does not change the result.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (at(x, y) == 16 && zeroNeighbours(x, y) > 0)
                at(x, y) = 8;
        }
    }
    for (int y = 0; y < height; ++y) {
        uint8_t* row = plane + (height - 1 - y) * planePitch;
        for (int x = 0; x < width; ++x) {
            if (at(x, y) == 0)
                continue;
            // Example with a key column at x = 0 and none elsewhere: x = 1 has one zero neighbour
            // and gets 8, x = 2 touches that mark and gets 12, x = 3 gets 16. A pixel with two
            // zero neighbours is marked 8 in scratch but written as 4.
            const int zeros = zeroNeighbours(x, y);
            if (zeros >= 2)
                row[x] = 4;
            else if (zeros == 1)
                row[x] = 8;
            else {
                const bool nearEdge = at(x - 1, y) == 8 || at(x + 1, y) == 8 || at(x, y - 1) == 8
                    || at(x, y + 1) == 8;
                row[x] = nearEdge ? 12 : 16;
            }
        }
    }
}

} // namespace alpha
