// The text-input box on this thread under a hidden window (its edit takes the focus): how
// it ends and what it answers, the text it takes, and the control's style and font.

#include "engine/input/FCEditViewport.h"

#include "engine/host/FCOasys.h"

#include "support/HostTestWindows.h"
#include "support/ModalScript.h"
#include "support/SlotIndex.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::ModalScript;

// The limit is left at 0 and the limit test still finds 12 in the control, so the effective limit
// is the one given to the box by setLimit. The right and bottom edges are exclusive.
FCTextInputRequest request(int left, int top, int right, int bottom, int fontHeight, int flags)
{
    FCTextInputRequest asked;
    asked.m_viewport = nullptr;
    asked.m_rect.set(left, top, right, bottom);
    asked.m_limit = 0;
    asked.m_fontHeight = fontHeight;
    asked.m_flags = flags;
    return asked;
}

// Holds one box for one use: the window is made in the constructor and gone once the loop has
// ended, so every case builds a new InputBox. The result and the text stay readable afterwards
// because they are kept in the box object.
class InputBox {
public:
    InputBox(const char* text, int limit)
        : m_parent(hosttest::makeSmallWindow("InputBoxParent", DefWindowProcA)), m_box(m_parent, 0, 0, 400, 300)
    {
        m_box.setLimit(limit);
        m_box.setText(text);
        m_box.create();
    }
    ~InputBox()
    {
        // This takes any child window still standing with it, while m_box is still alive; members
        // are destroyed only after this body.
        DestroyWindow(m_parent);
        // Several boxes follow each other on this thread, and a WM_QUIT left in the queue would
        // end the next one's loop at once.
        hosttest::HostWindows::pumpUntil([] { return true; }, 0);   // the quit a destroyed box posts
    }
    FCEditViewport& box() { return m_box; }
    // Opens the box over (40, 50)-(240, 80) and runs its loop with the steps.
    int run(const std::vector<ModalScript::Step>& steps)
    {
        FCTextInputRequest asked = request(40, 50, 240, 80, 16, 0);
        // The edit control exists only from here on, so opening has to come before the steps,
        // which ask for it when they run.
        m_box.open(&asked);
        ModalScript script(steps);
        // The script is started first because run() does not return until the loop has ended.
        script.start();
        m_box.run();
        return m_box.getResult();
    }
    std::string text() const
    {
        FCString out;
        m_box.getText(out);
        return out.text();
    }
    ModalScript::Step type(const char* text)
    {
        // The edit is looked up when the step runs and not when it is built, since steps are built
        // before the box is open. Only the text pointer is captured, so the string must outlive
        // the run.
        return [this, text] { SetWindowTextA(m_box.getEdit(), text); };
    }
    ModalScript::Step key(WPARAM key)
    {
        // Posted instead of sent, so that the key passes through the box's own message loop; the 1
        // is the repeat count.
        return [this, key] { PostMessageA(m_box.getEdit(), WM_KEYDOWN, key, 1); };
    }
    ModalScript::Step click(UINT message, int x, int y)
    {
        // The click goes to the box's window in its client coordinates, the same ones the
        // request's rectangle uses.
        return [this, message, x, y] { PostMessageA(m_box.getHandle(), message, 0, MAKELPARAM(x, y)); };
    }

private:
    HWND m_parent;   // hidden
    // Must stay below m_parent: members are built in declaration order and this one is constructed
    // from that handle.
    FCEditViewport m_box;
};

TEST(EditViewport, ItsSlotsFollowTheChildWindowsInTableOrder)
{
    // The numbers are positions in the virtual function table, so adding, removing or reordering a
    // virtual function in the class or its bases shifts those behind it.
    EXPECT_EQ(slotIndex(&FCEditViewport::getTypeId), 1);
    EXPECT_EQ(slotIndex(&FCEditViewport::getBackground), 19);
    EXPECT_EQ(slotIndex(&FCEditViewport::onDestroy), 43);
    EXPECT_EQ(slotIndex(&FCEditViewport::run), 96);
    EXPECT_EQ(slotIndex(&FCEditViewport::messageLoop), 97);
}

