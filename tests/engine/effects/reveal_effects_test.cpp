// The reveal effects paint a composed picture piece by piece: which rectangles each family
// paints, in which order, recorded through the window's redraw and invalidate slots, and when
// the pieces that come without a pause are put on the screen; and the sine table the flips
// squash by.

#include "engine/effects/SineTable.h"
#include "engine/effects/UxRevealEffect.h"

#include "core/window/FCVWin.h"
#include "support/RedrawRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

using Recorder = RedrawRecorder<FCVWin>;

bool before(const FCRect& a, const FCRect& b)
{
    return std::make_tuple(a.top(), a.left(), a.bottom(), a.right()) <
        std::make_tuple(b.top(), b.left(), b.bottom(), b.right());
}

// The blocks of bw x bh that tile rect, the last column and row taking the remainder.
std::vector<FCRect> grid(const FCRect& rect, int bw, int bh)
{
    std::vector<FCRect> blocks;
    for (int y = rect.top(); y < rect.bottom(); y += bh)
        for (int x = rect.left(); x < rect.right(); x += bw)
            blocks.push_back(FCRect(x, y, std::min(x + bw, rect.right()), std::min(y + bh, rect.bottom())));
    std::sort(blocks.begin(), blocks.end(), before);
    return blocks;
}

std::vector<FCRect> sorted(std::vector<FCRect> rects)
{
    std::sort(rects.begin(), rects.end(), before);
    return rects;
}

// Holds the right button down over a small top-level window of this thread, so that the
// press goes to a window of this test and no other program on the display sees it.
class RightButtonHeld {
public:
    RightButtonHeld()
    {
        POINT cursor;
        GetCursorPos(&cursor);
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "RightButtonTarget";
        RegisterClassA(&windowClass);
        m_window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOACTIVATE, windowClass.lpszClassName, "", WS_POPUP,
            cursor.x - 20, cursor.y - 20, 40, 40, nullptr, nullptr, windowClass.hInstance, nullptr);
        ShowWindow(m_window, SW_SHOWNOACTIVATE);
        send(MOUSEEVENTF_RIGHTDOWN);
    }
    ~RightButtonHeld()
    {
        send(MOUSEEVENTF_RIGHTUP);
        GetAsyncKeyState(VK_RBUTTON);   // forget the press for the effects that follow
        DestroyWindow(m_window);
    }
    bool isDown() const { return (GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0; }

private:
    static void send(DWORD flags)
    {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flags;
        SendInput(1, &input, sizeof input);
    }

    HWND m_window;
};

TEST(SineTable, PinnedEntriesOfTheSquash)
{
    const std::pair<int, int> entries[] = {{0, 0}, {30, 32768}, {45, 46340}, {90, 65535}, {150, 32767}, {180, 0},
        {210, -32768}, {270, -65535}, {330, -32767}, {360, 0}, {450, 65535}};
    for (const auto& entry : entries)
        EXPECT_EQ(effectSine(entry.first), entry.second) << entry.first << " degrees";
}

TEST(RevealEffects, WipesPaintTheirPiecesInEightStepsAndThenTheWholeRectangle)
{
    // Over (10, 20, 110, 100): w = 12, h = 10, or 14 and 12 for codes 20 and 23.
    const FCRect rect(10, 20, 110, 100);
    struct Case {
        int code;
        std::vector<FCRect> first, seventh;   // the pieces of steps 1 and 7
    };
    const Case cases[] = {
        {10, {{10, 20, 22, 30}}, {{10, 20, 94, 90}}},
        {11, {{10, 20, 22, 100}}, {{10, 20, 94, 100}}},
        {12, {{10, 90, 22, 100}}, {{10, 30, 94, 100}}},
        {13, {{10, 90, 110, 100}}, {{10, 30, 110, 100}}},
        {14, {{98, 90, 110, 100}}, {{26, 30, 110, 100}}},
        {15, {{98, 20, 110, 100}}, {{26, 20, 110, 100}}},
        {16, {{98, 20, 110, 30}}, {{26, 20, 110, 90}}},
        {17, {{10, 20, 110, 30}}, {{10, 20, 110, 90}}},
        {18, {{10, 55, 110, 65}}, {{10, 25, 110, 95}}},
        {19, {{54, 20, 66, 100}}, {{18, 20, 102, 100}}},
        {20, {{53, 54, 67, 66}}, {{11, 18, 109, 102}}},
        {21, {{10, 20, 110, 25}, {10, 95, 110, 100}}, {{10, 20, 110, 55}, {10, 65, 110, 100}}},
        {22, {{10, 20, 16, 100}, {104, 20, 110, 100}}, {{10, 20, 52, 100}, {68, 20, 110, 100}}},
        {23, {{10, 20, 110, 26}, {10, 20, 17, 100}, {10, 94, 110, 100}, {103, 20, 110, 100}},
            {{10, 20, 110, 62}, {10, 20, 59, 100}, {10, 58, 110, 100}, {61, 20, 110, 100}}},
    };
    for (const Case& c : cases) {
        Recorder window;
        UxRevealEffect(window).run(rect, c.code);
        const std::vector<FCRect>& painted = window.painted();
        const size_t perStep = c.first.size();
        ASSERT_EQ(painted.size(), 7 * perStep + 1) << "code " << c.code;
        EXPECT_EQ(std::vector<FCRect>(painted.begin(), painted.begin() + perStep), c.first) << "code " << c.code;
        EXPECT_EQ(std::vector<FCRect>(painted.begin() + 6 * perStep, painted.begin() + 7 * perStep), c.seventh)
            << "code " << c.code;
        EXPECT_EQ(painted.back(), rect) << "code " << c.code;
    }

    // From the top-left corner, every step; a rectangle narrower than 8 pixels still takes
    // eight steps of at least a pixel.
    Recorder corner;
    UxRevealEffect(corner).wipe(FCRect(0, 0, 100, 80), 10);
    std::vector<FCRect> expected;
    for (int i = 1; i < 8; ++i)
        expected.push_back(FCRect(0, 0, 12 * i, 10 * i));
    expected.push_back(FCRect(0, 0, 100, 80));
    EXPECT_EQ(corner.painted(), expected);
    Recorder narrow;
    UxRevealEffect(narrow).wipe(FCRect(0, 0, 5, 40), 11);
    ASSERT_EQ(narrow.painted().size(), 8u);
    EXPECT_EQ(narrow.painted()[0], FCRect(0, 0, 1, 40));
    EXPECT_EQ(narrow.painted()[6], FCRect(0, 0, 7, 40));
}

