// UxListViewControl: attaching, columns, cells and their row arrays, item queries.

#include "core/window/controls/UxListViewControl.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A row's array keeps its element count in the bytes before its first cell.
constexpr size_t cellsHeaderBytes = alignof(UxLVCDATA) > sizeof(int) ? alignof(UxLVCDATA) : sizeof(int);

// The order must match the colour enum, whose values index m_colours: colourBarFill is 7 and so
// reads COLOR_HIGHLIGHT. If the enum grows and this list does not, the missing entries become 0,
// which is COLOR_SCROLLBAR.
const int colourIds[UxListViewControl::colourCount] = {COLOR_BTNFACE, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW,
    COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNTEXT, COLOR_GRAYTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_WINDOW,
    COLOR_WINDOWTEXT};

// The top byte is set, whereas a colour made by RGB has it zero, so this marker cannot collide
// with a real colour.
const COLORREF keepColour = static_cast<COLORREF>(-1);

} // namespace

UxListViewControl::UxListViewControl()
    : m_header(), m_normalImages(), m_smallImages(), m_stateImages(), m_dialogCode(0), m_colours(), m_dropColumn(-1),
      m_options(0)
{
    for (int i = 0; i < colourCount; ++i)
        m_colours[i] = GetSysColor(colourIds[i]);
}

// The rows' arrays are not freed here. deleteAllItems does that and finds them through the
// control, so it must run before the control is destroyed and forgetControl clears m_control.
UxListViewControl::~UxListViewControl() = default;

// The base must go first: it sets m_control, which afterAttach sends to and hands to the header.
void UxListViewControl::attach(HWND dialog, int itemId)
{
    UxViewControl::attach(dialog, itemId);
    afterAttach();
}

void UxListViewControl::attachWindow(HWND parent, HWND control)
{
    UxViewControl::attachWindow(parent, control);
    afterAttach();
}

void UxListViewControl::afterAttach()
{
    addExtendedStyle(LVS_EX_FULLROWSELECT);
    m_header.attachListView(m_control);
}

// Reads the current bits and adds the new ones, because a zero wParam makes the set message
// replace the whole extended style. Without the read, asking for grid lines would switch off
// full-row selection.
void UxListViewControl::addExtendedStyle(DWORD bits)
{
    if (m_control == nullptr)
        return;
    LRESULT style = SendMessageA(m_control, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
    SendMessageA(m_control, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style | bits);
}

void UxListViewControl::enableCheckBoxes()
{
    addExtendedStyle(LVS_EX_CHECKBOXES);
}

void UxListViewControl::enableGridLines()
{
    addExtendedStyle(LVS_EX_GRIDLINES);
}

// An element's index is also its column position, so a first above 0 expects the earlier columns
// to be there. Percent mode is read from element 0 even then. With a control 400 wide and widths
// 30, 30 and 40, the first two get 398 * 30 / 100 = 119 and the last gets 400 - 238 - 4 = 158.
int UxListViewControl::insertColumns(const UxListViewColumn* columns, int first)
{
    if (columns == nullptr || m_control == nullptr || first < 0 || columns[first].isEnd())
        return 0;
    const bool percent = (columns[0].m_format & UxListViewColumn::percentWidths) != 0;
    const int controlWidth = width();
    int inserted = 0;
    int widthsSoFar = 0;
    for (int i = first; !columns[i].isEnd(); ++i) {
        const UxListViewColumn& column = columns[i];
        int columnWidth = column.m_width;
        if (percent) {
            // The last column takes what the others leave, less the frame.
            columnWidth =
                columns[i + 1].isEnd() ? controlWidth - widthsSoFar - 4 : (controlWidth - 2) * column.m_width / 100;
        }
        LVCOLUMNA record = {};
        record.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        record.fmt = (column.m_format & UxListViewColumn::centred) != 0 ? LVCFMT_CENTER : LVCFMT_LEFT;
        record.cx = columnWidth;
        record.pszText = const_cast<char*>(column.m_title.text());
        record.iSubItem = i;
        if (SendMessageA(m_control, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&record)) >= 0)
            ++inserted;
        widthsSoFar += columnWidth;
    }
    return inserted;
}

// Builds the cells behind the header and stores the count in the int just before cell 0. block
// frees the memory if a constructor throws; release hands it to the caller. setCell comes here
// after buildItem has accepted the column, so the count is at least 1.
UxLVCDATA* UxListViewControl::newCells(int count)
{
    std::unique_ptr<char[]> block(new char[cellsHeaderBytes + count * sizeof(UxLVCDATA)]);
    auto* cells = reinterpret_cast<UxLVCDATA*>(block.get() + cellsHeaderBytes);
    std::uninitialized_default_construct_n(cells, count);
    reinterpret_cast<int*>(cells)[-1] = count;
    block.release();
    return cells;
}

