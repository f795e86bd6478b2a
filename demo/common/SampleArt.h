#pragma once
// The sample game's pictures as functions of the pixel: the host tool make-sample-art paints
// them into BMP files at build time, the effect-frames program paints them small for the
// guide's table of effects, and the end-to-end test works out from the same functions what
// the screen must show. No Windows header: the tools are host programs.
//
// The place (a meadow under a wide sky with a house, a tree, hills on the horizon, the sun
// and its light and shade) is one 8-bit picture of palette indexes, painted once for every
// time of day: only its colour table tells day from dusk and night. Each material has 16
// shades, from its shadow to its full light, at index material x 16 + shade.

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

inline Rgb mix(Rgb a, Rgb b, double t)   // a at 0, b at 1
{
    auto channel = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return Rgb{channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue)};
}

enum class Time { day, dusk, night };

// The materials of the place, one ramp of 16 shades each.
enum Material : int {
    sky, star, sun, cloud, hills, grass, path, wall, roof, glass, door, trunk, leaves, trim, spare, ball,
};
const int shades = 16;
inline int paletteIndex(Material material, int shade)
{
    return int(material) * shades + std::clamp(shade, 0, shades - 1);
}

namespace detail {

// A 4 x 4 ordered threshold in 0 to 1, which dithers a shade between its two neighbours.
inline double threshold(int x, int y)
{
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (bayer[y & 3][x & 3] + 0.5) / 16.0;
}
inline int dithered(double shade, int x, int y)
{
    const double base = std::floor(shade);
    return int(base) + (shade - base > threshold(x, y) ? 1 : 0);
}

// A small hash of a pixel, 0 to 1, for the leaves' grain and the stars.
inline double grain(int x, int y)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// Where a point (in units of the picture's height, X across and Y down) lies against the
// line from a to b: positive on its left.
inline double side(double ax, double ay, double bx, double by, double x, double y)
{
    return (bx - ax) * (y - ay) - (by - ay) * (x - ax);
}
inline bool insideQuad(const double (&q)[4][2], double x, double y)   // corners in either turn
{
    int left = 0, right = 0;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const double s = side(q[i][0], q[i][1], q[j][0], q[j][1], x, y);
        left += s > 0;
        right += s < 0;
    }
    return left == 0 || right == 0;
}

// The sun's light on a surface of this normal (x right, y down, z towards the viewer).
inline double sunlight(double nx, double ny, double nz)
{
    const double lx = -0.55, ly = -0.55, lz = 0.63;   // from the upper left, in front
    return std::max(0.0, nx * lx + ny * ly + nz * lz);
}

} // namespace detail

// The place's layout, in units of the picture's height (X from 0 to 4/3, Y from 0 to 1).
const double horizonY = 0.60;
const double sunX = 0.11, sunY = 0.13, sunRadius = 0.045;

