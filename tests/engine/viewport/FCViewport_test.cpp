// The 8-bit and 32-bit viewports on this thread: painting, input mode, click maps
// and magnify records.

#include "engine/viewport/FCViewport.h"
#include "engine/viewport/FCViewport24.h"

#include "support/HostTestWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hosttest::HostWindows;

// Reads what is really on the window, in client coordinates, and not what the viewport's surface
// holds. GetPixel gives CLR_INVALID for a point outside the clipping region, so the window has to
// be visible.
COLORREF screenPixel(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

TEST(Viewport, PaintingCopiesThePictureUnlessSuspended)
{
    HostWindows windows(HostWindows::notActivated);
    FCViewport24 view(windows.client(), "view", 10, 10, 40, 30);
    ASSERT_TRUE(view.create(SW_SHOWNORMAL));
    EXPECT_EQ(view.getTypeId(), 13);
    view.m_surface.fill(RGB(200, 0, 0), nullptr);
    // The pixel is read straight after this call with no message loop in between, so redraw has to
    // paint before it returns.
    view.redraw(nullptr, FALSE);
    EXPECT_EQ(screenPixel(view.getHandle(), 5, 5), RGB(200, 0, 0));

    // While painting is suspended the surface turns blue but the window keeps the red of the last
    // paint. Clearing the flag alone shows nothing; the redraw after it brings the blue to the
    // screen.
    view.m_paintSuspended = 1;
    view.m_surface.fill(RGB(0, 0, 200), nullptr);
    view.redraw(nullptr, FALSE);
    EXPECT_EQ(screenPixel(view.getHandle(), 5, 5), RGB(200, 0, 0));
    view.m_paintSuspended = 0;
    view.redraw(nullptr, FALSE);
    // (39, 29) is the last pixel of the 40 x 30 view, so a copy that stops short of the right or
    // bottom edge shows up here.
    EXPECT_EQ(screenPixel(view.getHandle(), 39, 29), RGB(0, 0, 200));

    EXPECT_EQ(view.sendMessage(0x8001, 0, 0), 0);   // only the layer compositor answers with its view surface

    FCViewport picture(windows.client(), "picture", FCRect(0, 0, 8, 8));
    ASSERT_TRUE(picture.create(SW_SHOWNORMAL));
    RGBQUAD table[256] = {};
    // An RGBQUAD lists blue, green, red, so this is a green of 150. The colour sits at the index
    // it is given to, and the surface is then filled with that index, 3.
    table[3] = RGBQUAD{0, 150, 0, 0};
    picture.m_surface.setPaletteEntries(table, 3, 1);
    picture.m_surface.fill(3, nullptr);
    picture.redraw(nullptr, FALSE);
    EXPECT_EQ(screenPixel(picture.getHandle(), 7, 7), RGB(0, 150, 0));
}

// A viewport in input mode with a caret, as scenario code sets one up.
class InputViewport {
public:
    explicit InputViewport(HWND parent) : m_view(parent, "input", 0, 0, 200, 40)
    {
        m_view.create(SW_SHOWNORMAL);
        m_view.m_inputFont.createFont();
        // The text starts at x = 4, which is why the caret checks below expect 4 plus the measured
        // text width.
        m_view.m_inputX = 4;
        m_view.m_inputY = 2;
        m_view.m_caretWidth = 2;
        m_view.m_caretHeight = 16;
        m_view.m_advance = 3;
        m_view.m_inputMode = 1;
    }
    FCViewport& view() { return m_view; }
    // Sends straight to the window procedure, so each character has been handled by the time the
    // call returns and no message loop is needed.
    void type(UINT message, WPARAM code) { SendMessageA(m_view.getHandle(), message, code, 1); }
    int length() const { return m_view.m_inputText.length(); }
    // Measures the current input text in the input font with GDI, as an independent value for the
    // caret position. The font must be selected first, or the width would be that of the default
    // font, and the old object goes back before the DC is released.
    int measured()
    {
        HDC dc = GetDC(m_view.getHandle());
        HGDIOBJ old = SelectObject(dc, m_view.m_inputFont.handle());
        SIZE size = {0, 0};
        GetTextExtentPoint32A(dc, m_view.m_inputText.text(), length(), &size);
        SelectObject(dc, old);
        ReleaseDC(m_view.getHandle(), dc);
        return size.cx;
    }

private:
    FCViewport m_view;
};

TEST(Viewport, TypedCharactersAdvanceByBlanksUpToTheLimit)
{
    const WPARAM doubleByte = 0x82A0;   // a kana in code page 932: lead byte 0x82
    struct Key {
        UINT message;
        WPARAM code;
        int times;
    };
    struct Case {
        const char* what;
        int limit;
        std::vector<Key> keys;
        int length;
    };
    // A single-byte character adds two blanks and a double-byte one adds three, while a backspace
    // removes one: 'a' twice and a backspace give 2 + 2 - 1 = 3. Both kinds are accepted at 14 of
    // 16 bytes and the double-byte one is refused at 15, so it can pass the limit by one: 14 + 3 =
    // 17. With a limit of 4, two characters fill the text and the rest is dropped.
    const Case cases[] = {
        {"two characters, then a backspace", 16, {{WM_CHAR, 'a', 2}, {WM_CHAR, VK_BACK, 1}}, 3},
        {"control codes and Enter are ignored", 16, {{WM_CHAR, VK_RETURN, 1}, {WM_CHAR, 0x1F, 1}}, 0},
        {"a backspace on nothing", 16, {{WM_CHAR, VK_BACK, 1}}, 0},
        {"the ninth character of 16 bytes is dropped", 16, {{WM_CHAR, 'x', 9}}, 16},
        {"a double-byte character at 14 bytes", 16, {{WM_CHAR, 'x', 7}, {WM_IME_CHAR, doubleByte, 1}}, 17},
        {"none at 15 bytes", 16, {{WM_IME_CHAR, doubleByte, 1}, {WM_CHAR, 'x', 6}, {WM_IME_CHAR, doubleByte, 1}}, 15},
        {"a single-byte IME character is typed as a character", 16, {{WM_IME_CHAR, 'k', 1}}, 2},
        {"a backspace takes one blank of a double-byte advance", 16,
            {{WM_IME_CHAR, doubleByte, 1}, {WM_CHAR, VK_BACK, 1}}, 2},
        {"a small limit", 4, {{WM_CHAR, 'x', 3}, {WM_IME_CHAR, doubleByte, 1}}, 4},
    };
    HostWindows windows(HostWindows::notActivated);
    for (const Case& c : cases) {
        InputViewport input(windows.client());
        input.view().m_inputLimit = c.limit;
        for (const Key& key : c.keys)
            for (int i = 0; i < key.times; ++i)
                input.type(key.message, key.code);
        EXPECT_EQ(input.length(), c.length) << c.what;
        // The text holds blanks in place of the typed characters, so its content follows from its
        // length alone.
        EXPECT_EQ(std::string(input.view().m_inputText.text()), std::string(c.length, ' ')) << c.what;
        // The caret is compared only when something was accepted; for an empty text no position is
        // laid down here.
        if (c.length != 0) {
            EXPECT_EQ(input.view().m_caretX, 4 + input.measured()) << c.what;
        }
    }
}

TEST(Viewport, FocusMakesTheCaretAndEndInputLeavesInputMode)
{
    HostWindows windows(HostWindows::notActivated);
    InputViewport input(windows.client());
    FCViewport& view = input.view();
    // The message is sent by hand, so the caret state can be checked without the window really
    // getting the focus.
    view.sendMessage(WM_SETFOCUS, 0, 0);
    EXPECT_EQ(view.m_caretShown, 1);
    input.type(WM_CHAR, 'a');
    EXPECT_EQ(view.m_caretX, 4 + input.measured());
    // One typed 'a' stands as two blanks. endInput hands the text back but does not clear it, as
    // the length of 2 further down shows.
    EXPECT_STREQ(view.endInput(), "  ");
    EXPECT_EQ(view.m_inputMode, 0);
    EXPECT_EQ(view.m_caretShown, 0);
    EXPECT_EQ(view.m_caretX, 4 + input.measured());   // taken back from the caret

    // Outside input mode neither characters nor IME characters edit the text or the caret.
    const int caretX = view.m_caretX;
    input.type(WM_CHAR, 'b');
    input.type(WM_IME_CHAR, 0x82A0);
    input.type(WM_IME_CHAR, 'c');
    EXPECT_EQ(input.length(), 2);
    EXPECT_EQ(view.m_caretX, caretX);
    // Gaining the focus makes a caret only in input mode, which endInput has left.
    view.sendMessage(WM_SETFOCUS, 0, 0);
    EXPECT_EQ(view.m_caretShown, 0);
}

// Click maps with a 4 x 4 region image; the callback log records (map, message, id).
struct Call {
    FCClickMap* map;
    UINT message;
    int id;
};
// Shared by the click map tests and filled through a plain function callback, so each of them
// clears it before sending mouse messages.
std::vector<Call> g_calls;

void recordCall(FCClickMap* map, UINT message, int id)
{
    g_calls.push_back({map, message, id});
}

// Gives the map a 4 x 4 image whose columns 0 and 1 hold one region number and columns 2 and 3 the
// other, places it at (x, y) in the viewport and logs its reports.
void makeMap(FCClickMap& map, int x, int y, BYTE left, BYTE right)
{
    map.m_image.create(4, 4, 0);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            *map.m_image.pixelAddress(column, row) = column < 2 ? left : right;
    map.m_x = x;
    map.m_y = y;
    map.m_callback = recordCall;
}

class MapViewport {
public:
    explicit MapViewport(HWND parent) : m_view(parent, "maps", 0, 0, 40, 40) { m_view.create(SW_SHOWNORMAL); }
    // A map is tied to its viewport from both sides: its own pointer and the viewport's list. The
    // list only borrows the map, since the maps are local variables of the tests and must not be
    // deleted by it.
    void add(FCClickMap& map)
    {
        map.m_viewport = &m_view;
        m_view.m_clickMaps.addTail(&map, FCOwnership::borrowed);
    }
    void mouse(UINT message, int x, int y) { m_view.sendMessage(message, 0, MAKELPARAM(x, y)); }
    FCViewport& view() { return m_view; }

private:
    FCViewport m_view;
};

TEST(Viewport, ClickMapsReportNewRegionsAndAPressAlwaysAndTheFirstTakerWins)
{
    HostWindows windows(HostWindows::notActivated);
    MapViewport viewport(windows.client());
    FCClickMap first, second;
    makeMap(first, 10, 10, 0, 3);    // columns 10-11 region 0, 12-13 region 3
    makeMap(second, 10, 10, 7, 7);
    first.m_ignoreZero = 1;
    viewport.add(first);
    viewport.add(second);
    g_calls.clear();

    // (12, 11) less the map's origin (10, 10) is column 2, row 1 of the image, which holds 3. The
    // second map covers the same spot but is not asked, because the first one has taken the
    // message.
    viewport.mouse(WM_MOUSEMOVE, 12, 11);    // region 3 of the first map
    viewport.mouse(WM_MOUSEMOVE, 13, 12);    // still 3: not reported again
    viewport.mouse(WM_LBUTTONDOWN, 13, 12);  // a press resets the hover: reported
    viewport.mouse(WM_MOUSEMOVE, 10, 10);    // region 0 is no region here: the second map takes it
    viewport.mouse(WM_RBUTTONDOWN, 10, 10);  // the first map resets its hover before it declines
    viewport.mouse(WM_MOUSEMOVE, 30, 30);    // outside both
    viewport.mouse(WM_LBUTTONUP, 12, 11);    // not offered to click maps
    // Checked with ASSERT because the loop below uses the number of calls to index the four
    // expected ones.
    ASSERT_EQ(g_calls.size(), 4u);
    const Call expected[] = {{&first, WM_MOUSEMOVE, 3}, {&first, WM_LBUTTONDOWN, 3}, {&second, WM_MOUSEMOVE, 7},
        {&second, WM_RBUTTONDOWN, 7}};
    for (size_t i = 0; i < g_calls.size(); ++i) {
        EXPECT_EQ(g_calls[i].map, expected[i].map) << i;
        EXPECT_EQ(g_calls[i].message, expected[i].message) << i;
        EXPECT_EQ(g_calls[i].id, expected[i].id) << i;
    }
    // The right press reset the first map's hover and nothing has matched it since. The second map
    // keeps 7 after the mouse leaves, so leaving a map does not clear its hover.
    EXPECT_EQ(first.m_hoverId, FCClickMap::hoverReset);
    EXPECT_EQ(second.m_hoverId, 7);
    // The last position is recorded even for a move outside the map, and the button release at
    // (12, 11) does not change it.
    EXPECT_EQ(first.m_lastMouseX, 30);
    EXPECT_EQ(first.m_lastMouseY, 30);
    // hitTest takes viewport coordinates: x = 9 is one column left of the map, and (13, 13) is its
    // last pixel.
    EXPECT_EQ(first.hitTest(9, 10), FCClickMap::noRegion);
    EXPECT_EQ(first.hitTest(13, 13), 3);
}

TEST(Viewport, LinkedClickMapsShareOneHoverStateAndReportTheLinkedMap)
{
    HostWindows windows(HostWindows::notActivated);
    MapViewport viewport(windows.client());
    // The shared map gets no image, position or callback. The map under the mouse supplies the
    // region and the callback, while the hover state and the reported pointer come from the shared
    // one.
    FCClickMap shared, left, right;
    makeMap(left, 0, 0, 5, 5);
    makeMap(right, 20, 0, 5, 6);
    left.m_linked = &shared;
    right.m_linked = &shared;
    viewport.add(left);
    viewport.add(right);
    g_calls.clear();

    viewport.mouse(WM_MOUSEMOVE, 1, 1);    // 5 on the left map
    viewport.mouse(WM_MOUSEMOVE, 21, 1);   // 5 on the right map: the shared state has it
    viewport.mouse(WM_MOUSEMOVE, 23, 1);   // 6
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].map, &shared);
    EXPECT_EQ(g_calls[0].id, 5);
    EXPECT_EQ(g_calls[1].map, &shared);
    EXPECT_EQ(g_calls[1].id, 6);
    EXPECT_EQ(shared.m_hoverId, 6);
    // A linked map's own hover id is never written; it still has its initial value.
    EXPECT_EQ(left.m_hoverId, FCClickMap::noRegion);
}

