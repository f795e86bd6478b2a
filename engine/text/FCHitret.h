#pragma once
// The click wait that ends a page of message text: a replaceable wait procedure and the data
// it is called with. The default procedure shows the click mark (the program's looping
// animation, resource 925) in the bottom-right corner of the text area, waits for a click or
// a key through the scenario host's input wait and removes the mark again. Every print area
// embeds one; scenario code may replace the procedure or pass a wait of its own, and reaches
// the fields directly, so both layouts are fixed. The wait runs on the thread that prints.

#include "core/values/FCRect.h"
#include "core/LayoutCheck.h"

class FCOasys;
class FCVWin;

class FCHitretDataContainer {
public:
    FCHitretDataContainer();
    virtual ~FCHitretDataContainer();

    FCRect m_rect;        // the text area the wait belongs to, in the window's client pixels
    FCVWin* m_window;     // borrowed; the window that shows the text; the mark's parent
    FCOasys* m_host;      // borrowed; set by scenario code, never by the engine
    int m_parameter;      // handed over by each call; the default's time-out in tenths of a second (-1: none)
};
template<> struct LayoutCheck<FCHitretDataContainer> {
    LAYOUT_SIZE(FCHitretDataContainer, 36);
    LAYOUT_OFFSET(FCHitretDataContainer, m_rect, 4);
    LAYOUT_OFFSET(FCHitretDataContainer, m_window, 24);
    LAYOUT_OFFSET(FCHitretDataContainer, m_host, 28);
    LAYOUT_OFFSET(FCHitretDataContainer, m_parameter, 32);
};

class FCHitret {
public:
    using Procedure = int (*)(FCHitretDataContainer* data);

    // The click mark's window: its name and animation resource.
    static const char* const markName;
    enum : int { markResourceId = 925, markSide = 24 };

    FCHitret();
    virtual ~FCHitret();
    FCHitret(const FCHitret&) = delete;
    FCHitret& operator=(const FCHitret&) = delete;

    // Stores the parameter and answers the procedure's result.
    int invoke(int parameter);
    // Takes the rectangle, and the window when its handle is a live one (else the window the
    // data held stays), then invokes.
    int wait(const FCRect& rect, FCVWin* window, int parameter);

    // The input code (13 for a click, Enter or Space, 27 for a right click or Escape, the
    // wheel codes), 258 when the time ran out, or 0 after the "ヒットレット待ち" box when
    // there is no live window or no host. ExitScenarioException when the game closes.
    static int defaultProc(FCHitretDataContainer* data);
    // The mark's place: the markSide square inside the bottom-right corner of the area.
    static FCRect markRect(const FCRect& area);

    Procedure m_procedure;          // the default unless scenario code replaces it
    FCHitretDataContainer m_data;
};
template<> struct LayoutCheck<FCHitret> {
    LAYOUT_SIZE(FCHitret, 44);
    LAYOUT_OFFSET(FCHitret, m_procedure, 4);
    LAYOUT_OFFSET(FCHitret, m_data, 8);
};
