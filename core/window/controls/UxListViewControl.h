#pragma once
// A report-style list view attached to a dialog's control. Every row owns an array of cell
// records (UxLVCDATA) in its item data: texts with colours and an image, or percentage bars
// that onCustomDraw paints. Columns come from UxListViewColumn arrays. Optionally it
// forwards the mouse wheel to the dialog and takes dropped files into a column.
//
// Dialogs keep one object over successive openings: each opening attaches it anew and each
// close calls deleteAllItems, which frees the rows' arrays; removing rows any other way
// would leave their arrays unowned.
//
// Files: UxListViewControl.cpp (attaching, columns, cells, items),
// UxListViewControlDraw.cpp (custom draw and bars), UxListViewControlInput.cpp (the
// control's messages, dropped files, check boxes).

#include "core/window/controls/UxHeaderControl.h"
#include "core/window/controls/UxLVCDATA.h"
#include "core/window/FCImageList.h"

#include "core/Win32.h"

#include <commctrl.h>
#include <shellapi.h>

class UxListViewControl : public UxViewControl {
public:
    // The system colours read at construction, in this order.
    enum : int {
        colourFace, colourHighlightEdge, colourShadow, colourFaceAgain, colourBarFrame, colourButtonText,
        colourGrayText, colourBarFill, colourHighlightText, colourWindow, colourWindowText, colourCount
    };
    enum : int {
        optionWheelToParent = 0x1,   // the wheel outside the list goes to the dialog
        optionCheckDropped = 0x2,    // rows made by a drop are checked
    };
    // Custom-draw colours of a selected row.
    enum : COLORREF {
        focusedSelectionBlend = 0xD000F0,
        selectionBlend = 0xD8A060,
        focusedSelectionText = 0x800000,
        barBackground = 0xE0E0E0,
    };

    UxListViewControl();

    // Virtual slots 0 to 3, overriding UxViewControl's.
    ~UxListViewControl() override;
    void attach(HWND dialog, int itemId) override;         // 1: full-row selection, header attached
    void attachWindow(HWND parent, HWND control) override;   // 2: the same
    LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;   // 3

    // What the owner sets directly.
    void setDialogCode(int code) { m_dialogCode = code; }   // the answer to WM_GETDLGCODE; 0 none
    void setDropColumn(int column) { m_dropColumn = column; }   // -1: files are not taken
    void setOptions(int options) { m_options = options; }

    void addExtendedStyle(DWORD bits);
    void enableCheckBoxes();
    void enableGridLines();

    // The columns from element first of the array up to its closing element; how many.
    int insertColumns(const UxListViewColumn* columns, int first);

    // Column 0 makes a row (answering its index, -1 when refused); other columns write into
    // the row (answering the control's answer, 0 when refused).
    int setCell(int item, int column, const UxLVCDATA& cell);
    // A text cell; colours of -1 keep the defaults, an image of -1 none.
    int insertCell(int item, int column, const char* text, COLORREF textColour, COLORREF background, int image,
        int userValue);
    // Rewrites a stored cell as text: a null text keeps what the control shows; colours of
    // -1 are kept; image -2 clears it, -1 keeps it. 0 when the row has no cells.
    BOOL setCellText(int item, int column, const char* text, COLORREF textColour, COLORREF background, int image);
    void updateCell(int item, int column, const UxLVCDATA& cell);
    // The row's array for a negative column, its cell for a column it holds, else null.
    UxLVCDATA* getCellData(int item, int column) const;
    bool getItemText(FCString& out, int item, int column) const;   // any length

    // Sizes the column to its widest cell (LVM_SETCOLUMNWIDTH with 0xFFFF).
    void fitColumnToContents(int column);

    int getItemCount() const;     // 0 without a control
    int getColumnCount() const;   // 0 without a control, -1 without a header
    BOOL getItemRect(RECT* out, int item, int code) const;
    BOOL getCellRect(RECT* out, int item, int column, int code) const;   // column < 0: the item's

    // The owner dialog's NM_CUSTOMDRAW of this list; the answer goes back through DWL_MSGRESULT.
    LRESULT onCustomDraw(NMLVCUSTOMDRAW* record);
    // Frees every row's cells, then removes the rows, the columns and the image lists.
    BOOL deleteAllItems();

    bool isChecked(int item) const;
    void uncheckItem(int item);
    void checkItem(int item);
    int getSelectedItem(int start) const;   // -1: from the first
    static bool isCheckChange(const NMLISTVIEW* change);

    // Per channel (a * 196 + b * 59) / 255: a cell's colour tinted by the selection's.
    static COLORREF blendColour(COLORREF a, COLORREF b);
    // The element count of a row's array (kept before its first cell).
    static int cellCount(const UxLVCDATA* cells);

    COLORREF getColour(int index) const { return m_colours[index]; }

private:
    static UxLVCDATA* newCells(int count);
    static void deleteCells(UxLVCDATA* cells);
    bool buildItem(LVITEMA& out, int item, int column, const UxLVCDATA& cell) const;
    void afterAttach();
    void setStateImage(int item, int image);
    void onDropFiles(HDROP drop);
    void drawBar(HDC dc, RECT cell, const UxLVCDATA& data) const;
    void drawTextCell(NMLVCUSTOMDRAW* record, const UxLVCDATA& data) const;

    UxHeaderControl m_header;                  // the list's header, attached with it
    FCImageList     m_normalImages;            // owned; emptied by deleteAllItems
    FCImageList     m_smallImages;             // owned
    FCImageList     m_stateImages;             // owned
    int             m_dialogCode;              // WM_GETDLGCODE answer when non-zero
    COLORREF        m_colours[colourCount];    // system colours at construction
    int             m_dropColumn;              // -1: no drops
    int             m_options;                 // option bits

    friend struct LayoutCheck<UxListViewControl>;
};
template<> struct LayoutCheck<UxListViewControl> {
    LAYOUT_SIZE(UxListViewControl, 188);
    LAYOUT_OFFSET(UxListViewControl, m_header, 60);
    LAYOUT_OFFSET(UxListViewControl, m_normalImages, 120);
    LAYOUT_OFFSET(UxListViewControl, m_dialogCode, 132);
    LAYOUT_OFFSET(UxListViewControl, m_colours, 136);
    LAYOUT_OFFSET(UxListViewControl, m_dropColumn, 180);
    LAYOUT_OFFSET(UxListViewControl, m_options, 184);
};
