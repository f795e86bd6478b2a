// The report list view on a real control: column widths (pixels, percent, the last column's
// rest, centring), cells and their row arrays, texts of any length, custom-draw colours on
// hand-made records, the percentage bar's pixels, and the control's own input (dialog code,
// wheel, dropped files, check boxes).

#include "core/window/controls/UxListViewControl.h"

#include "core/Win32.h"

#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// As a COLORREF this is 0xFFFFFFFF. A plain RGB colour has a zero high byte, so the value cannot
// be mistaken for one.
const COLORREF keep = static_cast<COLORREF>(-1);

// Gives each test its own parent window and report list, with m_view attached to the list by its
// control id. The tests reach the control both through m_view and by direct messages to m_list, so
// that the wrapper's answers are checked against the control itself.
class ListView : public testing::Test {
protected:
    void SetUp() override
    {
        // The list view class has to be registered by the common controls library before a window
        // of it can be created.
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "ListViewTestParent";
        // The class outlives the test, so this call fails from the second test on. The result is
        // not looked at, because the class registered first serves them all.
        RegisterClassA(&windowClass);
        m_parent = CreateWindowExA(0, "ListViewTestParent", "parent", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr,
            GetModuleHandleA(nullptr), nullptr);
        // The width of 402 is what the percent cases and the canvas of the bar test are worked out
        // from. For a child window the menu argument carries the control id, which attach() is
        // given below.
        m_list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 402, 200, m_parent,
            reinterpret_cast<HMENU>(1001), GetModuleHandleA(nullptr), nullptr);
        m_view.attach(m_parent, 1001);
    }
    void TearDown() override
    {
        // The rows are emptied while the control still exists and can be asked about them;
        // destroying the parent takes the list with it.
        m_view.deleteAllItems();
        DestroyWindow(m_parent);
    }
    void addColumns(std::initializer_list<int> widths)
    {
        // insertColumns() is given no count and stops at the closing element, so the array is one
        // longer than the widths and its last element must be closed with setEnd().
        std::vector<UxListViewColumn> columns(widths.size() + 1);
        int i = 0;
        for (int width : widths) {
            columns[i].set(("c" + std::to_string(i)).c_str(), width, 0);
            ++i;
        }
        columns[i].setEnd();
        ASSERT_EQ(m_view.insertColumns(columns.data(), 0), static_cast<int>(widths.size()));
    }
    int columnWidth(int column) const
    {
        return static_cast<int>(SendMessageA(m_list, LVM_GETCOLUMNWIDTH, column, 0));
    }
    int columnFormat(int column) const
    {
        LVCOLUMNA record = {};
        record.mask = LVCF_FMT;
        SendMessageA(m_list, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&record));
        // The format can carry other bits beside the alignment; only the alignment is compared.
        return record.fmt & LVCFMT_JUSTIFYMASK;
    }

    HWND m_parent = nullptr;
    HWND m_list = nullptr;
    UxListViewControl m_view;
};

// One array of column elements and what the control must show after it was inserted from element
// `first` on. In the percent cases the flag stands on the first element alone and holds for the
// whole array, even when the insertion starts behind that element.
struct ColumnCase {
    const char* what;
    std::vector<std::pair<int, int>> elements;   // width and format; a closing element follows
    int first;
    std::vector<int> widths;                     // of the inserted columns
    int centredColumn;                           // -1: none
};