// The palette index of the place at pixel (x, y) of a width x height picture.
inline int placeIndex(int x, int y, int width, int height)
{
    using namespace detail;
    const double X = (x + 0.5) / height, Y = (y + 0.5) / height;
    const double aspect = double(width) / height;
    const double u = X / aspect;   // 0 to 1 across

    // The tree: a trunk and a crown of four balls of leaves, lit from the upper left.
    {
        const double trunkX = 0.29, trunkTop = 0.40, trunkBottom = 0.765;
        const double halfWidth = 0.016 + 0.010 * std::clamp((Y - trunkTop) / (trunkBottom - trunkTop), 0.0, 1.0);
        struct Ball {
            double x, y, r, lift;
        };
        const Ball crown[] = {{0.29, 0.31, 0.105, 0.02}, {0.215, 0.39, 0.085, 0.0}, {0.37, 0.385, 0.09, 0.0},
            {0.30, 0.22, 0.075, 0.04}, {0.29, 0.43, 0.07, 0.05}};
        double best = -1, nx = 0, ny = 0, nz = 0;
        for (const Ball& b : crown) {
            const double dx = (X - b.x) / b.r, dy = (Y - b.y) / b.r, d2 = dx * dx + dy * dy;
            if (d2 >= 1)
                continue;
            const double z = std::sqrt(1 - d2);
            if (z * b.r + b.lift > best) {
                best = z * b.r + b.lift;
                nx = dx, ny = dy, nz = z;
            }
        }
        if (best >= 0) {
            const double shade = 3 + 11 * sunlight(nx, ny, nz) + 2.5 * (grain(x / 2, y / 2) - 0.5);
            return paletteIndex(leaves, int(std::lround(shade)));
        }
        if (Y >= trunkTop && Y < trunkBottom && std::abs(X - trunkX) < halfWidth) {
            const double across = (X - trunkX) / halfWidth;   // -1 to 1
            const double shade = 3 + 10 * sunlight(across, 0, std::sqrt(std::max(0.0, 1 - across * across)));
            return paletteIndex(trunk, int(std::lround(shade)));
        }
    }

    // The house: a lit front with its gable, a side in shade, the roof's slope and a
    // chimney, a door and windows.
    {
        const double left = 0.75, right = 0.99, wallTop = 0.47, bottom = 0.72, apexX = 0.87, apexY = 0.35;
        const double depthX = 0.15, depthY = 0.02;
        const double roofQuad[4][2] = {{apexX, apexY}, {right, wallTop}, {right + depthX, wallTop + depthY},
            {apexX + depthX, apexY + depthY}};
        const double sideQuad[4][2] = {{right, wallTop}, {right, bottom}, {right + depthX, bottom - depthY},
            {right + depthX, wallTop + depthY}};
        const bool inFront = X >= left && X < right && Y < bottom
            && (Y >= wallTop || (side(left, wallTop, apexX, apexY, X, Y) > 0 && side(apexX, apexY, right, wallTop, X, Y) > 0));
        // The chimney stands on the slope, in front of it.
        const double chimneyLeft = 1.04, chimneyRight = 1.075, chimneyTop = 0.31, chimneyBottom = 0.43;
        if (!inFront && X >= chimneyLeft && X < chimneyRight && Y >= chimneyTop && Y < chimneyBottom) {
            const bool lit = X < chimneyLeft + 0.012;
            return paletteIndex(trim, lit ? 9 : 5);
        }
        if (insideQuad(roofQuad, X, Y) && !inFront) {
            // Tiles in rows along the slope, each row a little darker at its lower edge.
            const double along = side(apexX, apexY, right, wallTop, X, Y) / 0.16;
            const double row = along * 9 - std::floor(along * 9);
            return paletteIndex(roof, int(std::lround(9 - 3 * row)));
        }
        if (insideQuad(sideQuad, X, Y)) {
            const double sx = (X - right) / depthX;
            const double wy = Y + depthY * sx;   // the wall's own height
            if (sx > 0.3 && sx < 0.75 && wy > 0.535 && wy < 0.61)
                return paletteIndex(glass, sx < 0.33 || sx > 0.72 || wy < 0.54 || wy > 0.605 ? 2 : 6);
            return paletteIndex(wall, 6);
        }
        if (inFront) {
            // The gable's edges carry the roof's trim.
            if (Y < wallTop + 0.008
                && (side(left, wallTop, apexX, apexY, X, Y) < 0.0016 || side(apexX, apexY, right, wallTop, X, Y) < 0.0016))
                return paletteIndex(trim, 4);
            const double doorLeft = 0.85, doorRight = 0.89, doorTop = 0.585;
            if (X >= doorLeft && X < doorRight && Y >= doorTop) {
                if (std::hypot(X - 0.882, Y - 0.655) < 0.005)
                    return paletteIndex(door, 15);
                return paletteIndex(door, X < doorLeft + 0.005 || Y < doorTop + 0.005 ? 11 : 7);
            }
            for (const double windowLeft : {0.775, 0.915}) {
                const double wx = (X - windowLeft) / 0.05, wy = (Y - 0.525) / 0.07;
                if (wx >= -0.12 && wx < 1.12 && wy >= -0.1 && wy < 1.1) {
                    const bool frame = wx < 0 || wx >= 1 || wy < 0 || wy >= 1 || std::abs(wx - 0.5) < 0.06
                        || std::abs(wy - 0.5) < 0.05;
                    return frame ? paletteIndex(trim, 13) : paletteIndex(glass, int(std::lround(12 - 6 * wy)));
                }
            }
            return paletteIndex(wall, int(std::lround(14 - 2 * (Y - apexY) / (bottom - apexY))));
        }
    }

    if (Y < horizonY) {
        // The sun (the moon by night) and its glow; clouds; the hills; the sky and its stars.
        const double d = std::hypot(X - sunX, Y - sunY) / sunRadius;
        if (d < 1)
            return paletteIndex(sun, int(std::lround(15 - 2 * d * d)));
        struct Puff {
            double x, y, rx, ry;
        };
        const Puff clouds[] = {{0.62, 0.14, 0.09, 0.03}, {0.70, 0.12, 0.07, 0.035}, {0.76, 0.145, 0.08, 0.025},
            {1.12, 0.24, 0.07, 0.022}, {1.18, 0.225, 0.05, 0.025}};
        for (const Puff& p : clouds) {
            const double cx = (X - p.x) / p.rx, cy = (Y - p.y) / p.ry;
            if (cx * cx + cy * cy < 1)
                return paletteIndex(cloud, dithered(13 - 7 * std::max(0.0, cy), x, y));
        }
        const double ridge = horizonY - 0.05 - 0.028 * std::sin(u * 5.3 + 0.9) - 0.016 * std::sin(u * 13.1 + 2.2);
        if (Y >= ridge)
            return paletteIndex(hills, dithered(6 + 7 * (Y - ridge) / (horizonY - ridge), x, y));
        const double height = std::clamp(Y / horizonY, 0.0, 0.999);
        if (d < 2.2)
            return paletteIndex(sun, dithered(11 * (2.2 - d) / 1.2, x, y));
        const int shade = dithered(height * 15, x, y);
        if (Y < 0.45 && grain(x, y) > 0.9985)
            return paletteIndex(star, shade);
        return paletteIndex(sky, shade);
    }

    // The ground: the path to the door, the meadow, and the shadows the house and the tree
    // cast away from the sun.
    const double closeness = (Y - horizonY) / (1 - horizonY);   // 0 on the horizon, 1 at the bottom
    const double houseShadow[4][2] = {{0.99, 0.72}, {1.14, 0.70}, {1.30, 0.74}, {1.12, 0.775}};
    const double tx = (X - 0.41) / 0.15, ty = (Y - 0.775) / 0.025;
    const bool shadowed = insideQuad(houseShadow, X, Y) || tx * tx + ty * ty < 1;
    const double pathX = 0.87 + (0.64 - 0.87) * std::clamp((Y - 0.72) / 0.28, 0.0, 1.0);
    const double pathHalf = 0.02 + 0.11 * std::clamp((Y - 0.72) / 0.28, 0.0, 1.0);
    if (Y >= 0.715 && std::abs(X - pathX) < pathHalf)
        return paletteIndex(path, dithered((shadowed ? 5 : 10) + 4 * closeness, x, y));
    const double rows = 0.6 * std::sin(Y * 160 + std::sin(X * 9) * 2);
    return paletteIndex(grass, dithered((shadowed ? 4 : 8) + 6 * closeness + rows, x, y));
}

