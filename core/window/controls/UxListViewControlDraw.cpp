// UxListViewControl: custom-drawn cell colours and the percentage bars.

#include "core/window/controls/UxListViewControl.h"

#include <algorithm>

namespace {

// A pen or brush selected into a device context for one scope.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_object(object), m_previous(SelectObject(dc, object)) {}
    ~SelectedObject()
    {
        // The old object goes back first, because GDI does not delete a pen or brush that is still
        // selected.
        SelectObject(m_dc, m_previous);
        DeleteObject(m_object);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_object;     // owned
    HGDIOBJ m_previous;   // put back
};

void line(HDC dc, int x0, int y0, int x1, int y1)
{
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

// FillRect leaves out the right and bottom edges, so drawBar can pass the frame's own lines as
// limits.
void fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    RECT rect = {left, top, right, bottom};
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// Text drawn only inside a clip rectangle.
void drawClippedText(HDC dc, const FCString& text, RECT area, const RECT& clip, COLORREF colour)
{
    if (clip.right <= clip.left)
        return;
    // The saved state holds both the clip region and the text colour, so one RestoreDC undoes
    // both.
    int saved = SaveDC(dc);
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    SetTextColor(dc, colour);
    DrawTextA(dc, text.text(), text.length(), &area, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    RestoreDC(dc, saved);
}

} // namespace

// The weights add up to 255, so equal colours come back unchanged and no channel can spill into
// the next. White tinted by 0xD000F0 gives red (255 * 196 + 240 * 59) / 255 = 251, green 196 and
// blue 244.
COLORREF UxListViewControl::blendColour(COLORREF a, COLORREF b)
{
    auto channel = [](COLORREF value, int shift) { return static_cast<int>((value >> shift) & 0xFF); };
    auto mix = [&](int shift) {
        return static_cast<COLORREF>((channel(a, shift) * 196 + channel(b, shift) * 59) / 255);
    };
    return mix(0) | (mix(8) << 8) | (mix(16) << 16);
}

// CDRF_NOTIFYSUBITEMDRAW has the same value as CDRF_NOTIFYITEMDRAW, so one answer asks for the
// items at the first stage and for their cells at the second. A text cell puts its colours into
// record and lets the control draw; a bar is painted here and the default drawing is skipped.
LRESULT UxListViewControl::onCustomDraw(NMLVCUSTOMDRAW* record)
{
    switch (record->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
    case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        break;
    default:
        return 0;
    }
    const int item = static_cast<int>(record->nmcd.dwItemSpec);
    const UxLVCDATA* cell = getCellData(item, record->iSubItem);
    if (cell == nullptr)
        return 0;
    if (cell->m_type == UxLVCDATA::typeText) {
        drawTextCell(record, *cell);
        return 0;
    }
    if (cell->m_type == UxLVCDATA::typeBar) {
        RECT bounds = {};
        getCellRect(&bounds, item, record->iSubItem, LVIR_BOUNDS);
        drawBar(record->nmcd.hdc, bounds, *cell);
        return CDRF_SKIPDEFAULT;
    }
    return 0;
}

// Combines the draw state in record with the item's own state asked from the control. A selected
// item gets its background tinted; a cell marked selected and focused in the draw state alone gets
// the plain blend colour; with no selection and no focus the cell keeps its own colours.
void UxListViewControl::drawTextCell(NMLVCUSTOMDRAW* record, const UxLVCDATA& cell) const
{
    const UINT state = record->nmcd.uItemState;
    const bool focused = (state & CDIS_FOCUS) != 0;
    const bool selectedState = (state & CDIS_SELECTED) != 0;
    const int item = static_cast<int>(record->nmcd.dwItemSpec);
    const bool selectedItem = SendMessageA(m_control, LVM_GETITEMSTATE, item, LVIS_SELECTED) != 0;
    record->clrText = cell.m_textColour;
    record->clrTextBk = cell.m_background;
    if (selectedItem) {
        record->clrTextBk =
            blendColour(cell.m_background, focused ? COLORREF{focusedSelectionBlend} : COLORREF{selectionBlend});
        record->clrText = focused ? COLORREF{focusedSelectionText} : COLORREF{0};
    } else if (selectedState && focused) {
        record->clrTextBk = focusedSelectionBlend;
        record->clrText = focusedSelectionText;
    } else if (!selectedState && !focused) {
        return;
    }
    // The control would paint its own selection over these colours.
    record->nmcd.uItemState &= ~CDIS_SELECTED;
}

void UxListViewControl::drawBar(HDC dc, RECT r, const UxLVCDATA& cell) const
{
    r.left += 2;
    r.right -= 2;
    r.bottom -= 2;
    {
        SelectedObject pen(dc, CreatePen(PS_SOLID, 1, m_colours[colourBarFrame]));
        // LineTo leaves out its end pixel, so the extra one covers the bottom right corner, which
        // the right-hand line does not reach.
        line(dc, r.left, r.bottom, r.right + 1, r.bottom);
        line(dc, r.left, r.top, r.right, r.top);
        line(dc, r.left, r.top, r.left, r.bottom);
        line(dc, r.right, r.top, r.right, r.bottom);
    }
    fill(dc, r.left + 1, r.top + 1, r.right, r.bottom, barBackground);
    {
        SelectedObject pen(dc, CreatePen(PS_SOLID, 1, 0));
        line(dc, r.left + 1, r.top + 1, r.right, r.top + 1);
        line(dc, r.left + 1, r.top + 1, r.left + 1, r.bottom);
    }
    if (cell.m_barValue < 0)
        return;
    // A value past 100 would paint beyond the cell.
    const int value = std::min(cell.m_barValue, 100);
    // The inner width is scaled by value and rounded down. With left 2 and right 102, a value of
    // 50 gives 2 + 2 + 98 * 50 / 100 = 53, and 100 gives 102, right up to the frame.
    const int filledRight = r.left + 2 + (r.right - r.left - 2) * value / 100;
    fill(dc, r.left + 2, r.top + 2, filledRight, r.bottom, m_colours[colourBarFill]);
    if (cell.m_barShowsText == 0)
        return;
    FCString text;
    // The label replaces the number at zero; above that the format receives the value, so 40 shows
    // as 40% by default.
    if (value == 0 && cell.m_barLabel.length() > 0)
        text = cell.m_barLabel;
    else
        text.create(cell.m_barFormat.length() > 0 ? cell.m_barFormat.text() : "%d%%", value);
    const RECT area = {r.left + 1, r.top + 3, r.right - 1, r.bottom - 1};
    int previousMode = SetBkMode(dc, TRANSPARENT);
    COLORREF previousColour = GetTextColor(dc);
    // The text is laid out twice in the same area, so both passes line up and the colour changes
    // at the bar's edge, even inside a letter. At 0 the first clip is empty and at 100 the second,
    // and drawClippedText skips it.
    drawClippedText(dc, text, area, RECT{r.left + 2, r.top + 2, filledRight, r.bottom}, cell.m_background);
    drawClippedText(dc, text, area, RECT{filledRight + 1, r.top + 2, r.right, r.bottom}, cell.m_textColour);
    SetTextColor(dc, previousColour);
    SetBkMode(dc, previousMode);
}