TEST(Viewport, HidingAClickMapPutsBackItsBackupAndLeavesTheEventOpen)
{
    HostWindows windows(HostWindows::notActivated);
    MapViewport viewport(windows.client());
    // The viewport is filled with 1 and the backup with 2, so the pixels tell which area was put
    // back: 4 to 7 in both directions, with (8, 8) just outside.
    viewport.view().m_surface.fill(1, nullptr);
    FCClickMap map;
    makeMap(map, 4, 4, 9, 9);
    map.m_backup.create(4, 4, 2);
    map.m_backupValid = 1;
    viewport.add(map);
    HANDLE event = map.m_resultEvent.handle();

    EXPECT_EQ(map.hide(), 1);
    EXPECT_EQ(map.m_viewport, nullptr);
    EXPECT_EQ(viewport.view().m_surface.getPixel(4, 4), 2);
    EXPECT_EQ(viewport.view().m_surface.getPixel(7, 7), 2);
    EXPECT_EQ(viewport.view().m_surface.getPixel(8, 8), 1);
    // A waiter that took the handle before the hide still finds the event, set.
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(map.hide(), 0);   // not shown any more

    // Cleared first, so that the next wait can succeed only if postResult sets the event. Posting
    // still works on a hidden map, and the value stays queued in m_results.
    map.m_resultEvent.reset();
    map.postResult(42);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    int value = 0;
    ASSERT_TRUE(map.m_results.peekHead(value));
    EXPECT_EQ(value, 42);
}

