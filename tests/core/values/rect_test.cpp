// FCRect: normalising, Win32 intersection and union, clamping, aspect fitting, the text
// form and the drawn frame.

#include "core/values/FCRect.h"
#include "core/text/FCString.h"

#include <gtest/gtest.h>

namespace {

::testing::AssertionResult edgesAre(const FCRect& rect, int left, int top, int right, int bottom)
{
    if (rect.left() == left && rect.top() == top && rect.right() == right && rect.bottom() == bottom)
        return ::testing::AssertionSuccess();
    // EXPECT_TRUE alone would say only that the edges differ; this adds the actual ones to the
    // failure.
    return ::testing::AssertionFailure() << "(" << rect.left() << ", " << rect.top() << ", " << rect.right() << ", "
                                         << rect.bottom() << ")";
}

// Edges that come in reversed are swapped, so left <= right and top <= bottom hold afterwards. A
// width of -4 from x = 10 ends at 6 and becomes 6 to 10. adjust() adds each value to its own edge:
// left 12 against right 10 becomes 10 to 12.
TEST(FCRect, ConstructionAndSettingNormalise)
{
    EXPECT_TRUE(edgesAre(FCRect(), 0, 0, 0, 0));
    EXPECT_TRUE(edgesAre(FCRect(10, 20, 0, 0), 0, 0, 10, 20));
    EXPECT_TRUE(edgesAre(FCRect(RECT{5, 1, 2, 8}), 2, 1, 5, 8));
    EXPECT_TRUE(edgesAre(FCRect().setXYWH(10, 10, -4, 6), 6, 10, 10, 16));
    EXPECT_TRUE(edgesAre(FCRect(0, 0, 10, 10).adjust(12, 0, 0, 0), 10, 0, 12, 10));
    EXPECT_TRUE(edgesAre(FCRect(0, 0, 10, 10).moveTo(-5, 3), -5, 3, 5, 13));
    EXPECT_TRUE(edgesAre(FCRect(0, 0, 10, 10).offset(1, 2), 1, 2, 11, 12));
    FCRect sized(3, 4, 10, 14);
    EXPECT_EQ(sized.width(), 7);
    EXPECT_EQ(sized.height(), 10);
    EXPECT_FALSE(sized.isEmpty());
    // A width of zero is enough to be empty, whatever the height.
    EXPECT_TRUE(FCRect(3, 4, 3, 9).isEmpty());
}

TEST(FCRect, ContainsIsHalfOpenForPointsAndInclusiveForRectangles)
{
    FCRect square(0, 0, 10, 10);
    EXPECT_TRUE(square.contains(0, 0));
    EXPECT_TRUE(square.contains(9, 9));
    // The right and bottom edges lie just outside for a point, as in Win32. For a rectangle they
    // may coincide with the outer edges, which is why the square contains its equal below.
    EXPECT_FALSE(square.contains(10, 5));
    EXPECT_FALSE(square.contains(5, 10));
    EXPECT_FALSE(square.contains(-1, 5));
    EXPECT_TRUE(square.contains(FCRect(0, 0, 10, 10)));
    EXPECT_TRUE(square.contains(FCRect(2, 2, 5, 5)));
    EXPECT_FALSE(square.contains(FCRect(2, 2, 11, 5)));
}

TEST(FCRect, IntersectionAndUnionFollowWin32)
{
    FCRect a(0, 0, 10, 10);
    // The result is stored in the rectangle itself, and the return value tells whether anything is
    // left of it.
    EXPECT_TRUE(a.intersect(FCRect(5, 5, 20, 20)));
    EXPECT_TRUE(edgesAre(a, 5, 5, 10, 10));
    FCRect apart(0, 0, 10, 10);
    // Loose edges are taken as they are, not normalised: 20 to 5 is an empty rectangle. Swapped to
    // 5 to 20 it would overlap the square. A miss also clears the rectangle to zeros.
    EXPECT_FALSE(apart.intersect(20, 20, 5, 5));
    EXPECT_TRUE(edgesAre(apart, 0, 0, 0, 0));
    FCRect touching(0, 0, 10, 10);
    // A shared edge is no overlap, because the right edge does not belong to the rectangle.
    EXPECT_FALSE(touching.intersects(FCRect(10, 0, 20, 10)));
    EXPECT_TRUE(touching.intersects(FCRect(9, 9, 20, 20)));
    EXPECT_TRUE(edgesAre(touching, 0, 0, 10, 10));   // intersects leaves it alone

    EXPECT_TRUE(edgesAre(FCRect(0, 0, 10, 10).unite(FCRect(20, 5, 30, 30)), 0, 0, 30, 30));
    EXPECT_TRUE(edgesAre(FCRect(0, 0, 0, 0).unite(FCRect(2, 3, 4, 5)), 2, 3, 4, 5));
    EXPECT_TRUE(edgesAre(FCRect(2, 3, 4, 5).unite(5, 5, 0, 0), 2, 3, 4, 5));
    // Both are empty, one without width and one without height. The union is then all zeros and
    // keeps neither position.
    EXPECT_TRUE(edgesAre(FCRect(1, 1, 1, 5).unite(FCRect(7, 7, 9, 7)), 0, 0, 0, 0));
}

TEST(FCRect, ClampIntoMovesWithTheSizeKept)
{
    struct Case {
        FCRect rect;
        FCRect expected;
    };
    // The size is kept in every case. 90 to 120 is 30 wide and moves left until it ends at 100, so
    // it starts at 70. A rectangle wider than the bounds cannot fit: its left edge goes to the
    // left bound and the right one sticks out, here 0 to 200.
    const FCRect bounds(0, 0, 100, 80);
    const Case cases[] = {
        {FCRect(10, 10, 20, 20), FCRect(10, 10, 20, 20)},     // inside: unchanged
        {FCRect(90, 70, 120, 100), FCRect(70, 50, 100, 80)},  // out at right and bottom
        {FCRect(-10, -5, 10, 5), FCRect(0, 0, 20, 10)},       // out at left and top
        {FCRect(-50, 10, 150, 20), FCRect(0, 10, 200, 20)},   // wider than the bounds
    };
    for (const Case& c : cases) {
        FCRect moved(c.rect);
        moved.clampInto(bounds);
        EXPECT_EQ(moved, c.expected) << c.rect.left() << "," << c.rect.top();
    }
}

// Only the ratio of the rectangle counts, not its size or place. 800x600 in 1920x1080 is limited
// by the height: the width becomes 1080 * 800 / 600 = 1440, and the remaining 480 are split into
// 240 on each side. A zero side gives no ratio to work with.
TEST(FCRect, FitAspectCentresTheLargestRectangleOfTheSameAspect)
{
    struct Case {
        FCRect rect;
        int areaWidth;
        int areaHeight;
        FCRect expected;
    };
    const Case cases[] = {
        {FCRect(0, 0, 4, 3), 800, 800, FCRect(0, 100, 800, 700)},
        {FCRect(0, 0, 3, 4), 800, 800, FCRect(100, 0, 700, 800)},
        {FCRect(0, 0, 800, 600), 1920, 1080, FCRect(240, 0, 1680, 1080)},
        {FCRect(0, 0, 3, 4), 300, 800, FCRect(0, 200, 300, 600)},
        {FCRect(0, 0, 0, 5), 640, 480, FCRect(0, 0, 640, 480)},   // no aspect: the whole area
        {FCRect(0, 0, 5, 0), 640, 480, FCRect(0, 0, 640, 480)},
    };
    for (const Case& c : cases) {
        FCRect fitted(c.rect);
        fitted.fitAspect(c.areaWidth, c.areaHeight);
        EXPECT_EQ(fitted, c.expected) << c.rect.width() << "x" << c.rect.height();
    }
}

TEST(FCRect, TextFormRoundTrips)
{
    FCString text("[");
    // The text holds x, y, width and height, not the four edges: 110 - 10 = 100 and 70 - 20 = 50.
    // It is appended to what the string already holds.
    FCRect(10, 20, 110, 70).toString(text, ",");
    EXPECT_TRUE(text == "[10,20,100,50");

    FCString in("10,20,100,50");
    FCRect parsed;
    parsed.fromString(in, ",");
    EXPECT_EQ(parsed, FCRect(10, 20, 110, 70));

    // Blanks around the numbers, the prefixes 0x and 0b and trailing text are all accepted. Width
    // 3 from -5 gives right -2; 0b11 is 3, so the bottom is 16 + 3 = 19.
    FCString spaced("  -5 , 0x10 ,3,0b11 rest");
    FCRect prefixed;
    prefixed.fromString(spaced, ", ");
    EXPECT_TRUE(edgesAre(prefixed, -5, 16, -2, 19));

    FCString negative("10,10,-4,-4");
    FCRect unnormalised;
    // Reading text does not normalise, unlike construction and setXYWH(): 10 - 4 leaves right and
    // bottom at 6, before left and top.
    unnormalised.fromString(negative, ",");
    EXPECT_TRUE(edgesAre(unnormalised, 10, 10, 6, 6));
}

TEST(FCRect, DrawFrameOutlinesTheInsetRectangle)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 12;
    // A negative height makes the bitmap top-down, so row y starts at y * 12 in the pixel lookup
    // below. Rows of 32-bit pixels need no padding.
    info.bmiHeader.biHeight = -12;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, 12, 12, WHITENESS);
    int modeBefore = GetROP2(dc);

    // The last two numbers are the pen width, 1, and the inset, 2. The inset rectangle runs from 2
    // to 10 with the right and bottom edges outside, so the last red pixel is at 9.
    FCRect(0, 0, 12, 12).drawFrame(dc, RGB(255, 0, 0), 1, 2, R2_COPYPEN);
    // GDI may still hold drawing calls back in a batch. They must be carried out before the
    // bitmap's memory is read directly.
    GdiFlush();
    EXPECT_EQ(GetROP2(dc), modeBefore);
    auto pixel = [&](int x, int y) { return static_cast<const DWORD*>(bits)[y * 12 + x] & 0xFFFFFF; };
    // In the bitmap red is the third byte, 0xFF0000, while RGB(255, 0, 0) is 0x0000FF. The lookup
    // masks off the unused top byte.
    const DWORD red = 0xFF0000;
    const DWORD white = 0xFFFFFF;
    EXPECT_EQ(pixel(2, 2), red);
    EXPECT_EQ(pixel(9, 2), red);
    EXPECT_EQ(pixel(9, 9), red);
    EXPECT_EQ(pixel(2, 9), red);
    EXPECT_EQ(pixel(5, 2), red);
    EXPECT_EQ(pixel(1, 1), white);
    EXPECT_EQ(pixel(10, 10), white);
    EXPECT_EQ(pixel(5, 5), white);

    // A bitmap cannot be deleted while it is selected into a device context, so the earlier one
    // goes back first.
    SelectObject(dc, previousBitmap);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

} // namespace
