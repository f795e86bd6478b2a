// Attached controls: where layout places a control (a table of edge modes, margins, limits,
// a parent without size and the 4-pixel minimum), a real move, and the subclass's life over
// successive openings: a destroyed control lets go, a new one is subclassed again, and a
// procedure installed above ours is left in place.

#include "core/window/controls/UxHeaderControl.h"
#include "core/window/controls/UxListViewControl.h"

#include "support/SlotIndex.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// RECT has no comparison of its own. As text, two rectangles can be compared and a failure shows
// all four edges.
std::string rectText(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
        std::to_string(r.bottom);
}

// One call of placeRect() and its result. The upper two hex digits of the code hold the modes of
// the left and top edges, the lower two those of right and bottom. In the limits the high word is
// the greatest width and the low word the greatest height.
struct PlaceCase {
    const char* what;
    int code;
    RECT oldControl, oldParent, parent, other;
    UINT margins, limits;
    RECT expected;
};

TEST(UxViewControlLayout, EdgeModesTable)
{
    const RECT o = {10, 20, 110, 60};
    const RECT p = {0, 0, 200, 100};
    const RECT none = {};
    // With o in p, the right edge is 90 from the parent's and the bottom 40, so a parent of 300 x
    // 160 gives 210 and 120. Moving only left and top pushes them past the kept edges, and the
    // 4-pixel minimum makes 114 and 84. Mode 4 adds the two high margin bytes to the other
    // control's far edges, 70 + 5 and 90 + 6. Mode 5 uses the two low bytes, 8 on each side.
    const PlaceCase cases[] = {
        {"mode 0 keeps every edge", 0x0000, o, p, {0, 0, 400, 300}, none, 0, 0, o},
        {"right and bottom keep their distances", 0x0011, o, p, {0, 0, 300, 160}, none, 0, 0, {10, 20, 210, 120}},
        {"left and top keep their distances", 0x1100, o, p, {0, 0, 300, 160}, none, 0, 0, {110, 80, 114, 84}},
        {"every edge proportional", 0x2222, o, p, {0, 0, 400, 300}, none, 0, 0, {20, 60, 220, 180}},
        {"proportional into a moved parent", 0x2222, o, p, {50, 10, 250, 110}, none, 0, 0, {60, 30, 160, 70}},
        {"proportional with maximum width and height", 0x2222, o, p, {0, 0, 400, 300}, none, 0, (50u << 16) | 30u,
            {20, 60, 70, 90}},
        {"a parent that had no width or height keeps the edges", 0x2222, o, {0, 0, 0, 0}, {0, 0, 400, 300}, none, 0, 0,
            o},
        {"the other control's edges", 0x3333, o, p, {0, 0, 200, 100}, {30, 40, 70, 90}, 0, 0, {30, 40, 70, 90}},
        {"past the other control, with margins m3 and m2", 0x4400, {10, 20, 200, 200}, p, p, {30, 40, 70, 90},
            0x05060000, 0, {75, 96, 200, 200}},
        {"margins inside the parent", 0x5555, o, p, {0, 0, 300, 200}, none, 0x04040808, 0, {8, 8, 292, 192}},
        {"never narrower or lower than 4", 0x0011, {10, 10, 190, 90}, p, {0, 0, 20, 20}, none, 0, 0, {10, 10, 14, 14}},
        {"unlisted modes keep the edge", 0x6646, o, p, {0, 0, 400, 300}, none, 0, 0, o},
    };
    for (const PlaceCase& c : cases) {
        RECT placed = UxViewControl::placeRect(c.code, c.oldControl, c.oldParent, c.parent, c.other, c.margins, c.limits);
        EXPECT_EQ(rectText(placed), rectText(c.expected)) << c.what;
    }
}

const char parentClass[] = "ViewControlTestParent";

