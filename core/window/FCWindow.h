#pragma once
// A window object: it registers its class from the getters below, creates its window with
// itself as the creation parameter and receives every message through one virtual
// operation per message. Scenario DLLs call these operations by slot, so they are declared
// in slot order; derived classes override single slots.
//
// The handle member is set only when CreateWindowExA returns: during WM_CREATE (and what
// creation sends after it) it is still null, and onCreate learns the handle from its first
// argument. At WM_DESTROY the object clears its handle and outlives its window; it may
// create a new one. Window objects are deleted on the thread that owns their window.

#include "core/window/FCCursor.h"
#include "core/window/FCVWin.h"

class FCWindow : public FCVWin {
public:
    FCWindow();
    explicit FCWindow(HWND parent);
    FCWindow(HWND parent, const FCString& name);
    FCWindow(HWND parent, const char* name);
    FCWindow(const FCWindow&) = delete;
    FCWindow& operator=(const FCWindow&) = delete;

    // clang-format off
    ~FCWindow() override;                                                       // 0
    int getTypeId() const override;                                             // 1

    // Creation and cursor.
    virtual BOOL createByClassName(const char* className);                     // 8
    virtual BOOL create();                                                      // 9
    virtual BOOL createEx();                                                    // 10
    virtual void setCursor(const FCCursor& cursor);                             // 11
    virtual void setCursorName(const char* nameOrId);                           // 12
    virtual LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam);     // 13

    // Window-class and window parameters.
    virtual UINT getClassStyle() const;                                         // 14
    virtual int getClassExtra() const;                                          // 15
    virtual int getWindowExtra() const;                                         // 16
    virtual HICON getIcon() const;                                              // 17
    virtual HCURSOR getClassCursor() const;                                     // 18
    virtual HBRUSH getBackground() const;                                       // 19
    virtual const char* getMenuName() const;                                    // 20
    virtual const char* getClassName() const;                                   // 21
    virtual HICON getSmallIcon() const;                                         // 22
    virtual DWORD getExStyle() const;                                           // 23
    virtual const char* getTitle() const;                                       // 24
    virtual DWORD getStyle() const;                                             // 25
    virtual int getX() const;                                                   // 26
    virtual int getY() const;                                                   // 27
    virtual int getWidth() const;                                               // 28
    virtual int getHeight() const;                                              // 29
    virtual HWND getParentHandle() const;                                       // 30
    virtual HMENU getMenuHandle() const;                                        // 31
    virtual HMENU loadMenu(const char* name) const;                             // 32
    virtual int getShowCommand() const;                                         // 33
    virtual bool canShow() const;                                               // 34
    virtual void onCreated();                                                   // 35

    // Message handlers: (wParam, lParam) -> result unless declared otherwise.
    virtual BOOL onClose();                                                     // 36 WM_CLOSE
    virtual LRESULT defaultProc(UINT message, WPARAM wParam, LPARAM lParam);    // 37 unlisted messages
    virtual void beforePaint();                                                 // 38 WM_PAINT
    virtual void onPaint(PAINTSTRUCT* paint);                                   // 39 WM_PAINT
    virtual void afterPaint();                                                  // 40 WM_PAINT
    virtual LRESULT onUserMessage(UINT message, WPARAM wParam, LPARAM lParam);  // 41 0x400-0x7FFF
    virtual LRESULT onAppMessage(UINT message, WPARAM wParam, LPARAM lParam);   // 42 0x8000-0xBFFF
    virtual LRESULT onDestroy();                                                // 43 WM_DESTROY
    virtual LRESULT onCreate(HWND window, CREATESTRUCTA* create);               // 44 WM_CREATE
    virtual LRESULT onTimer(WPARAM wParam, LPARAM lParam);                      // 45
    virtual LRESULT onQueryEndSession(WPARAM wParam, LPARAM lParam);            // 46
    virtual LRESULT onEndSession(WPARAM wParam, LPARAM lParam);                 // 47
    virtual LRESULT onCommand(WPARAM wParam, LPARAM lParam);                    // 48
    virtual LRESULT onNotify(WPARAM wParam, LPARAM lParam);                     // 49
    virtual LRESULT onParentNotify(WPARAM wParam, LPARAM lParam);               // 50
    virtual LRESULT onSysCommand(WPARAM wParam, LPARAM lParam);                 // 51
    virtual LRESULT onDisplayChange(WPARAM wParam, LPARAM lParam);              // 52
    virtual LRESULT onLButtonDblClk(WPARAM wParam, LPARAM lParam);              // 53
    virtual LRESULT onLButtonDown(WPARAM wParam, LPARAM lParam);                // 54
    virtual LRESULT onLButtonUp(WPARAM wParam, LPARAM lParam);                  // 55
    virtual LRESULT onRButtonDblClk(WPARAM wParam, LPARAM lParam);              // 56
    virtual LRESULT onRButtonDown(WPARAM wParam, LPARAM lParam);                // 57
    virtual LRESULT onRButtonUp(WPARAM wParam, LPARAM lParam);                  // 58
    virtual LRESULT onMButtonDown(WPARAM wParam, LPARAM lParam);                // 59
    virtual LRESULT onMButtonUp(WPARAM wParam, LPARAM lParam);                  // 60
    virtual LRESULT onMouseMove(WPARAM wParam, LPARAM lParam);                  // 61
    virtual LRESULT onDropFiles(WPARAM wParam, LPARAM lParam);                  // 62
    virtual LRESULT onSetCursor(WPARAM wParam, LPARAM lParam);                  // 63
    virtual LRESULT onChar(WPARAM wParam, LPARAM lParam);                       // 64
    virtual LRESULT onKeyDown(WPARAM wParam, LPARAM lParam);                    // 65
    virtual LRESULT onKeyUp(WPARAM wParam, LPARAM lParam);                      // 66
    virtual LRESULT onSysChar(WPARAM wParam, LPARAM lParam);                    // 67
    virtual LRESULT onSysKeyDown(WPARAM wParam, LPARAM lParam);                 // 68
    virtual LRESULT onSysKeyUp(WPARAM wParam, LPARAM lParam);                   // 69
    virtual LRESULT onQueryOpen(WPARAM wParam, LPARAM lParam);                  // 70
    virtual LRESULT onSize(WPARAM wParam, LPARAM lParam);                       // 71
    virtual LRESULT onSizing(WPARAM wParam, LPARAM lParam);                     // 72
    virtual LRESULT onGetMinMaxInfo(WPARAM wParam, LPARAM lParam);              // 73
    virtual LRESULT onMove(WPARAM wParam, LPARAM lParam);                       // 74
    virtual LRESULT onMoving(WPARAM wParam, LPARAM lParam);                     // 75
    virtual LRESULT onWindowPosChanged(WPARAM wParam, LPARAM lParam);           // 76
    virtual LRESULT onWindowPosChanging(WPARAM wParam, LPARAM lParam);          // 77
    virtual LRESULT onInitMenuPopup(WPARAM wParam, LPARAM lParam);              // 78
    virtual LRESULT onContextMenu(WPARAM wParam, LPARAM lParam);                // 79
    virtual LRESULT onActivateApp(WPARAM wParam, LPARAM lParam);                // 80
    virtual LRESULT onActivate(WPARAM wParam, LPARAM lParam);                   // 81
    virtual LRESULT onSetFocus(WPARAM wParam, LPARAM lParam);                   // 82
    virtual LRESULT onKillFocus(WPARAM wParam, LPARAM lParam);                  // 83
    virtual LRESULT onHScroll(WPARAM wParam, LPARAM lParam);                    // 84
    virtual LRESULT onVScroll(WPARAM wParam, LPARAM lParam);                    // 85
    virtual LRESULT onPaletteChanged(WPARAM wParam, LPARAM lParam);             // 86
    virtual LRESULT onQueryNewPalette(WPARAM wParam, LPARAM lParam);            // 87
    virtual LRESULT onSysColorChange(WPARAM wParam, LPARAM lParam);             // 88
    virtual LRESULT onNcActivate(WPARAM wParam, LPARAM lParam);                 // 89
    virtual LRESULT onNcHitTest(WPARAM wParam, LPARAM lParam);                  // 90
    virtual LRESULT onImeChar(WPARAM wParam, LPARAM lParam);                    // 91
    virtual LRESULT onCopyData(WPARAM wParam, LPARAM lParam);                   // 92
    virtual LRESULT onMciNotify(WPARAM wParam, LPARAM lParam);                  // 93 MM_MCINOTIFY
    virtual LRESULT onEraseBkgnd(WPARAM wParam, LPARAM lParam);                 // 94
    virtual LRESULT onDeviceChange(WPARAM wParam, LPARAM lParam);               // 95
    // clang-format on

    // The window procedure of every class this family registers: window long 0 holds the
    // object. No exception leaves it (see UxCallbackGuard).
    static LRESULT CALLBACK staticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The object of a window of this process whose class has that procedure; null for any
    // other window, whose window long 0 may hold anything.
    static FCWindow* objectOf(HWND window);

    // Moves the live window; a width or height of 0 keeps the current one. With keepOnScreen
    // the window is kept inside the screen less a task bar that does not hide itself, and 0
    // is answered when it is larger than that area (it is still moved).
    BOOL move(int x, int y, int width, int height, BOOL repaint, BOOL keepOnScreen);
    BOOL move(const FCRect& rect, BOOL repaint, BOOL keepOnScreen);

    // The usable screen area (left, top = its origin) for a screen of the given size and a
    // task bar that does not hide itself (null: none or hidden).
    static RECT usableArea(int screenWidth, int screenHeight, const RECT* taskBar);
    // Places (x, y) so that a width x height window lies inside the area; false when it is
    // larger than the area, and (x, y) are then left as they were.
    static bool keepInside(const RECT& area, int* x, int* y, int width, int height);

    const FCVWin& getParentWindow() const { return m_parent; }
    const FCCursor& getCursor() const { return m_cursor; }
    const FCString& getCursorName() const { return m_cursorName; }
    int isDraggable() const { return m_draggable; }
    void setDraggable(int draggable) { m_draggable = draggable; }

protected:
    // Slots 9 and 10: register a WNDCLASSA (asking canShow) or a WNDCLASSEXA, then create;
    // a class name already registered is created through slot 8.
    BOOL registerAndCreate(bool extended);
    // All three forms end here: CreateWindowExA, then show, update and onCreated.
    BOOL createFromClass(const char* className, bool askCanShow);
    LRESULT dispatchPaint();

    // clang-format off
    FCVWin m_parent;          // wraps the parent's handle; null for a top-level window
    FCCursor m_cursor;        // the arrow from construction; set by slots 11 and 12
    FCString m_cursorName;    // unit 256; the name last given to setCursorName
    int m_draggable;          // 0 at construction; 1 when the scenario host may drag the window
    // clang-format on

private:
    friend struct LayoutCheck<FCWindow>;
};
template<> struct LayoutCheck<FCWindow> {
    LAYOUT_SIZE(FCWindow, 64);
    LAYOUT_OFFSET(FCWindow, m_parent, 20);
    LAYOUT_OFFSET(FCWindow, m_cursor, 40);
    LAYOUT_OFFSET(FCWindow, m_cursorName, 48);
    LAYOUT_OFFSET(FCWindow, m_draggable, 60);
};