// The count is read while the header still exists. Then the pointer steps back to the address that
// new[] returned, since delete[] accepts no other.
void UxListViewControl::deleteCells(UxLVCDATA* cells)
{
    if (cells == nullptr)
        return;
    std::destroy_n(cells, cellCount(cells));
    delete[](reinterpret_cast<char*>(cells) - cellsHeaderBytes);
}

int UxListViewControl::cellCount(const UxLVCDATA* cells)
{
    return reinterpret_cast<const int*>(cells)[-1];
}

// Turns a cell into the control's record and decides for setCell and updateCell whether it is
// accepted. Without a header getColumnCount is -1, so even column 0 is refused. pszText points at
// the cell's own text, which must therefore live until the message has been sent.
bool UxListViewControl::buildItem(LVITEMA& out, int item, int column, const UxLVCDATA& cell) const
{
    if (item < 0 || column < 0 || column >= getColumnCount())
        return false;
    out = LVITEMA{};
    out.iItem = item;
    out.iSubItem = column;
    switch (cell.m_type) {
    case UxLVCDATA::typeText:
        out.mask = LVIF_TEXT;
        out.pszText = const_cast<char*>(cell.m_text != nullptr ? cell.m_text : "");
        if (column == 0 && cell.m_image >= 0) {
            out.mask |= LVIF_IMAGE;
            out.iImage = cell.m_image;
        }
        return true;
    case UxLVCDATA::typeBar:
        return true;   // drawn by onCustomDraw
    case UxLVCDATA::typeNone:
        return false;
    default:
        OutputDebugStringA("UxListViewControl said \"underconstruction.\"");
        return false;
    }
}

// An accepted column 0 inserts a new row even when item already exists; updateCell is the way to
// rewrite that column. The control appends an item past the end, so the answer may be lower than
// item.
int UxListViewControl::setCell(int item, int column, const UxLVCDATA& cell)
{
    LVITEMA record;
    if (m_control == nullptr || !buildItem(record, item, column, cell))
        return column == 0 ? -1 : 0;
    if (column > 0) {
        UxLVCDATA* stored = getCellData(item, column);
        if (stored != nullptr && stored != &cell)
            *stored = cell;
        int result = static_cast<int>(SendMessageA(m_control, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&record)));
        if (stored != nullptr)
            stored->m_text = nullptr;   // the control keeps its own copy
        return result;
    }
    // The array is sized by the columns present now, so insert the columns before the rows.
    UxLVCDATA* cells = newCells(getColumnCount());
    cells[0] = cell;
    cells[0].m_text = nullptr;
    record.mask |= LVIF_PARAM;
    record.lParam = reinterpret_cast<LPARAM>(cells);
    int index = static_cast<int>(SendMessageA(m_control, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&record)));
    if (index < 0)
        deleteCells(cells);   // no row took it
    return index;
}

// Sends LVM_SETITEMA for column 0 too, so no row or array is made. cell may be the stored record
// itself, as when setCellText calls, and is then not copied. The stored text is cleared after the
// send because the pointer may not outlive the caller.
void UxListViewControl::updateCell(int item, int column, const UxLVCDATA& cell)
{
    LVITEMA record;
    if (m_control == nullptr || !buildItem(record, item, column, cell))
        return;
    UxLVCDATA* stored = getCellData(item, column);
    if (stored != nullptr && stored != &cell)
        *stored = cell;
    SendMessageA(m_control, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&record));
    if (stored != nullptr)
        stored->m_text = nullptr;
}

int UxListViewControl::insertCell(int item, int column, const char* text, COLORREF textColour, COLORREF background,
    int image, int userValue)
{
    UxLVCDATA cell;
    cell.m_type = UxLVCDATA::typeText;
    cell.m_text = text;
    cell.m_userValue = userValue;
    if (textColour != keepColour)
        cell.m_textColour = textColour;
    if (background != keepColour)
        cell.m_background = background;
    if (image >= 0)
        cell.m_image = image;
    return setCell(item, column, cell);
}

