// Easing and the animated values: the eased part of a change, an integer at rest, and an
// area whose rectangles move and remember where they were.

#include "engine/anim/Easing.h"
#include "engine/anim/UxAreaData.h"
#include "engine/anim/UxCalcData.h"
#include "engine/layers/FCRectSet.h"

#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/FCVSurface24.h"

#include <gtest/gtest.h>

namespace {

TEST(Easing, EachModeReachesItsPartOfTheChange)
{
    struct Case {
        int mode, delta;
        unsigned t, duration;
        int expected;
    };
    const Case cases[] = {
        {easeLinear, 100, 25, 100, 25},
        {easeQuadratic, 100, 50, 100, 25},
        {easeSquareRoot, 100, 30, 100, 54},
        {easeLogarithmic, 100, 50, 100, 84},
        {easeQuadratic, -100, 50, 100, -25},
        {easeLogarithmic, 100, 0, 100, 0},
        {easeQuadratic, 100, 100, 100, 100},   // at the duration: the whole change
        {easeLogarithmic, -7, 500, 100, -7},
        {easeSquareRoot, 0, 10, 100, 0},
        {easeLinear, 40, 0xFFFFFFFFu, 100, 40},   // times compare unsigned
        // Past 65535 the squares need 64 bits: no wrap, and 65536 squared is no zero divisor.
        {easeQuadratic, 100, 50000, 70000, 51},
        {easeQuadratic, 100, 32768, 65536, 25},
        {easeQuadratic, 2000000000, 3000000000u, 4000000000u, 1125000000},
        {easeLogarithmic, 100, 0, 1, 0},   // the only time below a duration of 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(easeDelta(c.mode, c.delta, c.t, c.duration), c.expected)
            << "mode " << c.mode << " delta " << c.delta << " t " << c.t;
    EXPECT_EQ(easeValue(easeLinear, 10, 30, 100, 200, 150), 20);
}

TEST(AnimatedValues, AnIntegerMovesFromStartToEndAndRestsWhenTheyAgree)
{
    UxIntData level;
    level.set(16);
    level.m_current = 5;
    level.calc(10, -1);
    EXPECT_EQ(level.m_current, 5);   // start = end: nothing, not even the current value

    level.m_start = 0;
    level.m_end = 16;
    level.m_duration = 8;
    level.calc(4, easeLinear);
    EXPECT_EQ(level.m_current, 8);
    level.m_defaultMode = easeQuadratic;
    level.calc(4, -1);
    EXPECT_EQ(level.m_current, 4);
    level.calc(9, -1);
    EXPECT_EQ(level.m_current, 16);
}

TEST(AnimatedValues, AnAreaEasesItsRectanglesAndRemembersWhereItWas)
{
    UxAreaData area;
    area.set(1, 2, 0, 0, 10, 10, 20, 20, 0, -1);   // dw, dh of 0 or less: the source's
    EXPECT_EQ(area.m_destination, FCRect(20, 20, 30, 30));
    area.calc(5, -1);   // no start or end rectangles: at rest
    EXPECT_EQ(area.m_destination, FCRect(20, 20, 30, 30));
    EXPECT_TRUE(area.m_previousDestination.isEmpty());

    area.m_destinationStart = FCRect(0, 0, 10, 10);
    area.m_destinationEnd = FCRect(100, 0, 110, 10);
    area.m_duration = 10;
    area.calc(5, easeLinear);
    EXPECT_EQ(area.m_destination, FCRect(50, 0, 60, 10));
    EXPECT_EQ(area.m_previousDestination, FCRect(20, 20, 30, 30));
    area.calc(12, easeLinear);
    EXPECT_EQ(area.m_destination, FCRect(100, 0, 110, 10));

    area.moveTo(100, 0);   // already there: nothing
    EXPECT_TRUE(area.m_oldDestination.isEmpty());
    area.moveTo(90, 5);
    EXPECT_EQ(area.m_oldDestination, FCRect(100, 0, 110, 10));
    EXPECT_EQ(area.m_destination, FCRect(90, 5, 100, 15));
    EXPECT_EQ(area.m_destinationEnd, FCRect(90, 5, 100, 15));
    EXPECT_TRUE(area.isChanged());

    FCRect united;
    area.unionDirtyRect(united, 1, 1);
    EXPECT_EQ(united, FCRect(51, 1, 111, 16));
    FCRectSet dirty;
    area.addDirtyRects(&dirty, 0, 0);
    EXPECT_EQ(dirty.boundingRect(true), FCRect(50, 0, 110, 15));
}

TEST(AnimatedValues, ADestinationOfAnotherSizeIsDrawnThroughTheScaledCache)
{
    FCVSurface24 picture(120, 50);
    picture.fill(RGB(0, 0, 200), nullptr);
    FCVSurface24 target(200, 100);
    target.fill(RGB(0, 0, 0), nullptr);
    UxAreaData area;
    area.set(0, 0, 10, 0, 100, 50, 0, 0, 200, 100);
    FCVSurface24* cache = nullptr;
    ASSERT_TRUE(area.drawTo24(&picture, &target, nullptr, 16, 0, 0, &cache, nullptr, nullptr));
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->width(), 220);   // its point (20, 0) on the destination's top-left
    EXPECT_EQ(cache->height(), 100);
    EXPECT_EQ(target.pixelAddress(100, 50)[0], 200);
    EXPECT_FALSE(area.isChanged());

    // Unchanged, the cache is drawn again as it is; cut by a clip, only that part is drawn.
    FCVSurface24* kept = cache;
    target.fill(RGB(0, 0, 0), nullptr);
    const FCRect clip(0, 0, 10, 10);
    ASSERT_TRUE(area.drawTo24(&picture, &target, &clip, 16, 0, 0, &cache, nullptr, nullptr));
    EXPECT_EQ(cache, kept);
    EXPECT_EQ(target.pixelAddress(5, 5)[0], 200);
    EXPECT_EQ(target.pixelAddress(50, 50)[0], 0);

    // An 8-bit picture scales through a 32-bit copy.
    FCVSurface small(4, 4, 1);
    RGBQUAD table[256] = {};
    table[1] = RGBQUAD{0, 180, 0, 0};
    small.setPaletteEntries(table, 0, 256);
    UxAreaData grown;
    grown.set(0, 0, 0, 0, 4, 4, 0, 0, 8, 8);
    FCVSurface24* cache8 = nullptr;
    ASSERT_TRUE(grown.drawTo8(&small, &target, nullptr, 16, 20, 20, &cache8, nullptr, nullptr));
    EXPECT_EQ(target.pixelAddress(27, 27)[1], 180);
    delete cache;
    delete cache8;

    // A source without width or height has nothing to scale: nothing is drawn, no cache made.
    for (const FCRect& source : {FCRect(0, 0, 0, 0), FCRect(5, 5, 5, 9), FCRect(5, 5, 9, 5)}) {
        UxAreaData empty;
        empty.set(0, 0, source.left(), source.top(), source.width(), source.height(), 0, 0, 10, 10);
        FCVSurface24* none = nullptr;
        EXPECT_FALSE(empty.drawTo24(&picture, &target, nullptr, 16, 0, 0, &none, nullptr, nullptr));
        EXPECT_FALSE(empty.drawTo8(&small, &target, nullptr, 16, 0, 0, &none, nullptr, nullptr));
        EXPECT_EQ(none, nullptr);
    }
}

} // namespace