HWND makeParent(int width, int height)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = parentClass;
    RegisterClassA(&windowClass);
    RECT frame = {0, 0, width, height};
    // The sizes asked for are those of the client area, which layout works with, so the frame and
    // title are added on top.
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    return CreateWindowExA(0, parentClass, "parent", WS_OVERLAPPEDWINDOW, 0, 0, frame.right - frame.left,
        frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

HWND makeEdit(HWND parent, int id)
{
    // Placed at 10, 20 with a size of 100 x 40, the same rectangle as `o` in the layout table.
    return CreateWindowExA(0, "EDIT", "text", WS_CHILD | WS_VISIBLE, 10, 20, 100, 40, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

RECT rectInParent(HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    // Turns both corners from screen into parent coordinates; a null window stands for the screen.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

TEST(UxViewControlLayout, MovesTheControlWithItsParent)
{
    HWND parent = makeParent(200, 100);
    HWND edit = makeEdit(parent, 1001);
    UxViewControl control;
    control.attach(parent, 1001);
    EXPECT_EQ(control.getControl(), edit);
    EXPECT_EQ(control.width(), 100);
    RECT frame;
    GetWindowRect(parent, &frame);
    // The frame grows by 100 and 60, and so the client area becomes 300 x 160. That is the table's
    // case for keeping the right and bottom distances, now on a real window. The attach has to
    // come before this, because the old sizes are needed to measure the distances.
    SetWindowPos(parent, nullptr, 0, 0, frame.right - frame.left + 100, frame.bottom - frame.top + 60,
        SWP_NOMOVE | SWP_NOZORDER);
    control.layout(0x0011, nullptr, 0x04040808, 0);
    EXPECT_EQ(rectText(rectInParent(edit)), "10,20,210,120");
    DestroyWindow(parent);
    // Without a control nothing moves and nothing answers.
    UxViewControl detached;
    // Neither call may fail on an object without a control: layout does nothing and the width
    // reads 0.
    detached.layout(0x0011, nullptr, 0, 0);
    EXPECT_EQ(detached.width(), 0);
}

// Messages from WM_APP on are not used by the system's controls, so the answer 77 can only come
// from ProbedControl.
const UINT probeMessage = WM_APP + 1;

// Answers the probe itself; everything else goes on to the control.
class ProbedControl : public UxViewControl {
public:
    LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == probeMessage) {
            ++m_probes;
            return 77;
        }
        return UxViewControl::windowProc(window, message, wParam, lParam);
    }
    int m_probes = 0;
};

std::string windowText(HWND window)
{
    char text[64] = {};
    // Within one process this sends WM_GETTEXT through the window's procedure chain, so a right
    // answer shows that the chain still reaches the control.
    GetWindowTextA(window, text, sizeof text);
    return text;
}

TEST(UxViewControlSubclass, AnObjectServesSuccessiveOpenings)
{
    // One object for all three rounds: each opening makes a new control with the same id, and the
    // object has to let go of the old one before it can be attached again.
    ProbedControl control;
    for (int opening = 0; opening < 3; ++opening) {
        HWND parent = makeParent(200, 100);
        HWND edit = makeEdit(parent, 1001);
        control.attach(parent, 1001);
        ASSERT_TRUE(control.isSubclassed()) << "opening " << opening;
        EXPECT_EQ(SendMessageA(edit, probeMessage, 0, 0), 77) << "opening " << opening;
        EXPECT_EQ(windowText(edit), "text");   // the control's own procedure still runs
        DestroyWindow(parent);
        // The control took its leave with its window: nothing is left to write back into.
        EXPECT_FALSE(control.isSubclassed());
        EXPECT_EQ(control.getControl(), nullptr);
    }
    // One probe for each opening, so none was missed and none was handled twice.
    EXPECT_EQ(control.m_probes, 3);
}

// The procedure that laterSubclass found in place, to which it passes every message.
WNDPROC g_belowLater = nullptr;

LRESULT CALLBACK laterSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcA(g_belowLater, window, message, wParam, lParam);
}

TEST(UxViewControlSubclass, LettingGoRestoresOnlyAProcedureThatIsStillOurs)
{
    HWND parent = makeParent(200, 100);
    HWND edit = makeEdit(parent, 1001);
    // Read before anything is attached, as the value that letting go has to bring back.
    const LONG_PTR original = GetWindowLongPtrA(edit, GWLP_WNDPROC);
    // The window's user data belongs to others; the value must survive subclassing and letting go.
    SetWindowLongPtrA(edit, GWLP_USERDATA, 1234);
    {
        ProbedControl control;
        control.attach(parent, 1001);
        control.unsubclass();
        EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_WNDPROC), original);
        EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_USERDATA), 1234);
        // Attaching the same control again subclasses it again.
        control.attach(parent, 1001);
        EXPECT_EQ(SendMessageA(edit, probeMessage, 0, 0), 77);
    }
    // The first release was an explicit unsubclass(), this one the destructor at the end of the
    // block. Both must restore the procedure.
    EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_WNDPROC), original);

    auto control = std::make_unique<ProbedControl>();
    control->attach(parent, 1001);
    // SetWindowLongPtrA returns the procedure it replaces, which is the one the attach installed.
    // The chain therefore keeps leading through it even after the object is gone.
    g_belowLater = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(laterSubclass)));
    // Writing the original procedure back at this point would cut laterSubclass out of the chain.
    control.reset();
    // The later procedure stays; the gone object is never called, and the chain still ends
    // in the control's own procedure.
    EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(laterSubclass));
    EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_USERDATA), 1234);
    // The edit control answers an unknown message with 0; 77 would mean that the destroyed object
    // was still being called.
    EXPECT_EQ(SendMessageA(edit, probeMessage, 0, 0), 0);
    SetWindowTextA(edit, "after");
    EXPECT_EQ(windowText(edit), "after");
    DestroyWindow(parent);
}

TEST(UxViewControlSlots, VirtualSlotsKeepTheirOrder)
{
    // The position of each virtual function in the class's table is fixed here. Adding or moving a
    // virtual function in UxViewControl shifts the numbers, while the overrides in
    // UxListViewControl keep the slots of the base and the header control's own function comes
    // after them.
    EXPECT_EQ(slotIndex(&UxViewControl::attach), 1);
    EXPECT_EQ(slotIndex(&UxViewControl::attachWindow), 2);
    EXPECT_EQ(slotIndex(&UxViewControl::windowProc), 3);
    EXPECT_EQ(slotIndex(&UxHeaderControl::attachListView), 4);
    EXPECT_EQ(slotIndex(&UxListViewControl::attach), 1);
    EXPECT_EQ(slotIndex(&UxListViewControl::attachWindow), 2);
    EXPECT_EQ(slotIndex(&UxListViewControl::windowProc), 3);
}

} // namespace