TEST_F(ListView, ColumnWidthsTable)
{
    const int percent = UxListViewColumn::percentWidths;
    // For the percent cases, 30 percent of 402 is 120.6, cut to 120. The last column ignores its
    // own figure and takes what is left less 4: 402 - 120 - 120 - 4 = 158, or 402 - 120 - 4 = 278
    // when only two columns are inserted.
    const ColumnCase cases[] = {
        {"pixel widths as given", {{50, 0}, {70, 0}}, 0, {50, 70}, -1},
        {"percent of 402: the last takes the rest less 4", {{30, percent}, {30, 0}, {40, 0}}, 0, {120, 120, 158}, -1},
        {"percent from the second element", {{30, percent}, {30, 0}, {40, 0}}, 1, {120, 278}, -1},
        {"a centred column", {{60, 0}, {60, UxListViewColumn::centred}}, 0, {60, 60}, 1},
        {"an array that starts closed", {}, 0, {}, -1},
    };
    for (const ColumnCase& c : cases) {
        // The extra element is the closing one, so the case without elements passes an array that
        // is closed at once.
        std::vector<UxListViewColumn> columns(c.elements.size() + 1);
        for (size_t i = 0; i < c.elements.size(); ++i)
            columns[i].set("title", c.elements[i].first, c.elements[i].second);
        columns.back().setEnd();
        EXPECT_EQ(m_view.insertColumns(columns.data(), c.first), static_cast<int>(c.widths.size())) << c.what;
        EXPECT_EQ(m_view.getColumnCount(), static_cast<int>(c.widths.size())) << c.what;
        for (size_t i = 0; i < c.widths.size(); ++i) {
            EXPECT_EQ(columnWidth(static_cast<int>(i)), c.widths[i]) << c.what << " column " << i;
            int expectedFormat = static_cast<int>(i) == c.centredColumn ? LVCFMT_CENTER : LVCFMT_LEFT;
            EXPECT_EQ(columnFormat(static_cast<int>(i)), expectedFormat) << c.what << " column " << i;
        }
        // This call removes the columns along with the rows, which lets each case start from an
        // empty control.
        m_view.deleteAllItems();
        EXPECT_EQ(m_view.getColumnCount(), 0) << c.what;
    }
    EXPECT_EQ(m_view.insertColumns(nullptr, 0), 0);
}

TEST_F(ListView, RowsOwnTheirCellsAndTextsOfAnyLength)
{
    addColumns({100, 100});
    // A call that makes a new row answers with the row's index, here 0 and below 1.
    EXPECT_EQ(m_view.insertCell(0, 0, "一行目", 0x112233, keep, -1, 7), 0);
    // The row exists already, so the answer is no index but non-zero for success; a refused cell
    // in an existing row gives 0 further down.
    EXPECT_NE(m_view.insertCell(0, 1, "b", keep, 0x445566, -1, 8), 0);
    // Long enough to show that a text comes back whole and is not cut at some fixed buffer size.
    const std::string longText(1500, 'x');
    EXPECT_EQ(m_view.insertCell(1, 0, longText.c_str(), keep, keep, -1, 9), 1);
    ASSERT_EQ(m_view.getItemCount(), 2);

    FCString text;
    ASSERT_TRUE(m_view.getItemText(text, 0, 0));
    EXPECT_STREQ(text.text(), "一行目");
    ASSERT_TRUE(m_view.getItemText(text, 1, 0));
    EXPECT_EQ(std::string(text.text()), longText);
    // One past the last row, then one past the last column: both are refused.
    EXPECT_FALSE(m_view.getItemText(text, 2, 0));
    EXPECT_FALSE(m_view.getItemText(text, 0, 2));

    ASSERT_NE(m_view.getCellData(0, 0), nullptr);
    EXPECT_EQ(m_view.getCellData(0, 0)->m_userValue, 7);
    EXPECT_EQ(m_view.getCellData(0, 0)->m_textColour, 0x112233u);
    EXPECT_EQ(m_view.getCellData(0, 1)->m_background, 0x445566u);
    // Column -1 stands for the row as a whole and gives the start of its cell array, which is also
    // the address of cell 0. cellCount() takes that address.
    EXPECT_EQ(m_view.getCellData(0, -1), m_view.getCellData(0, 0));
    EXPECT_EQ(UxListViewControl::cellCount(m_view.getCellData(0, -1)), 2);
    EXPECT_EQ(m_view.getCellData(0, 2), nullptr);
    EXPECT_EQ(m_view.getCellData(5, 0), nullptr);

    // A null text keeps what the control shows; -1 keeps a colour, -2 clears the image.
    EXPECT_TRUE(m_view.setCellText(0, 1, nullptr, 0x0000FF, keep, -2));
    ASSERT_TRUE(m_view.getItemText(text, 0, 1));
    EXPECT_STREQ(text.text(), "b");
    EXPECT_EQ(m_view.getCellData(0, 1)->m_textColour, 0x0000FFu);
    EXPECT_EQ(m_view.getCellData(0, 1)->m_background, 0x445566u);
    EXPECT_TRUE(m_view.setCellText(0, 1, "新しい", keep, keep, -1));
    ASSERT_TRUE(m_view.getItemText(text, 0, 1));
    EXPECT_STREQ(text.text(), "新しい");

    // A column added after the rows were made has no cells in them.
    LVCOLUMNA added = {};
    // The column goes in by a message, past m_view. The column count follows the control and
    // becomes 3, while the row's cell array keeps the two cells it was made with, so column 2 has
    // no data and cannot be set.
    added.mask = LVCF_WIDTH;
    added.cx = 50;
    SendMessageA(m_list, LVM_INSERTCOLUMNA, 2, reinterpret_cast<LPARAM>(&added));
    EXPECT_EQ(m_view.getColumnCount(), 3);
    EXPECT_EQ(m_view.getCellData(0, 2), nullptr);
    EXPECT_FALSE(m_view.setCellText(0, 2, "x", keep, keep, -1));

    // Cells of no kind, or of an unknown one, are refused.
    UxLVCDATA none;
    // Row 2 would be new, so the refusal is -1. In the existing row 0 the same refusal is 0,
    // because there -1 or any other non-zero answer would not read as failure.
    EXPECT_EQ(m_view.setCell(2, 0, none), -1);
    UxLVCDATA unknown;
    unknown.m_type = 7;
    EXPECT_EQ(m_view.setCell(2, 0, unknown), -1);
    EXPECT_EQ(m_view.setCell(0, 1, unknown), 0);
    // The refused cells left no empty row behind.
    EXPECT_EQ(m_view.getItemCount(), 2);

    m_view.deleteAllItems();
    EXPECT_EQ(m_view.getItemCount(), 0);
    EXPECT_EQ(m_view.getColumnCount(), 0);

    // An object that was never attached answers each call with its empty value: 0 for counts, -1
    // for an index, false for an action.
    UxListViewControl detached;
    EXPECT_EQ(detached.getItemCount(), 0);
    EXPECT_EQ(detached.getColumnCount(), 0);
    EXPECT_EQ(detached.insertCell(0, 0, "x", keep, keep, -1, 0), -1);
    EXPECT_EQ(detached.getSelectedItem(-1), -1);
    EXPECT_FALSE(detached.deleteAllItems());
}