namespace detail {

inline Rgb lit(Rgb base, Rgb light, double shade)
{
    const double f = 0.28 + 0.72 * shade / 15.0;
    auto channel = [f](uint8_t b, uint8_t l) { return uint8_t(std::clamp(std::lround(b * l / 255.0 * f), 0L, 255L)); };
    return Rgb{channel(base.red, light.red), channel(base.green, light.green), channel(base.blue, light.blue)};
}

inline Rgb skyAt(Time time, double height)   // 0 at the top, 1 on the horizon
{
    switch (time) {
    case Time::day:
        return mix(Rgb{0x3A, 0x6E, 0xD2}, Rgb{0xC4, 0xE2, 0xF6}, height);
    case Time::dusk:
        return height < 0.6 ? mix(Rgb{0x2A, 0x26, 0x66}, Rgb{0xA8, 0x58, 0x88}, height / 0.6)
                            : mix(Rgb{0xA8, 0x58, 0x88}, Rgb{0xF8, 0xA0, 0x50}, (height - 0.6) / 0.4);
    case Time::night:
        break;
    }
    return mix(Rgb{0x06, 0x0A, 0x24}, Rgb{0x28, 0x34, 0x60}, height);
}

} // namespace detail

// The colour of a palette index of the place at a time of day.
inline Rgb placeColour(Time time, int index)
{
    using namespace detail;
    const Material material = Material(index / shades);
    const int shade = index % shades;
    const double height = (shade + 0.5) / shades;
    const Rgb light = time == Time::day ? Rgb{0xFF, 0xFF, 0xFF}
        : time == Time::dusk            ? Rgb{0xE0, 0xA0, 0x80}
                                        : Rgb{0x50, 0x60, 0x90};
    switch (material) {
    case sky:
        return skyAt(time, height);
    case star:
        return time == Time::night ? Rgb{0xF0, 0xF0, 0xFF} : skyAt(time, height);
    case sun: {
        const Rgb disc = time == Time::day ? Rgb{0xFF, 0xFA, 0xE0}
            : time == Time::dusk           ? Rgb{0xFF, 0xB0, 0x58}
                                           : Rgb{0xEE, 0xEE, 0xD8};
        const Rgb around = skyAt(time, sunY / horizonY);
        const double glow = time == Time::night ? 0.35 : 0.85;
        return shade >= 12 ? mix(disc, Rgb{0xFF, 0xFF, 0xFF}, (shade - 12) / 6.0)
                           : mix(around, disc, glow * shade / 12.0);
    }
    case cloud: {
        const Rgb white = time == Time::day ? Rgb{0xFF, 0xFF, 0xFF}
            : time == Time::dusk            ? Rgb{0xFF, 0xC8, 0xB0}
                                            : Rgb{0x50, 0x58, 0x78};
        return mix(mix(white, skyAt(time, 0.3), 0.55), white, shade / 15.0);
    }
    case hills:
        return mix(lit(Rgb{0x60, 0x80, 0x98}, light, shade), skyAt(time, 1.0), 0.35 * (1 - shade / 15.0));
    case grass:
        return lit(Rgb{0x62, 0xB0, 0x40}, light, shade);
    case path:
        return lit(Rgb{0xD8, 0xBC, 0x88}, light, shade);
    case wall:
        return lit(Rgb{0xF4, 0xEA, 0xD8}, light, shade);
    case roof:
        return lit(Rgb{0xC0, 0x50, 0x38}, light, shade);
    case glass:
        return time == Time::night ? mix(Rgb{0xC0, 0x80, 0x30}, Rgb{0xFF, 0xE0, 0x90}, shade / 15.0)
                                   : lit(Rgb{0x90, 0xB8, 0xD8}, light, shade);
    case door:
        return lit(Rgb{0x88, 0x54, 0x30}, light, shade);
    case trunk:
        return lit(Rgb{0x80, 0x58, 0x38}, light, shade);
    case leaves:
        return lit(Rgb{0x48, 0x98, 0x38}, light, shade);
    case trim:
        return lit(Rgb{0xE8, 0xE0, 0xD0}, light, shade);
    case spare:
        return Rgb{0, 0, 0};
    case ball:
        return mix(lit(Rgb{0xE0, 0x30, 0x30}, light, shade), Rgb{0xFF, 0xFF, 0xFF}, shade == 15 ? 0.6 : 0.0);
    }
    return Rgb{0, 0, 0};
}