TEST(Viewport, AGoingViewportHidesItsClickMaps)
{
    HostWindows windows(HostWindows::notActivated);
    // The maps and the other viewport are declared outside the inner scope so that they outlive
    // the viewport under test and can be examined after its destructor.
    FCClickMap shown, elsewhere;
    FCViewport other(windows.client(), "other", 0, 0, 8, 8);
    {
        MapViewport viewport(windows.client());
        makeMap(shown, 0, 0, 1, 1);
        makeMap(elsewhere, 0, 0, 1, 1);
        viewport.add(shown);
        // Added by hand instead of through add, so the map is in this viewport's list while its
        // own pointer names another. The destructor has to compare that pointer before it hides a
        // map.
        viewport.view().m_clickMaps.addTail(&elsewhere, FCOwnership::borrowed);
        elsewhere.m_viewport = &other;
    }
    EXPECT_EQ(shown.m_viewport, nullptr);
    EXPECT_EQ(shown.m_resultEvent.wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(elsewhere.m_viewport, &other);   // shown on another viewport: left alone
}

TEST(Viewport, MagnifyRecordsCopyEnlargedBlocksAndForgetATargetThatGoes)
{
    HostWindows windows(HostWindows::notActivated);
    FCViewport source(windows.client(), "source", 0, 0, 16, 16);
    source.m_surface.fill(0, nullptr);
    *source.m_surface.pixelAddress(1, 1) = 9;
    // Allocated on the heap so that it can go while the source and its records still exist.
    auto* target = new FCViewport(windows.client(), "target", 20, 0, 16, 16);
    target->m_surface.fill(0, nullptr);
    FCViewport keeper(windows.client(), "keeper", 40, 0, 16, 16);
    // The target has a record on each side of the keeper's, so its destructor must remove more
    // than the first match and leave the one between. The last two numbers are the enlargement: at
    // 2, source pixel (1, 1) covers target pixels 2 to 3, while at 1 it stays at (1, 1).
    source.m_magnify.addTail({target, 0, 0, 4, 4, 2, 2});
    source.m_magnify.addTail({&keeper, 0, 0, 4, 4, 1, 1});
    source.m_magnify.addTail({target, 8, 8, 4, 4, 1, 1});

    source.drawMagnify(FCRect(10, 10, 12, 12));   // meets none of the blocks (read as rectangles)
    EXPECT_EQ(target->m_surface.getPixel(2, 2), 0);
    source.drawMagnify(FCRect(0, 0, 2, 2));
    EXPECT_EQ(target->m_surface.getPixel(2, 2), 9);
    EXPECT_EQ(target->m_surface.getPixel(3, 3), 9);
    EXPECT_EQ(target->m_surface.getPixel(1, 1), 0);
    EXPECT_EQ(keeper.m_surface.getPixel(1, 1), 9);

    delete target;
    ASSERT_EQ(source.m_magnify.count(), 1);
    FCViewportMagnifyContainer left;
    ASSERT_TRUE(source.m_magnify.peekHead(left));
    EXPECT_EQ(left.m_target, &keeper);
    // Draws once more over the full source; a record still pointing to the deleted target would be
    // followed here.
    source.drawMagnify(FCRect(0, 0, 16, 16));
}

} // namespace