// The first colour weighs 196 and the second 59, together 255, for each of the three bytes on its
// own, rounded down. For 0x445566 with 0xD000F0 the low byte is (102 * 196 + 240 * 59) / 255 =
// 133, or 0x85, and the high byte (68 * 196 + 208 * 59) / 255 = 100, or 0x64.
TEST(UxListViewColours, BlendTable)
{
    const struct {
        COLORREF a, b, expected;
    } cases[] = {
        {0xFFFFFF, 0x000000, 0xC4C4C4},   // 196 of 255
        {0x000000, 0xFFFFFF, 0x3B3B3B},   // 59 of 255
        {0x445566, 0xD000F0, 0x644185},
        {0x445566, 0xD8A060, 0x666664},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UxListViewControl::blendColour(c.a, c.b), c.expected) << std::hex << c.a << " " << c.b;
}

// One custom-draw record as it goes in, and the answer, colours and state that must come out. The
// state is listed twice because the handler may take bits away from it.
struct DrawCase {
    const char* what;
    DWORD stage;
    int item;
    int column;
    UINT state;
    LRESULT answer;
    COLORREF text, background;   // what the record holds afterwards
    UINT stateAfter;
};

TEST_F(ListView, CustomDrawColoursOnHandMadeRecords)
{
    addColumns({100, 100});
    m_view.insertCell(0, 0, "selected", 0x112233, 0x445566, -1, 0);
    m_view.insertCell(1, 0, "plain", 0x112233, 0x445566, -1, 0);
    // Only row 0 is selected in the control, row 1 is not. The table needs both, since the
    // selected bit in the record and the control's own selection are told apart.
    LVITEMA select = {};
    select.stateMask = LVIS_SELECTED;
    select.state = LVIS_SELECTED;
    SendMessageA(m_list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&select));

    const DWORD cell = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    // A colour that no cell uses: where it is still in the record afterwards, the handler wrote
    // nothing.
    const COLORREF untouched = 0xABCDEF;
    // A cell painted as selected loses CDIS_SELECTED, so that the control does not lay its own
    // selection colours over the ones given. With focus, the unselected row takes 0xD000F0 plain,
    // while the selected row blends its 0x445566 with it to 0x644185. Without focus the selected
    // row blends with 0xD8A060 to 0x666664. Where the row or the cell has no data, the record
    // stays as it was, selected bit included.
    const DrawCase cases[] = {
        {"before painting", CDDS_PREPAINT, 0, 0, 0, CDRF_NOTIFYSUBITEMDRAW, untouched, untouched, 0},
        {"before an item", CDDS_ITEMPREPAINT, 0, 0, 0, CDRF_NOTIFYSUBITEMDRAW, untouched, untouched, 0},
        {"after painting", CDDS_POSTPAINT, 0, 0, 0, 0, untouched, untouched, 0},
        {"a plain cell", cell, 1, 0, 0, 0, 0x112233, 0x445566, 0},
        {"selected and focused state", cell, 1, 0, CDIS_SELECTED | CDIS_FOCUS, 0, 0x800000, 0xD000F0, CDIS_FOCUS},
        {"selected state alone", cell, 1, 0, CDIS_SELECTED, 0, 0x112233, 0x445566, 0},
        {"focus alone", cell, 1, 0, CDIS_FOCUS, 0, 0x112233, 0x445566, CDIS_FOCUS},
        {"a selected row with focus", cell, 0, 0, CDIS_SELECTED | CDIS_FOCUS, 0, 0x800000, 0x644185, CDIS_FOCUS},
        {"a selected row without focus", cell, 0, 0, CDIS_SELECTED, 0, 0x000000, 0x666664, 0},
        {"a cell of no kind", cell, 1, 1, CDIS_SELECTED, 0, untouched, untouched, CDIS_SELECTED},
        {"a row that does not exist", cell, 9, 0, CDIS_SELECTED, 0, untouched, untouched, CDIS_SELECTED},
    };
    for (const DrawCase& c : cases) {
        // A new record for each case, so no colour or state is carried over from the case before.
        NMLVCUSTOMDRAW record = {};
        record.nmcd.dwDrawStage = c.stage;
        record.nmcd.dwItemSpec = c.item;
        record.nmcd.uItemState = c.state;
        record.iSubItem = c.column;
        record.clrText = untouched;
        record.clrTextBk = untouched;
        EXPECT_EQ(m_view.onCustomDraw(&record), c.answer) << c.what;
        EXPECT_EQ(record.clrText, c.text) << c.what;
        EXPECT_EQ(record.clrTextBk, c.background) << c.what;
        EXPECT_EQ(record.nmcd.uItemState, c.stateAfter) << c.what;
    }
}

