#pragma once
// The 8-bit viewport (window type 5): a child window whose picture is kept in an 8-bit
// surface of its own and blitted when the window paints. It offers mouse messages to the
// click maps that scenario code lays over it, copies enlarged blocks of its picture into
// other viewports (magnify records), and has a small input mode in which typed characters
// advance a caret over blanks. The window thread creates it on request; scenario code works
// on its fields and virtual slots directly, so both orders are fixed.
//
// Section index:
//   FCViewport.cpp         life, window slots, painting, click maps
//   FCViewportInput.cpp    input mode: characters, IME characters, caret, endInput
//   FCViewportMagnify.cpp  magnify records and the list of live viewports they may name
//
// Threads: the window procedure runs on the window thread; the scenario thread and
// animation threads work on the same object under the three locks below. Lock order: the
// list of live viewports, then a viewport's magnify lock.

#include "engine/viewport/FCClickMap.h"
#include "engine/viewport/FCViewportMagnifyContainer.h"
#include "engine/text/FCFont.h"

#include "core/containers/FCNList.h"
#include "core/containers/FCXList.h"
#include "core/threads/FCCriticalSection.h"
#include "core/window/FCCaret.h"
#include "core/window/FCChildWindow.h"
#include "graphics/surface/FCVSurface.h"

class FCViewport : public FCChildWindow {
public:
    FCViewport(HWND parent, int x, int y, int width, int height);
    FCViewport(HWND parent, const FCString& name, const FCRect& rect);
    FCViewport(HWND parent, const FCString& name, int x, int y, int width, int height);

    ~FCViewport() override;                                                   // 0
    int getTypeId() const override;                                           // 1
    BOOL createByClassName(const char* className) override;                   // 8
    BOOL create() override;                                                   // 9
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;  // 13
    UINT getClassStyle() const override;                                      // 14
    HBRUSH getBackground() const override;                                    // 19
    const char* getClassName() const override;                                // 21
    const char* getTitle() const override;                                    // 24
    int getShowCommand() const override;                                      // 33
    void onPaint(PAINTSTRUCT* paint) override;                                // 39
    LRESULT onChar(WPARAM wParam, LPARAM lParam) override;                    // 64
    LRESULT onSetFocus(WPARAM wParam, LPARAM lParam) override;                // 82
    LRESULT onKillFocus(WPARAM wParam, LPARAM lParam) override;               // 83
    LRESULT onImeChar(WPARAM wParam, LPARAM lParam) override;                 // 91
    // Stores the show command for slot 33, then creates the window.
    virtual BOOL create(int showCommand);                                     // 96

    // The defaults of input mode; also clears paint-suspended and sets the show command to 1.
    void initInput();
    // Leaves input mode and answers the text typed (blanks for the advance of each character).
    const char* endInput();
    // Refreshes every magnify record whose block meets rect (after drawing into the picture).
    void drawMagnify(const FCRect& rect);

    FCVSurface m_surface;                   // the picture, the window's size; drawn by scenario code
    int m_paintSuspended;                   // non-zero: painting leaves the window as it is
    int m_showCommand;                      // slot 96 stores it, slot 33 answers it
    FCCriticalSection m_clickMapLock;       // guards m_clickMaps
    FCCriticalSection m_magnifyLock;        // guards m_magnify
    FCXList<FCClickMap> m_clickMaps;        // filled by scenario code; owned per node
    FCNList<FCViewportMagnifyContainer> m_magnify;   // copies, filled by scenario code
    int m_inputMode;                        // non-zero: typed characters edit m_inputText
    int m_inputLimit;                       // bytes
    int m_inputX;                           // where the input text is drawn
    int m_inputY;
    FCCaret m_caret;
    int m_caretX;                           // where the caret stands
    int m_caretY;
    int m_caretWidth;
    int m_caretHeight;                      // also the line height of an empty text
    int m_advance;                          // pixels added to every redrawn input rectangle
    FCFont m_inputFont;                     // made by scenario code
    COLORREF m_textColour;
    FCString m_inputText;                   // unit 256
    int m_caretShown;                       // non-zero while this window shows its caret
    FCCriticalSection m_inputLock;          // guards the input fields and the text

private:
    void hideClickMaps();
    // Input mode. Measures the text, hides the caret, redraws (advance + width, or the measured size
    // alone) and puts the caret after the text.
    void afterInputChange(bool addAdvance);
    SIZE measureInputText();
    // Magnify records.
    void registerLive();
    void unregisterLive();
    void dropRecordsNaming(const FCViewport* target);

    friend struct LayoutCheck<FCViewport>;
};
template<> struct LayoutCheck<FCViewport> {
    LAYOUT_SIZE(FCViewport, 504);
    LAYOUT_OFFSET(FCViewport, m_surface, 84);
    LAYOUT_OFFSET(FCViewport, m_paintSuspended, 224);
    LAYOUT_OFFSET(FCViewport, m_showCommand, 228);
    LAYOUT_OFFSET(FCViewport, m_clickMapLock, 232);
    LAYOUT_OFFSET(FCViewport, m_magnifyLock, 264);
    LAYOUT_OFFSET(FCViewport, m_clickMaps, 296);
    LAYOUT_OFFSET(FCViewport, m_magnify, 308);
    LAYOUT_OFFSET(FCViewport, m_inputMode, 320);
    LAYOUT_OFFSET(FCViewport, m_inputLimit, 324);
    LAYOUT_OFFSET(FCViewport, m_inputX, 328);
    LAYOUT_OFFSET(FCViewport, m_inputY, 332);
    LAYOUT_OFFSET(FCViewport, m_caret, 336);
    LAYOUT_OFFSET(FCViewport, m_caretX, 364);
    LAYOUT_OFFSET(FCViewport, m_caretY, 368);
    LAYOUT_OFFSET(FCViewport, m_caretWidth, 372);
    LAYOUT_OFFSET(FCViewport, m_caretHeight, 376);
    LAYOUT_OFFSET(FCViewport, m_advance, 380);
    LAYOUT_OFFSET(FCViewport, m_inputFont, 384);
    LAYOUT_OFFSET(FCViewport, m_textColour, 452);
    LAYOUT_OFFSET(FCViewport, m_inputText, 456);
    LAYOUT_OFFSET(FCViewport, m_caretShown, 468);
    LAYOUT_OFFSET(FCViewport, m_inputLock, 472);
};
