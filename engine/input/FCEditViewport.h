#pragma once
// The text-input box: one edit control (of one or more lines) over a rectangle of the game
// view, in a transparent child window that covers the view. Enter or a left click outside
// the control accepts the text, Escape or a right click outside it cancels; the close
// notice ends it too. The client window makes it on the main thread and runs its modal loop.
//
// Threads: everything runs on the thread that created the window (the main thread).

#include "engine/input/FCTextInputRequest.h"
#include "engine/text/FCFont.h"

#include "core/window/FCChildWindow.h"

class FCEditViewport : public FCChildWindow {
public:
    enum : int { accepted = 1, cancelled = -1, closedOtherwise = 0 };
    enum { defaultLimit = 40 };

    FCEditViewport(HWND parent, int x, int y, int width, int height);
    ~FCEditViewport() override;                                   // 0
    int getTypeId() const override;                               // 1
    HBRUSH getBackground() const override;                        // 19
    LRESULT onDestroy() override;                                 // 43
    virtual int run();                                            // 96
    // Until WM_QUIT; answers its parameter. The result says how the box ended.
    virtual int messageLoop();                                    // 97

    void setLimit(int bytes) { m_limit = bytes; }
    void setText(const char* text) { m_text = text; }
    void getText(FCString& out) const { out = m_text; }
    int getResult() const { return m_result; }
    HWND getEdit() const { return m_edit; }
    const FCRect& getEditRect() const { return m_editRect; }

    // Places the control by the request, makes it, and hides the request's layer viewport.
    void open(const FCTextInputRequest* request);
    void createEdit(const FCTextInputRequest* request);
    // The control's text, when not empty, becomes the text (cut to the limit).
    void readEditText();
    // Takes the text, destroys the control and asks the box to close.
    void close();

    // clang-format off
    FCRect m_editRect;   // the control's place, in the box's client coordinates
    FCString m_text;     // unit 256: the initial text, and the entered text after the loop
    int m_limit;         // bytes
    HWND m_edit;         // owned edit control; null
    int m_result;        // accepted, cancelled or closedOtherwise
    FCFont m_font;       // the control's font; lives as long as the control
    // clang-format on

private:
    bool isOutsideEdit(LPARAM point) const;

    friend struct LayoutCheck<FCEditViewport>;
};
template<> struct LayoutCheck<FCEditViewport> {
    LAYOUT_SIZE(FCEditViewport, 196);
    LAYOUT_OFFSET(FCEditViewport, m_editRect, 84);
    LAYOUT_OFFSET(FCEditViewport, m_text, 104);
    LAYOUT_OFFSET(FCEditViewport, m_limit, 116);
    LAYOUT_OFFSET(FCEditViewport, m_edit, 120);
    LAYOUT_OFFSET(FCEditViewport, m_result, 124);
    LAYOUT_OFFSET(FCEditViewport, m_font, 128);
};