// A 32-bit picture of the list's size with its own device context.
class Canvas {
public:
    // A fresh memory context holds only a one-pixel monochrome bitmap, so a 32-bit one is selected
    // into it to make the painted colours readable exactly.
    Canvas(int width, int height) : m_dc(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height lays the rows out from the top down.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_previous = SelectObject(m_dc, m_bitmap);
        RECT all = {0, 0, width, height};
        HBRUSH brush = CreateSolidBrush(background);
        FillRect(m_dc, &all, brush);
        DeleteObject(brush);
    }
    ~Canvas()
    {
        // The old bitmap goes back in first, because GDI does not delete a bitmap while it is
        // selected into a context.
        SelectObject(m_dc, m_previous);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC dc() const { return m_dc; }
    COLORREF at(int x, int y) const { return GetPixel(m_dc, x, y); }
    // Tells whether one pixel of the area has exactly this colour. The right and bottom edges are
    // not part of the area, as usual for a RECT.
    bool anyIn(const RECT& area, COLORREF colour) const
    {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (at(x, y) == colour)
                    return true;
        return false;
    }

    // Fills the canvas before painting, so a pixel that still has this colour was not touched.
    static constexpr COLORREF background = 0x123456;

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_previous;
};

// One bar value and how much of the bar it must fill. Values outside 0 to 100 are covered too: -1
// leaves the inside empty and 150 fills it without running over.
struct BarCase {
    const char* what;
    int value;
    bool showsText;
    const char* label;
    double filled;   // share of the bar's inside that takes the fill colour
};

TEST_F(ListView, PercentageBarPixels)
{
    addColumns({60, 240});
    const BarCase cases[] = {
        {"half", 50, false, "", 0.5},
        {"the frame alone for a negative value", -1, false, "", 0.0},
        {"a value past 100 stays inside the cell", 150, false, "", 1.0},
        {"zero with a label", 0, true, "なし", 0.0},
        {"full with its text", 100, true, "", 1.0},
    };
    for (const BarCase& c : cases) {
        // The first column's cell creates the row; the bar is then set into the second column of
        // that existing row.
        m_view.insertCell(0, 0, "row", keep, keep, -1, 0);
        UxLVCDATA bar;
        bar.m_type = UxLVCDATA::typeBar;
        bar.m_barValue = c.value;
        bar.m_barShowsText = c.showsText ? 1 : 0;
        // An empty label does not suppress the text: in the last case the bar still has to draw
        // something of its own.
        bar.m_barLabel = c.label;
        // Red for the text and green for the background, two pure colours that are looked for
        // pixel by pixel below.
        bar.m_textColour = 0x0000FF;
        bar.m_background = 0x00FF00;
        m_view.setCell(0, 1, bar);

        RECT cell = {};
        ASSERT_TRUE(m_view.getCellRect(&cell, 0, 1, LVIR_BOUNDS));
        // The canvas has the size of the list, so the cell's coordinates in the control hold on it
        // without any shift.
        Canvas canvas(402, 200);
        NMLVCUSTOMDRAW record = {};
        record.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
        record.nmcd.hdc = canvas.dc();
        record.iSubItem = 1;
        // The handler paints the whole cell itself and has to say so, otherwise the control would
        // draw its own cell over the bar. The item index of the record stays 0, the only row.
        EXPECT_EQ(m_view.onCustomDraw(&record), CDRF_SKIPDEFAULT) << c.what;

        // The bar keeps two pixels away from the cell's left, right and bottom edges and starts at
        // its top. The frame lies on the right and bottom coordinates themselves, not one before
        // them.
        const RECT r = {cell.left + 2, cell.top, cell.right - 2, cell.bottom - 2};
        // The colours are asked from the view and not written out here, so the test holds whatever
        // colours are set for the bar.
        const COLORREF frame = m_view.getColour(UxListViewControl::colourBarFrame);
        const COLORREF fill = m_view.getColour(UxListViewControl::colourBarFill);
        EXPECT_EQ(canvas.at(r.left, r.top + 3), frame) << c.what;
        EXPECT_EQ(canvas.at(r.right, r.top + 3), frame) << c.what;
        EXPECT_EQ(canvas.at(r.left + 5, r.top), frame) << c.what;
        EXPECT_EQ(canvas.at(r.left + 5, r.bottom), frame) << c.what;
        EXPECT_EQ(canvas.at(r.left + 1, r.top + 3), 0u) << c.what;   // the inner shadow
        EXPECT_EQ(canvas.at(r.right + 2, r.top + 3), Canvas::background) << c.what;   // nothing outside

        // The bottom row of the inside is clear of text: filled up to the value, grey after.
        const int inside = r.right - r.left - 2;
        // The inside starts two pixels in, after the frame and the shadow. A cell 240 wide gives a
        // bar of 236 and an inside of 234, so a value of 50 fills 117 pixels.
        const int filledRight = r.left + 2 + static_cast<int>(inside * c.filled);
        for (int x = r.left + 2; x < r.right; ++x) {
            COLORREF expected = x < filledRight ? fill : static_cast<COLORREF>(UxListViewControl::barBackground);
            ASSERT_EQ(canvas.at(x, r.bottom - 1), expected) << c.what << " at x " << x;
        }
        // A text shows in the cell's text colour over the grey, in its background colour
        // over the fill.
        const RECT textArea = {r.left + 2, r.top + 2, r.right, r.bottom};
        // The text changes colour where the fill ends. At 0 there is only the text colour, at 100
        // only the background colour, and without a text neither may appear.
        EXPECT_EQ(canvas.anyIn(textArea, 0x0000FF), c.showsText && c.filled < 1.0) << c.what;
        EXPECT_EQ(canvas.anyIn(textArea, 0x00FF00), c.showsText && c.filled > 0.0) << c.what;
        // The columns go with the rows, so they have to be put back for the next case.
        m_view.deleteAllItems();
        addColumns({60, 240});
    }
}

// A drop of file names as the shell hands it over.
HDROP makeDrop(const std::vector<std::string>& names)
{
    size_t bytes = sizeof(DROPFILES) + 1;
    for (const std::string& name : names)
        bytes += name.size() + 1;
    // The zeroed block marks the names as single-byte ones, puts the drop point at 0, 0 and
    // supplies the final zero behind the last name.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
    drop->pFiles = sizeof(DROPFILES);
    char* text = reinterpret_cast<char*>(drop + 1);
    for (const std::string& name : names) {
        lstrcpyA(text, name.c_str());
        // The copy wrote the name's zero as well, so the next name starts one past it.
        text += name.size() + 1;
    }
    GlobalUnlock(block);
    return static_cast<HDROP>(block);
}

TEST_F(ListView, DialogCodeWheelDropsAndCheckBoxes)
{
    addColumns({100, 200});
    m_view.enableCheckBoxes();
    EXPECT_EQ(SendMessageA(m_list, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0);
    m_view.setDialogCode(DLGC_WANTALLKEYS);
    // The given code replaces the control's own answer instead of being added to it, hence the
    // comparison for equality.
    EXPECT_EQ(SendMessageA(m_list, WM_GETDLGCODE, 0, 0), DLGC_WANTALLKEYS);

    // The wheel outside the list goes to the dialog; over the list it stays.
    m_view.setOptions(UxListViewControl::optionWheelToParent | UxListViewControl::optionCheckDropped);
    RECT list;
    // Wheel messages carry screen coordinates, so the list's rectangle is taken in the same ones.
    GetWindowRect(m_list, &list);
    MSG message;
    // Clears wheel messages that were already waiting, so that the ones found below stem from this
    // test.
    while (PeekMessageA(&message, m_parent, WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_REMOVE)) {
    }
    // The right edge is exclusive, so this point is the first one beside the list. The message is
    // sent to the list but must turn up in the parent's queue, with its position unchanged.
    SendMessageA(m_list, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(list.right, list.top));
    ASSERT_TRUE(PeekMessageA(&message, m_parent, WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_REMOVE));
    EXPECT_EQ(message.lParam, MAKELPARAM(list.right, list.top));
    // Five pixels inside the list: nothing may be passed on.
    SendMessageA(m_list, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(list.left + 5, list.top + 5));
    EXPECT_FALSE(PeekMessageA(&message, m_parent, WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_REMOVE));

    // Dropped names fill the drop column of new rows, checked.
    m_view.insertCell(0, 0, "first", keep, keep, -1, 0);
    // Row 0 is unchecked on purpose, so a drop that checked existing rows too would be noticed.
    m_view.uncheckItem(0);
    m_view.setDropColumn(1);
    EXPECT_EQ(SendMessageA(m_list, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop({"C:\\a.wav", "C:\\音.ogg"})), 0), 0);
    // The two names become rows 1 and 2 behind the row that was there, with the name in column 1
    // and an empty text in column 0.
    ASSERT_EQ(m_view.getItemCount(), 3);
    FCString text;
    ASSERT_TRUE(m_view.getItemText(text, 1, 1));
    EXPECT_STREQ(text.text(), "C:\\a.wav");
    ASSERT_TRUE(m_view.getItemText(text, 2, 1));
    EXPECT_STREQ(text.text(), "C:\\音.ogg");
    ASSERT_TRUE(m_view.getItemText(text, 2, 0));
    EXPECT_STREQ(text.text(), "");
    EXPECT_FALSE(m_view.isChecked(0));
    EXPECT_TRUE(m_view.isChecked(1));
    EXPECT_TRUE(m_view.isChecked(2));
    m_view.uncheckItem(2);
    EXPECT_FALSE(m_view.isChecked(2));

    EXPECT_EQ(m_view.getSelectedItem(-1), -1);
    LVITEMA select = {};
    select.stateMask = LVIS_SELECTED;
    select.state = LVIS_SELECTED;
    SendMessageA(m_list, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&select));
    // The search starts behind the given row, so -1 looks from the top and finds row 2, while
    // starting from 2 finds no further one. Passing each result back in walks through a multiple
    // selection.
    EXPECT_EQ(m_view.getSelectedItem(-1), 2);
    EXPECT_EQ(m_view.getSelectedItem(2), -1);

    // State image 1 is the empty box and 2 the checked one. A change counts as a check only if it
    // is a state change in column 0 and the image itself differs; in the second entry only the
    // selection went away.
    const struct {
        int column;
        UINT changed, oldState, newState;
        bool isCheck;
    } changes[] = {
        {0, LVIF_STATE, INDEXTOSTATEIMAGEMASK(1), INDEXTOSTATEIMAGEMASK(2), true},
        {0, LVIF_STATE, INDEXTOSTATEIMAGEMASK(2) | LVIS_SELECTED, INDEXTOSTATEIMAGEMASK(2), false},
        {1, LVIF_STATE, INDEXTOSTATEIMAGEMASK(1), INDEXTOSTATEIMAGEMASK(2), false},
        {0, LVIF_TEXT, INDEXTOSTATEIMAGEMASK(1), INDEXTOSTATEIMAGEMASK(2), false},
    };
    for (const auto& c : changes) {
        NMLISTVIEW change = {};
        change.iSubItem = c.column;
        change.uChanged = c.changed;
        change.uOldState = c.oldState;
        change.uNewState = c.newState;
        EXPECT_EQ(UxListViewControl::isCheckChange(&change), c.isCheck);
    }
}

} // namespace