inline Rgb placeColour(Time time, int x, int y, int width, int height)
{
    return placeColour(time, placeIndex(x, y, width, height));
}

// The heroine: a head and a body, each with a soft rim in her alpha plane (17 levels, 16
// opaque), which is 8 exactly on each shape's outline; hair, a face, a dress with its collar
// and ribbon, lit from the upper left like the place. Her colours come from a table of her
// own; her 8-bit picture shows her where her level is 8 or more, and index 0 elsewhere, its
// key.
const int heroineWidth = 240, heroineHeight = 400;
const int headX = 120, headY = 90, headRadius = 60;
const int bodyX = 120, bodyY = 290, bodyHalfWidth = 100, bodyHalfHeight = 120;

inline double headDepth(int x, int y)   // pixels inside the outline; negative outside
{
    return headRadius - std::hypot(double(x - headX), double(y - headY));
}
inline double bodyDepth(int x, int y)
{
    const double nx = double(x - bodyX) / bodyHalfWidth, ny = double(y - bodyY) / bodyHalfHeight;
    return (1.0 - std::sqrt(nx * nx + ny * ny)) * bodyHalfWidth;
}
inline double neckDepth(int x, int y)
{
    return std::min(18.0 - std::abs(x - headX), std::min(double(y - headY), double(bodyY - 100 - y)));
}
inline int heroineLevel(int x, int y)
{
    const double depth = std::max({headDepth(x, y), bodyDepth(x, y), neckDepth(x, y)});
    return int(std::clamp(std::lround(8 + 2 * depth), 0L, 16L));
}

