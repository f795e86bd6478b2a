#pragma once
// One cell of a UxListViewControl row: a text with its colours and an image, or a
// percentage bar that the list view draws itself. A row's cells live in one array that the
// row owns (allocated with new[], so its element count sits before the first cell).

#include "core/text/FCString.h"
#include "core/LayoutCheck.h"

#include "core/Win32.h"

class UxLVCDATA {
public:
    enum : int { typeNone = 0, typeText = 1, typeBar = 3 };

    UxLVCDATA();   // type none, no image, the window's text and background colours

    int      m_type;          // typeNone, typeText or typeBar
    int      m_image;         // image-list index, -1 none
    const char* m_text;       // borrowed from the writer while the cell is written; the control keeps a copy
    COLORREF m_textColour;    // COLOR_WINDOWTEXT at construction
    COLORREF m_background;    // COLOR_WINDOW at construction
    BYTE     m_barShowsText;  // 1: the bar draws its text
    int      m_barValue;      // percent; negative draws the frame only
    FCString m_barFormat;     // a format of the value; empty: "%d%%"
    FCString m_barLabel;      // shown in place of the value when it is 0
    int      m_userValue;     // the owner's

    friend struct LayoutCheck<UxLVCDATA>;
};
template<> struct LayoutCheck<UxLVCDATA> {
    LAYOUT_SIZE(UxLVCDATA, 56);
    LAYOUT_OFFSET(UxLVCDATA, m_image, 4);
    LAYOUT_OFFSET(UxLVCDATA, m_text, 8);
    LAYOUT_OFFSET(UxLVCDATA, m_textColour, 12);
    LAYOUT_OFFSET(UxLVCDATA, m_background, 16);
    LAYOUT_OFFSET(UxLVCDATA, m_barShowsText, 20);
    LAYOUT_OFFSET(UxLVCDATA, m_barValue, 24);
    LAYOUT_OFFSET(UxLVCDATA, m_barFormat, 28);
    LAYOUT_OFFSET(UxLVCDATA, m_barLabel, 40);
    LAYOUT_OFFSET(UxLVCDATA, m_userValue, 52);
};

// A column description; callers keep static arrays of them, closed by an element of
// negative width.
class UxListViewColumn {
public:
    enum : int {
        percentWidths = 0x10000,   // on element 0: the array's widths are percent of the control's width
        centred = 0x20000,         // this column's text is centred
    };

    UxListViewColumn() : m_title(), m_width(-1), m_format(0) {}
    void set(const char* title, int width, int format)
    {
        m_title = title;
        m_width = width;
        m_format = format;
    }
    void setEnd() { set("", -1, 0); }
    bool isEnd() const { return m_width < 0; }

    FCString m_title;
    int      m_width;    // pixels, or percent; negative closes the array
    int      m_format;   // the bits above
};
template<> struct LayoutCheck<UxListViewColumn> {
    LAYOUT_SIZE(UxListViewColumn, 20);
};