BOOL UxListViewControl::setCellText(int item, int column, const char* text, COLORREF textColour, COLORREF background,
    int image)
{
    UxLVCDATA* stored = getCellData(item, column);
    if (stored == nullptr || column < 0)
        return 0;
    FCString shown;
    if (text == nullptr) {
        getItemText(shown, item, column);
        text = shown.text();
    }
    stored->m_type = UxLVCDATA::typeText;
    stored->m_text = text;
    if (textColour != keepColour)
        stored->m_textColour = textColour;
    if (background != keepColour)
        stored->m_background = background;
    if (image == -2)
        stored->m_image = -1;
    else if (image >= 0)
        stored->m_image = image;
    updateCell(item, column, *stored);
    // updateCell returns early when the cell is refused, so the pointer is cleared here as well;
    // otherwise the row could keep one into shown.
    stored->m_text = nullptr;
    return 1;
}

UxLVCDATA* UxListViewControl::getCellData(int item, int column) const
{
    if (m_control == nullptr || item < 0)
        return nullptr;
    LVITEMA record = {};
    record.mask = LVIF_PARAM;
    record.iItem = item;
    if (!SendMessageA(m_control, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&record)) || record.lParam == 0)
        return nullptr;
    auto* cells = reinterpret_cast<UxLVCDATA*>(record.lParam);
    if (column < 0)
        return cells;
    // A column added after the row was made has no cell in it.
    if (column < getColumnCount() && column < cellCount(cells))
        return &cells[column];
    return nullptr;
}

// The message reports how many characters were copied, not how many exist, so a full buffer may
// mean a cut text. With 512 bytes a length up to 510 is accepted; 511 doubles the buffer to 1024
// and asks again. On false, out is unchanged.
bool UxListViewControl::getItemText(FCString& out, int item, int column) const
{
    if (item < 0 || column < 0 || item >= getItemCount() || column >= getColumnCount())
        return false;
    std::vector<char> buffer(512);
    while (true) {
        LVITEMA record = {};
        record.iSubItem = column;
        record.pszText = buffer.data();
        record.cchTextMax = static_cast<int>(buffer.size());
        LRESULT length = SendMessageA(m_control, LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&record));
        if (length < static_cast<LRESULT>(buffer.size()) - 1) {
            out = buffer.data();
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

void UxListViewControl::fitColumnToContents(int column)
{
    if (m_control != nullptr)
        SendMessageA(m_control, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(0xFFFF, 0));
}

int UxListViewControl::getItemCount() const
{
    if (m_control == nullptr)
        return 0;
    return static_cast<int>(SendMessageA(m_control, LVM_GETITEMCOUNT, 0, 0));
}

int UxListViewControl::getColumnCount() const
{
    if (m_control == nullptr)
        return 0;
    if (m_header.getControl() == nullptr)
        return -1;
    return static_cast<int>(SendMessageA(m_header.getControl(), HDM_GETITEMCOUNT, 0, 0));
}

BOOL UxListViewControl::getItemRect(RECT* out, int item, int code) const
{
    if (m_control == nullptr)
        return 0;
    // The message takes the wanted part, an LVIR_ code, in left before it overwrites the
    // rectangle; getCellRect passes the column in top as well.
    out->left = code;
    return static_cast<BOOL>(SendMessageA(m_control, LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(out)));
}

BOOL UxListViewControl::getCellRect(RECT* out, int item, int column, int code) const
{
    if (column < 0)
        return getItemRect(out, item, code);
    if (m_control == nullptr)
        return 0;
    out->top = column;
    out->left = code;
    return static_cast<BOOL>(SendMessageA(m_control, LVM_GETSUBITEMRECT, item, reinterpret_cast<LPARAM>(out)));
}

// The pointers are collected first because they vanish with the rows, and freed once the rows are
// gone, so a notification sent during the removal still finds live cells. A row without an array
// gives null, which deleteCells ignores.
BOOL UxListViewControl::deleteAllItems()
{
    if (m_control == nullptr)
        return 0;
    std::vector<UxLVCDATA*> rows;
    for (int item = 0, count = getItemCount(); item < count; ++item)
        rows.push_back(getCellData(item, -1));
    SendMessageA(m_control, LVM_DELETEALLITEMS, 0, 0);
    for (UxLVCDATA* cells : rows)
        deleteCells(cells);
    // Goes from the right, since removing a column shifts the later ones down; from the left,
    // every second one would be skipped.
    for (int column = getColumnCount() - 1; column >= 0; --column)
        SendMessageA(m_control, LVM_DELETECOLUMN, column, 0);
    m_normalImages.destroy();
    m_smallImages.destroy();
    return m_stateImages.destroy();
}