// Her materials, 16 shades each from index 16 on.
enum HeroinePart : int { outside, hair, skin, dress, collar, ribbon, eye, cheek };
inline int heroinePartIndex(int x, int y)   // her colour's index, her rim included
{
    using namespace detail;
    auto index = [](HeroinePart part, double shade) { return int(part) * shades + std::clamp(int(std::lround(shade)), 0, 15); };
    if (neckDepth(x, y) > std::max(headDepth(x, y), bodyDepth(x, y)))
        return index(skin, 9 + 3 * (x < headX));
    if (headDepth(x, y) >= bodyDepth(x, y)) {
        const double dx = double(x - headX) / headRadius, dy = double(y - headY) / headRadius;
        const double nz = std::sqrt(std::max(0.0, 1 - dx * dx - dy * dy));
        const double light = sunlight(dx, dy, nz);
        // The hair: a cap over the brow and locks down both sides, with a shine on the top.
        const bool cap = y < headY - 18 + 6 * std::sin(x * 0.25);
        if (cap || (std::abs(x - headX) > 44 && y < headY + 40)) {
            const bool shine = cap && std::abs(std::hypot(double(x - headX + 14), double(y - headY + 12)) - 44) < 4;
            return index(hair, shine ? 14 : 3 + 8 * light);
        }
        for (const int eyeX : {headX - 22, headX + 22}) {
            const double ex = double(x - eyeX) / 7, ey = double(y - headY - 8) / 9;
            if (ex * ex + ey * ey < 1)
                return index(eye, std::hypot(ex + 0.35, ey + 0.4) < 0.38 ? 15 : 4 + 4 * (1 - ey));
            const double cx = double(x - eyeX - (eyeX < headX ? -6 : 6)) / 9, cy = double(y - headY - 24) / 5;
            if (cx * cx + cy * cy < 1)
                return index(cheek, 9 + 4 * light);
        }
        const double mouth = std::hypot(double(x - headX), double(y - headY - 24));
        if (std::abs(mouth - 12) < 1.5 && y > headY + 30)
            return index(ribbon, 6);
        return index(skin, 11 + 4 * light);
    }
    const double dx = double(x - bodyX) / bodyHalfWidth, dy = double(y - bodyY) / bodyHalfHeight;
    const double light = sunlight(dx, dy * 0.5, std::sqrt(std::max(0.0, 1 - dx * dx)));
    const int fromTop = y - (bodyY - bodyHalfHeight);
    if (std::abs(x - bodyX) < 14 && fromTop >= 22 && fromTop < 40)
        return index(ribbon, 8 + 6 * light);
    if (fromTop < 48 && std::abs(x - bodyX) < 58 - fromTop)
        return index(collar, 8 + 7 * light);
    return index(dress, 4 + 11 * light);
}
inline Rgb heroinePalette(int index)
{
    using namespace detail;
    const Rgb bases[] = {{0, 0, 0}, {0x70, 0x48, 0x30}, {0xFC, 0xDC, 0xC4}, {0x38, 0x60, 0xC8}, {0xFF, 0xFF, 0xFF},
        {0xD8, 0x30, 0x48}, {0x40, 0x30, 0x58}, {0xF8, 0xB0, 0xB0}};
    const int part = index / shades, shade = index % shades;
    if (part <= outside || part > cheek)
        return Rgb{0, 0, 0};
    if (part == eye && shade == 15)
        return Rgb{0xFF, 0xFF, 0xFF};
    return lit(bases[part], Rgb{0xFF, 0xFF, 0xFF}, shade);
}
inline int heroineIndex(int x, int y)   // her 8-bit picture
{
    return heroineLevel(x, y) >= 8 ? heroinePartIndex(x, y) : 0;
}
inline Rgb heroineColour(int x, int y)   // her colour plane, under her alpha plane
{
    return heroinePalette(heroinePartIndex(x, y));
}
// A point on the head's outline, where she is blended half and half with what lies behind.
const int heroineEdgeX = headX + headRadius, heroineEdgeY = headY;