TEST(RevealEffects, ADissolvePaintsEveryBlockExactlyOnceAndALimitStopsItOneBlockLater)
{
    struct Case {
        FCRect rect;
        int code, block;
    };
    const Case cases[] = {
        {FCRect(10, 20, 110, 90), 40, 32},   // 4 x 3 blocks, the last column 4 and the last row 6 wide
        {FCRect(0, 0, 40, 40), 41, 16},
        {FCRect(3, 3, 30, 11), 42, 8},
        {FCRect(0, 0, 17, 9), 43, 4},
        {FCRect(5, 5, 6, 6), 40, 32},        // one pixel: one block
    };
    for (const Case& c : cases) {
        Recorder window;
        UxRevealEffect(window).run(c.rect, c.code);
        EXPECT_EQ(sorted(window.pieces()), grid(c.rect, c.block, c.block)) << "code " << c.code;
    }
    Recorder first;
    UxRevealEffect(first).run(FCRect(10, 20, 110, 90), 40);
    EXPECT_EQ(sorted(first.pieces())[11], FCRect(106, 84, 110, 90));

    // The line prelude sweeps the even columns and rows before the blocks.
    Recorder prelude;
    UxRevealEffect(prelude).run(FCRect(0, 0, 6, 4), 44);
    const std::vector<FCRect> lines = {{0, 0, 1, 4}, {2, 0, 3, 4}, {4, 0, 5, 4}, {0, 0, 6, 1}, {0, 2, 6, 3}};
    ASSERT_EQ(prelude.pieces().size(), lines.size() + 1);
    EXPECT_EQ(std::vector<FCRect>(prelude.pieces().begin(), prelude.pieces().begin() + 5), lines);
    EXPECT_EQ(prelude.pieces().back(), FCRect(0, 0, 6, 4));

    Recorder limited;
    UxRevealEffect effect(limited);
    EXPECT_EQ(effect.blockDissolve(FCRect(0, 0, 64, 64), 4, 4, 5), 0);
    EXPECT_EQ(limited.pieces().size(), 6u);
    EXPECT_EQ(effect.blockDissolve(FCRect(0, 0, 8, 8), 4, 4, 10), 0);   // all four, and not finished
    EXPECT_EQ(limited.pieces().size(), 10u);
    EXPECT_EQ(effect.blockDissolve(FCRect(0, 0, 64, 64), 0, 4, 0), 1);
    EXPECT_EQ(limited.pieces().size(), 10u);
}

// A dissolve's blocks come without a pause: they share the window's updates, and every pass
// (and the stop at a limit) is on the screen before the right button is asked about.
TEST(RevealEffects, EachPassOfBlocksIsShownWholeBeforeTheNext)
{
    // 64 x 64 in blocks of 4: 16 passes of 16.
    Recorder window;
    UxRevealEffect(window).blockDissolve(FCRect(0, 0, 64, 64), 4, 4, 0);
    ASSERT_EQ(window.pieces().size(), 256u);
    const std::vector<size_t>& updates = window.updates();
    for (size_t shown = 16; shown <= 256; shown += 16)
        EXPECT_NE(std::find(updates.begin(), updates.end(), shown), updates.end()) << shown << " blocks";
    EXPECT_LT(updates.size(), 128u);   // far fewer updates than blocks
    EXPECT_TRUE(window.painted().empty());

    Recorder limited;
    UxRevealEffect(limited).blockDissolve(FCRect(0, 0, 64, 64), 4, 4, 20);
    ASSERT_EQ(limited.pieces().size(), 21u);
    ASSERT_FALSE(limited.updates().empty());
    EXPECT_EQ(limited.updates().back(), 21u);
    EXPECT_NE(std::find(limited.updates().begin(), limited.updates().end(), 16u), limited.updates().end());
}