TEST(EditViewport, EnterOrALeftClickOutsideAcceptsAndEscapeOrARightClickOutsideCancels)
{
    struct Case {
        const char* what;
        // A function and not a ready list, because the steps are bound to a box that exists only
        // once the loop below has built it.
        std::function<std::vector<ModalScript::Step>(InputBox&)> steps;
        int result;
        const char* text;
    };
    const Case cases[] = {
        {"Enter", [](InputBox& b) { return std::vector<ModalScript::Step>{b.type("入力"), b.key(VK_RETURN)}; },
            FCEditViewport::accepted, "入力"},
        {"Escape, the text taken all the same", [](InputBox& b) {
             return std::vector<ModalScript::Step>{b.type("入力"), b.key(VK_ESCAPE)}; }, FCEditViewport::cancelled, "入力"},
        {"a left click outside", [](InputBox& b) {
             // The control spans x 40 to 239, since the right edge of 240 is exclusive; 240 is the
             // first column outside.
             return std::vector<ModalScript::Step>{b.type("左"), b.click(WM_LBUTTONDOWN, 240, 60)}; },
            FCEditViewport::accepted, "左"},
        {"a right click outside", [](InputBox& b) {
             // 39 is the last column outside on the left, as the control begins at 40.
             return std::vector<ModalScript::Step>{b.type("右"), b.click(WM_RBUTTONDOWN, 39, 60)}; },
            FCEditViewport::cancelled, "右"},
        {"clicks inside the control's place go on", [](InputBox& b) {
             // These are the first and last pixels inside the control. Had either click ended the
             // box, the text would still be the initial one and not the one typed after them.
             return std::vector<ModalScript::Step>{b.click(WM_LBUTTONDOWN, 40, 50), b.click(WM_RBUTTONDOWN, 239, 79),
                 b.type("中"), b.key(VK_RETURN)}; }, FCEditViewport::accepted, "中"},
        {"the close notice", [](InputBox& b) {
             HWND box = b.box().getHandle();
             return std::vector<ModalScript::Step>{b.type("閉"),
                 [box] { PostMessageA(box, FCOasys::msgCloseModalLoops, 0, 0); }}; },
            FCEditViewport::closedOtherwise, "閉"},
        {"an emptied control keeps the text", [](InputBox& b) {
             // With nothing typed, the expected text is the one the constructor set, even though
             // Enter accepts.
             return std::vector<ModalScript::Step>{b.type(""), b.key(VK_RETURN)}; }, FCEditViewport::accepted, "最初"},
    };
    for (const Case& c : cases) {
        InputBox input("最初", 40);
        // Kept from before the run, so that the check afterwards asks about the window that was
        // really there.
        const HWND window = input.box().getHandle();
        EXPECT_EQ(input.run(c.steps(input)), c.result) << c.what;
        EXPECT_EQ(input.text(), c.text) << c.what;
        EXPECT_FALSE(IsWindow(window)) << c.what;
        EXPECT_EQ(input.box().getEdit(), nullptr) << c.what;
    }
}

TEST(EditViewport, TheWholeTextIsTakenUpToTheByteLimitInWholeCharacters)
{
    const std::string long150(150, 'x');
    // A kana takes two bytes in Shift-JIS. With a limit of 5, two fit in 4 bytes and the third
    // would end at byte 6, so it is dropped whole; with 6 all three fit.
    const struct {
        int limit;
        std::string typed;
        std::string taken;
    } cases[] = {
        {200, long150, long150},
        {54, long150, std::string(54, 'x')},
        {5, "あいう", "あい"},
        {6, "あいう", "あいう"},
    };
    for (const auto& c : cases) {
        InputBox input("", c.limit);
        // SetWindowText is not held back by an edit control's limit, so the control really holds
        // the overlong text and the cut has to happen when the box takes it.
        EXPECT_EQ(input.run({input.type(c.typed.c_str()), input.key(VK_RETURN)}), FCEditViewport::accepted);
        EXPECT_EQ(input.text(), c.taken) << c.limit;
    }
}

TEST(EditViewport, TheControlTakesItsLinesFontAndLimitFromTheRequest)
{
    const struct {
        // The rows agree with the low four bits being a line count, where 0 gives a single-line
        // control, 0x100 choosing fixed pitch, 0x200 the Mincho face and 0x400 bold.
        int flags;
        int fontHeight;
        int rectHeight;
        // Negative, because LOGFONT then takes the value as character height instead of cell
        // height.
        LONG height;   // of the font record
        LONG weight;
        BYTE pitch;
        const char* face;
        bool multiline;
    } cases[] = {
        {0, 16, 30, -16, FW_NORMAL, VARIABLE_PITCH, "ＭＳ Ｐゴシック", false},
        {0x100, 40, 30, -30, FW_NORMAL, FIXED_PITCH, "ＭＳ ゴシック", false},
        {0x100 | 0x200 | 0x400 | 2, 40, 30, -15, FW_BOLD, FIXED_PITCH, "ＭＳ 明朝", true},
        {0x200 | 3, 2, 30, -4, FW_NORMAL, VARIABLE_PITCH, "ＭＳ Ｐ明朝", true},
        {0xF, 16, 30, -4, FW_NORMAL, VARIABLE_PITCH, "ＭＳ Ｐゴシック", true},
    };
    for (const auto& c : cases) {
        InputBox input("初めの文", 12);
        FCTextInputRequest asked = request(10, 20, 210, 20 + c.rectHeight, c.fontHeight, c.flags);
        input.box().open(&asked);
        const HWND edit = input.box().getEdit();
        ASSERT_NE(edit, nullptr);
        const LOGFONTA& font = input.box().m_font.record();
        EXPECT_EQ(font.lfHeight, c.height) << c.flags;
        EXPECT_EQ(font.lfWeight, c.weight) << c.flags;
        EXPECT_EQ(font.lfPitchAndFamily, c.pitch) << c.flags;
        EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET) << c.flags;
        EXPECT_STREQ(font.lfFaceName, c.face) << c.flags;
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(edit, WM_GETFONT, 0, 0)), input.box().m_font.handle());
        const LONG style = GetWindowLongA(edit, GWL_STYLE);
        EXPECT_EQ((style & ES_MULTILINE) != 0, c.multiline) << c.flags;
        EXPECT_EQ(style & ES_AUTOHSCROLL, 0) << c.flags;   // no scaled output window
        RECT place;
        GetWindowRect(edit, &place);
        // GetWindowRect answers in screen coordinates while the request is relative to the box; a
        // RECT is mapped as two points.
        MapWindowPoints(nullptr, input.box().getHandle(), reinterpret_cast<POINT*>(&place), 2);
        EXPECT_EQ(FCRect(place), asked.m_rect) << c.flags;
        EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 12);
        // Both start with values the checks below reject, so a message that fills in nothing
        // cannot pass.
        DWORD start = 1, end = 0;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_GT(end, 0u);   // all of the text is selected
        // No loop runs in this test, so the box is closed by hand before the next case builds its
        // own.
        input.box().close();
    }
}

} // namespace
