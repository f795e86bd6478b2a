// The virtual slots of the surface classes, which scenario DLLs call by position. The
// compiler gives the destructor two entries, so slot n of the table is entry n + 1 from
// slot 1 on.

#include "SurfaceTestHelpers.h"

#include "graphics/FCVSurface.h"
#include "graphics/FCVSurface24.h"
#include "graphics/UxLayerVSurface.h"

#include <gtest/gtest.h>

namespace {

using surfacetest::slotOf;

TEST(SurfaceLayout, EightBitSlots)
{
    EXPECT_EQ(slotOf(static_cast<void (FCVSurface::*)(const FCPathName&, int, int)>(&FCVSurface::load)), 2);
    EXPECT_EQ(slotOf(&FCVSurface::loadDib), 5);
    EXPECT_EQ(slotOf(&FCVSurface::create), 6);
    EXPECT_EQ(slotOf(static_cast<void (FCVSurface::*)(FCVSurface*, int, int, int, int, int, int, int, int, int)>(&FCVSurface::stretchBlt)), 10);
    EXPECT_EQ(slotOf(static_cast<void (FCVSurface::*)(FCDeviceContext*, int, int, int, int, int, int)>(&FCVSurface::draw)), 15);
    EXPECT_EQ(slotOf(static_cast<void (FCVSurface::*)(FCDeviceContext*, const FCRect*)>(&FCVSurface::tile)), 20);
    EXPECT_EQ(slotOf(&FCVSurface::setPaletteEntries), 22);
    EXPECT_EQ(slotOf(&FCVSurface::write), 28);
    EXPECT_EQ(slotOf(&FCVSurface::writeBmp), 32);
    EXPECT_EQ(slotOf(&FCVSurface::invalidate), 33);
    EXPECT_EQ(slotOf(&UxLayerVSurface8::invalidate), 33);
}

TEST(SurfaceLayout, ThirtyTwoBitSlots)
{
    EXPECT_EQ(slotOf(&FCVSurface24::loadDib), 2);
    EXPECT_EQ(slotOf(&FCVSurface24::loadFile), 5);
    EXPECT_EQ(slotOf(&FCVSurface24::stretchBltColor), 9);
    EXPECT_EQ(slotOf(static_cast<void (FCVSurface24::*)(FCDeviceContext*, int, int, int, int, int, int)>(&FCVSurface24::draw)), 14);
    EXPECT_EQ(slotOf(&FCVSurface24::capture), 16);
    EXPECT_EQ(slotOf(&FCVSurface24::read), 21);
    EXPECT_EQ(slotOf(&FCVSurface24::writeBmp), 24);
    EXPECT_EQ(slotOf(&UxLayerVSurface24::invalidate), 25);
}

} // namespace
