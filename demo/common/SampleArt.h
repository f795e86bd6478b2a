#pragma once
// The sample game's pictures as functions of the pixel: the host tool make-sample-art paints
// them into BMP files at build time, and the end-to-end test works out from the same
// functions what the screen must show. No Windows header: the tool is a host program.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sampleart {

struct Rgb {
    uint8_t red, green, blue;
};

inline uint32_t rgbWord(Rgb c)   // 0x00RRGGBB
{
    return uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue;
}

// The title's background: dusk, red rising downward, blue falling, a little green across.
const int titleWidth = 800, titleHeight = 600;
inline Rgb titleColour(int x, int y)
{
    return Rgb{uint8_t(0x30 + y * 0xA0 / titleHeight), uint8_t(0x20 + x * 0x40 / titleWidth),
        uint8_t(0x90 - y * 0x60 / titleHeight)};
}

// The heroine: a head and a body, each with a soft rim in her alpha plane (17 levels, 16
// opaque), which is 8 exactly on each shape's outline.
const int heroineWidth = 240, heroineHeight = 400;
const int headX = 120, headY = 90, headRadius = 60;
const int bodyX = 120, bodyY = 290, bodyHalfWidth = 100, bodyHalfHeight = 120;
const Rgb hair{0x58, 0x38, 0x28}, skin{0xF8, 0xD8, 0xC0}, dress{0x30, 0x58, 0xC0};

inline double headDepth(int x, int y)   // pixels inside the outline; negative outside
{
    return headRadius - std::hypot(double(x - headX), double(y - headY));
}
inline double bodyDepth(int x, int y)
{
    const double nx = double(x - bodyX) / bodyHalfWidth, ny = double(y - bodyY) / bodyHalfHeight;
    return (1.0 - std::sqrt(nx * nx + ny * ny)) * bodyHalfWidth;
}
inline int heroineLevel(int x, int y)
{
    const double depth = std::max(headDepth(x, y), bodyDepth(x, y));
    return int(std::clamp(std::lround(8 + 2 * depth), 0L, 16L));
}
inline Rgb heroineColour(int x, int y)
{
    if (headDepth(x, y) >= bodyDepth(x, y))
        return y < headY - 20 ? hair : skin;
    return dress;
}
// A point on the head's outline, where she is blended half and half with what lies behind.
const int heroineEdgeX = headX + headRadius, heroineEdgeY = headY;

// The message window under the first chapter's line: a dark pane that lets the stage show
// through, in a white frame, with corners cut off; 256 alpha levels.
const int windowWidth = 760, windowHeight = 110, windowFrame = 3, windowCorner = 12;
const Rgb windowPane{0x10, 0x18, 0x48}, windowRim{0xFF, 0xFF, 0xFF};
const int windowPaneAlpha = 160;
inline bool insideWindow(int x, int y, int inset)
{
    const int left = x - inset, top = y - inset, right = windowWidth - 1 - inset - x,
              bottom = windowHeight - 1 - inset - y;
    const int corner = windowCorner - inset;
    return left >= 0 && top >= 0 && right >= 0 && bottom >= 0 && std::min(left, right) + std::min(top, bottom) >= corner;
}
inline Rgb windowColour(int x, int y)
{
    return insideWindow(x, y, windowFrame) ? windowPane : windowRim;
}
inline int windowAlpha(int x, int y)
{
    return insideWindow(x, y, windowFrame) ? windowPaneAlpha : insideWindow(x, y, 0) ? 255 : 0;
}

} // namespace sampleart
