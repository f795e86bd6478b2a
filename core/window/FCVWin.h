#pragma once
// A thin wrapper of one window handle: the base of every window object and the element of
// the scenario host's window list. It never destroys the window. Its operations may be
// called from any thread; each acts only on a live handle (IsWindow) and otherwise answers
// 0 or null.

#include "core/Win32.h"

#include "core/containers/FCListEquality.h"
#include "core/text/FCString.h"
#include "core/LayoutCheck.h"

class FCRect;

class FCVWin {
public:
    FCVWin();
    explicit FCVWin(HWND handle);
    FCVWin(HWND handle, const char* name);

    // Virtual slots 0-7, in this order: scenario DLLs call them by position.
    virtual ~FCVWin();                                                            // 0
    virtual int getTypeId() const;                                                // 1
    virtual void resize(int width, int height, BOOL repaint);                     // 2
    virtual void redrawXYWH(int x, int y, int width, int height, BOOL erase);     // 3
    virtual void redraw(const RECT* rect, BOOL erase);                            // 4
    virtual void update();                                                        // 5
    virtual void invalidateXYWH(int x, int y, int width, int height, BOOL erase); // 6
    virtual void invalidate(const RECT* rect, BOOL erase);                        // 7

    HWND getHandle() const { return m_handle; }
    void setHandle(HWND handle) { m_handle = handle; }
    const FCString& getName() const { return m_name; }
    void setName(const FCString& name) { m_name = name; }
    bool isLive() const { return m_handle != nullptr && IsWindow(m_handle); }

    BOOL show(int command);
    BOOL hide();
    BOOL setForeground();
    void setFocus();
    void enable();
    void disable();
    // A send to a window of this thread that throws in its handler rethrows here.
    LRESULT sendMessage(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL getWindowRect(RECT* out) const;
    BOOL getClientRect(RECT* out) const;
    BOOL getWindowRect(FCRect* out) const;   // normalised
    BOOL getClientRect(FCRect* out) const;   // normalised
    int getWindowWidth() const;
    int getWindowHeight() const;
    int getClientWidth() const;
    int getClientHeight() const;

protected:
    HWND m_handle;     // null when none; written at creation and cleared at WM_DESTROY
    FCString m_name;   // unit 256; the name the scenario host finds the window by, not its title

private:
    friend struct LayoutCheck<FCVWin>;
};
template<> struct LayoutCheck<FCVWin> {
    LAYOUT_SIZE(FCVWin, 20);
    LAYOUT_OFFSET(FCVWin, m_handle, 4);
    LAYOUT_OFFSET(FCVWin, m_name, 8);
};

// The scenario host's window list finds a window by its name when the given window has
// one, else by its handle.
template<> struct FCListEquality<FCVWin> {
    static bool equal(const FCVWin& element, const FCVWin& given)
    {
        if (given.getName().length() != 0)
            return element.getName() == given.getName();
        return element.getHandle() == given.getHandle();
    }
};