TEST(RevealEffects, ACascadeGrowsItsBlocksStageByStageUntilAStageIsUnlimited)
{
    // 64 x 64: limits 8, 8 and 4 give 9, 9 and 5 blocks, then every one of the 32-pixel blocks.
    Recorder window;
    UxRevealEffect(window).run(FCRect(0, 0, 64, 64), 38);
    const std::vector<FCRect>& painted = window.pieces();
    ASSERT_EQ(painted.size(), 9u + 9u + 5u + 4u);
    const int sizes[] = {4, 8, 16, 32};
    const size_t stageEnds[] = {9, 18, 23, 27};
    for (size_t i = 0, stage = 0; i < painted.size(); ++i) {
        if (i == stageEnds[stage])
            ++stage;
        EXPECT_EQ(painted[i].width(), sizes[stage]) << "block " << i;
    }
    EXPECT_EQ(sorted(std::vector<FCRect>(painted.begin() + 23, painted.end())), grid(FCRect(0, 0, 64, 64), 32, 32));

    // Too small for a limit: the first stage finishes the picture.
    Recorder small;
    UxRevealEffect(small).run(FCRect(0, 0, 16, 16), 38);
    EXPECT_EQ(sorted(small.pieces()), grid(FCRect(0, 0, 16, 16), 4, 4));
}

TEST(RevealEffects, TheRightButtonAbortsACascadeAfterTheFirstPassOfItsFirstStage)
{
    // 64 x 256: 16 blocks a pass, below the first limit of 32.
    Recorder window;
    {
        RightButtonHeld held;
        ASSERT_TRUE(held.isDown());
        UxRevealEffect(window).run(FCRect(0, 0, 64, 256), 38);
    }
    EXPECT_EQ(window.pieces().size(), 16u);
    ASSERT_FALSE(window.updates().empty());
    EXPECT_EQ(window.updates().back(), 16u);   // the pass was shown before the button was asked
    Recorder released;
    EXPECT_EQ(UxRevealEffect(released).blockDissolve(FCRect(0, 0, 64, 256), 32, 32, 0), 1);
    EXPECT_EQ(released.pieces().size(), 16u);   // 2 x 8 blocks, all of them
}

TEST(RevealEffects, LinesSweepInTheirOrderOrAtRandomAndEndWithTheWholeRectangle)
{
    const FCRect rect(10, 10, 15, 14);   // 5 columns, 4 rows
    auto column = [&](int x) { return FCRect(10 + x, 10, 11 + x, 14); };
    auto row = [&](int y) { return FCRect(10, 10 + y, 15, 11 + y); };
    struct Case {
        int code;
        std::vector<FCRect> expected;
    };
    const Case cases[] = {
        {50, {row(0), row(2), row(3), row(1), rect}},
        {51, {column(0), column(2), column(4), column(3), column(1), rect}},
        {52, {column(0), column(2), column(4), row(0), row(2), column(3), column(1), rect}},
    };
    for (const Case& c : cases) {
        Recorder window;
        UxRevealEffect(window).run(rect, c.code);
        EXPECT_EQ(window.painted(), c.expected) << "code " << c.code;
    }
    Recorder single;
    UxRevealEffect(single).run(FCRect(0, 0, 1, 1), 51);   // no odd column to come back along
    EXPECT_EQ(single.painted(), (std::vector<FCRect>{FCRect(0, 0, 1, 1), FCRect(0, 0, 1, 1)}));

    Recorder rows, columns;
    UxRevealEffect(rows).run(rect, 48);
    UxRevealEffect(columns).run(rect, 49);
    EXPECT_EQ(sorted(rows.pieces()), sorted({row(0), row(1), row(2), row(3)}));
    EXPECT_EQ(sorted(columns.pieces()), sorted({column(0), column(1), column(2), column(3), column(4)}));
    ASSERT_FALSE(columns.updates().empty());
    EXPECT_EQ(columns.updates().back(), 5u);   // all shown at the end
}

TEST(RevealEffects, CodesWithoutARevealPaintNothing)
{
    for (int code : {0, 5, 9, 24, 37, 53, 255}) {
        Recorder window;
        UxRevealEffect(window).run(FCRect(0, 0, 50, 50), code);
        EXPECT_TRUE(window.pieces().empty()) << "code " << code;
    }
}

TEST(RevealEffects, SweepsGoEitherWayAndIgnoreAStepThatWouldNeverArrive)
{
    Recorder window;
    UxRevealEffect effect(window);
    effect.sweepColumns(FCRect(0, 0, 10, 2), 7, 1, 3, 0);
    effect.sweepRows(FCRect(0, 0, 2, 10), 0, 5, 0, 6);
    effect.sweepColumns(FCRect(0, 0, 10, 2), 4, 4, 1, 0);
    EXPECT_EQ(window.pieces(), (std::vector<FCRect>{FCRect(7, 0, 8, 2), FCRect(4, 0, 5, 2)}));
}

} // namespace
