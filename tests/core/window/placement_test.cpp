// Moving windows: the usable screen area beside a task bar on each side, keeping a window
// inside it, and move on a real window.

#include "core/values/FCRect.h"
#include "core/window/FCWindow.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

namespace {

// RECT has no comparison of its own. The checks below use it inside EXPECT_TRUE, since the
// templates behind EXPECT_EQ would not look up an operator in this unnamed namespace.
bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct AreaCase {
    const char* side;
    RECT bar;
    RECT expected;   // left, top = origin; right, bottom = origin + usable size
};

TEST(UsableArea, ATaskBarOnEachSideIsTakenOff)
{
    // What is taken off is the bar's full thickness, even the part outside the screen. The bar
    // from 730 to 770 is 40 high, so 768 - 40 leaves 728; the one from -2 to 62 is 64 wide, so the
    // area starts at 64.
    const AreaCase cases[] = {
        {"bottom", {0, 728, 1024, 768}, {0, 0, 1024, 728}},
        {"right", {984, 0, 1024, 768}, {0, 0, 984, 768}},
        {"top", {0, 0, 1024, 30}, {0, 30, 1024, 768}},
        {"left", {0, 0, 60, 768}, {60, 0, 1024, 768}},
        // A bar reaching past the screen's corner still counts by its edges.
        {"bottom, wider than the screen", {-2, 730, 1026, 770}, {0, 0, 1024, 728}},
        {"left, taller than the screen", {-2, -2, 62, 770}, {64, 0, 1024, 768}},
    };
    for (const AreaCase& c : cases) {
        RECT area = FCWindow::usableArea(1024, 768, &c.bar);
        EXPECT_TRUE(area == c.expected) << c.side << ": " << area.left << "," << area.top << "," << area.right
                                        << "," << area.bottom;
    }
    // Without a bar the whole screen is usable.
    RECT whole = FCWindow::usableArea(800, 600, nullptr);
    EXPECT_TRUE(whole == (RECT{0, 0, 800, 600}));
}

// fits is the expected answer of keepInside. When it is false, the expected position equals the
// one passed in.
struct PlaceCase {
    const char* what;
    RECT area;
    int x, y, width, height;
    bool fits;
    int expectedX, expectedY;
};

// A window over the far edge is pulled back by its own size: 900 + 200 passes 1024, so x becomes
// 824, and 700 + 100 passes 768, so y becomes 668. The limit is inclusive: 964 wide just fits
// between 60 and 1024, while a height of 729 in an area of 728 is refused.
TEST(UsableArea, AWindowIsKeptInsideTheArea)
{
    const RECT left{60, 0, 1024, 768};
    const RECT top{0, 30, 1024, 768};
    const RECT bottom{0, 0, 1024, 728};
    const PlaceCase cases[] = {
        {"-1, -1 beside a left bar goes to the bar's width", left, -1, -1, 200, 100, true, 60, 0},
        {"past the right and bottom edges", left, 900, 700, 200, 100, true, 824, 668},
        {"under a left bar", left, 10, 10, 200, 100, true, 60, 10},
        {"under a top bar", top, 0, 0, 100, 730, true, 0, 30},
        {"past the bottom beside a top bar", top, 0, 500, 100, 300, true, 0, 468},
        {"above a bottom bar", bottom, 100, 700, 300, 200, true, 100, 528},
        {"inside stays", bottom, 100, 100, 300, 200, true, 100, 100},
        {"exactly the area", left, 0, 0, 964, 768, true, 60, 0},
        {"wider than the area", left, -1, -1, 1000, 100, false, -1, -1},
        {"taller than the area", bottom, 5, 5, 100, 729, false, 5, 5},
    };
    for (const PlaceCase& c : cases) {
        // keepInside writes through the pointers, so it gets copies and the table stays constant.
        int x = c.x;
        int y = c.y;
        EXPECT_EQ(FCWindow::keepInside(c.area, &x, &y, c.width, c.height), c.fits) << c.what;
        EXPECT_EQ(x, c.expectedX) << c.what;
        EXPECT_EQ(y, c.expectedY) << c.what;
    }
}

// Gives a fixed place and a size of 320 by 240, the values the move test measures against.
class PlainWindow : public FCWindow {
public:
    ~PlainWindow() override { DestroyWindow(m_handle); }
    const char* getClassName() const override { return "PlacementWindow"; }
    int getShowCommand() const override { return SW_SHOWNOACTIVATE; }
    int getX() const override { return 50; }
    int getY() const override { return 60; }
    int getWidth() const override { return 320; }
    int getHeight() const override { return 240; }
};

TEST(Move, ZeroSizeKeepsTheSizeAndAWindowTooLargeIsStillMoved)
{
    PlainWindow window;
    EXPECT_TRUE(window.move(1, 2, 3, 4, FALSE, TRUE));   // no window: nothing to do
    ASSERT_TRUE(window.createEx());
    // Zero width and height mean "leave the size", so the window must still measure 320 by 240 at
    // its new place.
    EXPECT_TRUE(window.move(70, 80, 0, 0, FALSE, FALSE));
    RECT rect;
    window.getWindowRect(&rect);
    EXPECT_EQ(rect.left, 70);
    EXPECT_EQ(rect.top, 80);
    EXPECT_EQ(rect.right - rect.left, 320);
    EXPECT_EQ(rect.bottom - rect.top, 240);

    // The rectangle is 200 wide and starts off the screen. The last argument asks for the window
    // to be kept inside the usable area; the exact place depends on the machine's task bar, so
    // only lower bounds are checked.
    EXPECT_TRUE(window.move(FCRect(-50, -40, 150, 60), FALSE, TRUE));
    window.getWindowRect(&rect);
    EXPECT_GE(rect.left, 0);
    EXPECT_GE(rect.top, 0);
    EXPECT_EQ(rect.right - rect.left, 200);

    // The system may cap the size at the screen's; the place is the one asked for.
    EXPECT_FALSE(window.move(-1, -1, GetSystemMetrics(SM_CXSCREEN) + 100, 100, FALSE, TRUE));
    // The false answer says that the window does not fit, not that it stayed put: it was moved to
    // the requested -1, -1 without correction.
    window.getWindowRect(&rect);
    EXPECT_EQ(rect.left, -1);
    EXPECT_EQ(rect.top, -1);
}

} // namespace
