// The virtual slots of the surface classes, which scenario DLLs call by position.

#include "support/SlotIndex.h"

#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/FCVSurface24.h"
#include "graphics/surface/UxLayerVSurface.h"

#include <gtest/gtest.h>

namespace {

// Each number pins one place in the table, so a virtual function added ahead of create would move
// it from 5 to 6 and shift the later ones as well.
TEST(SurfaceLayout, EightBitSlots)
{
    // The cast picks one overload; the bare name of an overloaded member gives slotIndex no single
    // type to work with.
    EXPECT_EQ(slotIndex(static_cast<void (FCVSurface::*)(const FCPathName&, int, int)>(&FCVSurface::load)), 1);
    EXPECT_EQ(slotIndex(&FCVSurface::loadDib), 4);
    EXPECT_EQ(slotIndex(&FCVSurface::create), 5);
    EXPECT_EQ(slotIndex(static_cast<void (FCVSurface::*)(FCVSurface*, int, int, int, int, int, int, int, int, int)>(&FCVSurface::stretchBlt)), 9);
    EXPECT_EQ(slotIndex(static_cast<void (FCVSurface::*)(FCDeviceContext*, int, int, int, int, int, int)>(&FCVSurface::draw)), 14);
    EXPECT_EQ(slotIndex(static_cast<void (FCVSurface::*)(FCDeviceContext*, const FCRect*)>(&FCVSurface::tile)), 19);
    EXPECT_EQ(slotIndex(&FCVSurface::setPaletteEntries), 21);
    EXPECT_EQ(slotIndex(&FCVSurface::write), 27);
    EXPECT_EQ(slotIndex(&FCVSurface::writeBmp), 31);
    EXPECT_EQ(slotIndex(&FCVSurface::invalidate), 32);
    // The layer class must keep invalidate in the same slot as FCVSurface, or a call by position
    // would reach another function.
    EXPECT_EQ(slotIndex(&UxLayerVSurface8::invalidate), 32);
}

// This class has its own numbering: loadDib is 1 here but 4 in FCVSurface.
TEST(SurfaceLayout, ThirtyTwoBitSlots)
{
    EXPECT_EQ(slotIndex(&FCVSurface24::loadDib), 1);
    EXPECT_EQ(slotIndex(&FCVSurface24::loadFile), 4);
    EXPECT_EQ(slotIndex(&FCVSurface24::stretchBltColor), 8);
    EXPECT_EQ(slotIndex(static_cast<void (FCVSurface24::*)(FCDeviceContext*, int, int, int, int, int, int)>(&FCVSurface24::draw)), 13);
    EXPECT_EQ(slotIndex(&FCVSurface24::capture), 15);
    EXPECT_EQ(slotIndex(&FCVSurface24::read), 20);
    EXPECT_EQ(slotIndex(&FCVSurface24::writeBmp), 23);
    EXPECT_EQ(slotIndex(&UxLayerVSurface24::invalidate), 24);
}

} // namespace
