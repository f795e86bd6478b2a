#include "graphics/present/UxDirect3D.h"

#include <gtest/gtest.h>

TEST(UxDirect3D, AdapterZeroIsThePrimaryMonitorAndTheOthersFollowInOrder)
{
    struct Case {
        int monitor;
        int primary;
        int count;
        int adapter;
    };
    const Case cases[] = {
        { 1, 1, 1, 0 }, { 0, 1, 1, 0 },                                   // 0 stands for the primary
        { 1, 2, 3, 1 }, { 2, 2, 3, 0 }, { 3, 2, 3, 2 },
        { 4, 2, 3, 0 }, { -1, 2, 3, 0 },                                  // out of range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monitor);
        EXPECT_EQ(c.adapter, UxDirect3D::adapterFor(c.monitor, c.primary, c.count));
    }
}

TEST(UxDirect3D, ThePrimaryMonitorAnswersItsCapabilities)
{
    UxDirect3D direct3D;
    ASSERT_TRUE(direct3D.isAvailable());
    D3DCAPS9 caps = {};
    EXPECT_TRUE(direct3D.getDeviceCaps(&caps, 1));
    EXPECT_GT(caps.MaxTextureWidth, 0u);
}