// The place's pictures as the game ships them.
const int placeWidth = 800, placeHeight = 600;

// The message window under the lines of text: a dark pane that lets the picture show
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

// The ball that rolls over the meadow: four frames of 32 x 32 of the place's ball ramp, lit
// from the upper left, a white band around it turning a quarter from frame to frame; the
// rest is the key, an index the place never shows.
const int ballSize = 32, ballFrames = 4;
const int ballKey = int(spare) * shades;
inline int ballIndex(int frame, int x, int y)
{
    const double r = ballSize / 2.0 - 1, dx = (x + 0.5 - ballSize / 2.0) / r, dy = (y + 0.5 - ballSize / 2.0) / r;
    const double d2 = dx * dx + dy * dy;
    if (d2 >= 1)
        return ballKey;
    const double nz = std::sqrt(1 - d2);
    const double turn = frame * 3.14159265358979 / 8;
    const double across = dx * std::cos(turn) + nz * std::sin(turn);   // the band's place as the ball turns
    if (std::abs(across) < 0.2 && nz > 0.15)
        return paletteIndex(trim, int(std::lround(6 + 9 * detail::sunlight(dx, dy, nz))));
    if (std::hypot(dx + 0.38, dy + 0.38) < 0.22)
        return paletteIndex(ball, 15);
    return paletteIndex(ball, int(std::lround(3 + 11 * detail::sunlight(dx, dy, nz))));
}

// The mouse pointer: an arrow with a dark outline, its hot spot at its tip.
const int pointerSize = 32, pointerHotX = 1, pointerHotY = 1;
enum PointerPart : int { pointerNone, pointerOutline, pointerFill };
const Rgb pointerLight{0xFF, 0xF6, 0xE0}, pointerDark{0x40, 0x24, 0x18};
inline bool insidePointer(int x, int y)
{
    const double shape[7][2] = {{1, 1}, {1, 22}, {6, 17}, {10, 26}, {14, 24}, {10, 16}, {17, 16}};
    bool inside = false;
    for (int i = 0, j = 6; i < 7; j = i++) {
        const double xi = shape[i][0], yi = shape[i][1], xj = shape[j][0], yj = shape[j][1];
        if ((yi > y + 0.5) != (yj > y + 0.5) && x + 0.5 < (xj - xi) * (y + 0.5 - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}
inline int pointerPart(int x, int y)
{
    if (insidePointer(x, y))
        return pointerFill;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (insidePointer(x + dx, y + dy))
                return pointerOutline;
    return pointerNone;
}

} // namespace sampleart
