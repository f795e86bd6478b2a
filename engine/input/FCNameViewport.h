#pragma once
// The player-name entry screen: four name fields (family and given name, each in kanji and
// in kana) edited in edit controls, a panel of 60 kana buttons that fills a grid of
// candidate characters (the kana's variants and, for the kanji fields, the kanji of that
// reading), the grid itself, an OK button and a button that restores the default names.
// The client window makes it on the main thread and runs its modal loop, which ends when
// the window is destroyed or the close notice arrives. Scenario code may reach it through
// the 8-bit viewport's layout, so fields and slots keep their order.
//
// Section index:
//   FCNameViewport.cpp        life, pictures, fonts, the modal loop, window slots, hover
//   FCNameViewportFields.cpp  the fields' edit control, drawing names, editing the text
//   FCNameViewportGrid.cpp    the kana panel's table and the candidate grid
//
// Threads: everything runs on the thread that created the window (the main thread).

#include "engine/viewport/FCViewport.h"
#include "engine/text/FCPrintArea.h"

#include "core/LayoutCheck.h"

#include <cstdint>

class FCNameViewport : public FCViewport {
public:
    enum { fieldCount = 4, kanaCount = 60, maxCells = 512, maxTextBytes = 1024 };
    // Indexes of m_rects.
    enum { rectPanel = 4, rectGrid = 5, rectOk = 6, rectReset = 7, rectCount = 8 };
    // m_highlight.
    enum { highlightNone = 0, highlightOk = 1, highlightReset = 2 };
    // m_buttons.
    enum { okNormal = 0, okHighlighted = 1, resetNormal = 2, resetHighlighted = 3 };
    enum : UINT_PTR { hoverTimer = 1 };
    enum { hoverTimerMs = 200 };

    FCNameViewport(HWND parent, int x, int y, int width, int height);
    ~FCNameViewport() override;                                               // 0

    LRESULT onDestroy() override;                                             // 43
    LRESULT onTimer(WPARAM wParam, LPARAM lParam) override;                   // 45
    LRESULT onCommand(WPARAM wParam, LPARAM lParam) override;                 // 48
    LRESULT onLButtonDown(WPARAM wParam, LPARAM lParam) override;             // 54
    LRESULT onMouseMove(WPARAM wParam, LPARAM lParam) override;               // 61
    virtual int run();                                                        // 97
    // Until WM_QUIT; answers its parameter.
    virtual int messageLoop();                                                // 98

    // The picture at (x, y) of the view, opaque, and its colour table for the view.
    void loadBackground(const char* path, int x, int y);
    void loadButtonImages(const char* okNormalPath, const char* okHighlightedPath, const char* resetNormalPath,
        const char* resetHighlightedPath);
    // In field order: family kanji, family kana, given kanji, given kana.
    void setNames(const char* familyKanji, const char* familyKana, const char* givenKanji, const char* givenKana);
    void getNames(FCString& familyKanji, FCString& familyKana, FCString& givenKanji, FCString& givenKana) const;
    void setupFonts();

    // Fields.
    void openEdit(const FCRect& field);
    void commitEdit();
    void closeEdit();
    void activateField(int field);
    void previousField();
    void nextField();
    void redrawNames();   // every name into its field, then field 0 active
    void drawName(const FCString& text, const FCRect& field);
    void placeNameArea(const FCRect& field);
    void printName(const FCString& text);
    // With a field edit: commit when asked and close it; then the window is asked to close.
    void finish(int commit);
    void restoreDefaultNames();

    // Editing the active field's text.
    void insertCandidate(int cell);
    void insertSpace();
    void deleteBack();

    // The candidate grid.
    void selectKana(int kana);
    void resetGrid(const char* header);
    void newGridRow();
    void addGridRange(int from, int to);

    // The button highlight from the cursor's place; showHover shows a given state.
    void updateHover();
    void showHover(int highlight);

    static int fieldLimit(int field) { return field % 2 == 0 ? 8 : 12; }   // bytes
    // The field whose rectangle begins at left, or -1.
    static int fieldAt(int left);
    // The screen's layout, in m_rects order.
    static const RECT& layoutRect(int index);

    // clang-format off
    FCPrintArea m_nameArea;            // draws the name of one field
    FCPrintArea m_gridArea;            // draws the candidate grid
    int m_activeField;                 // -1 none, else 0..3
    HWND m_fieldEdit;                  // owned edit control over the active field; null
    int m_selectedKana;                // -1 none, else 0..59
    FCRect m_rects[rectCount];         // client pixels: fields 0-3, panel, grid, OK, reset
    FCString m_names[fieldCount];      // family kanji, family kana, given kanji, given kana
    int m_gridColumns;                 // 24
    int m_gridRows;                    // 18
    uint16_t m_cells[maxCells];        // Shift-JIS codes, lead byte high; 0 for an empty cell
    char m_gridText[maxTextBytes];     // the grid's characters as printable text, zero-terminated
    int m_cellCount;
    int m_gridTextLength;              // bytes
    FCVSurface m_buttons[4];           // okNormal, okHighlighted, resetNormal, resetHighlighted
    int m_highlight;                   // highlightNone, highlightOk, highlightReset
    // clang-format on

private:
    // Replaces the field edit's selection by text (two bytes or none) when the field has room.
    void replaceSelection(const char* text, int bytes);
    void addGridCell(uint16_t code);

    friend struct LayoutCheck<FCNameViewport>;
};
template<> struct LayoutCheck<FCNameViewport> {
    LAYOUT_SIZE(FCNameViewport, 4600);
    LAYOUT_OFFSET(FCNameViewport, m_nameArea, 504);
    LAYOUT_OFFSET(FCNameViewport, m_gridArea, 1128);
    LAYOUT_OFFSET(FCNameViewport, m_activeField, 1752);
    LAYOUT_OFFSET(FCNameViewport, m_fieldEdit, 1756);
    LAYOUT_OFFSET(FCNameViewport, m_selectedKana, 1760);
    LAYOUT_OFFSET(FCNameViewport, m_rects, 1764);
    LAYOUT_OFFSET(FCNameViewport, m_names, 1924);
    LAYOUT_OFFSET(FCNameViewport, m_gridColumns, 1972);
    LAYOUT_OFFSET(FCNameViewport, m_gridRows, 1976);
    LAYOUT_OFFSET(FCNameViewport, m_cells, 1980);
    LAYOUT_OFFSET(FCNameViewport, m_gridText, 3004);
    LAYOUT_OFFSET(FCNameViewport, m_cellCount, 4028);
    LAYOUT_OFFSET(FCNameViewport, m_gridTextLength, 4032);
    LAYOUT_OFFSET(FCNameViewport, m_buttons, 4036);
    LAYOUT_OFFSET(FCNameViewport, m_highlight, 4596);
};
