/*
 * Adds one stored rectangle to FCWindow and overrides the creation getters to answer from it. The
 * constructors fill the rectangle, the base reads it through the virtual getters during creation,
 * and the parent helpers serve the time after that.
 */
#pragma once
// A child window placed by a rectangle in its parent's client coordinates.

#include "core/window/FCWindow.h"

#include "core/values/FCRect.h"

class FCChildWindow : public FCWindow {
public:
    FCChildWindow(HWND parent, int x, int y, int width, int height);
    FCChildWindow(HWND parent, const FCString& name, const FCRect& rect);   // the rectangle as given
    FCChildWindow(HWND parent, const char* name, int x, int y, int width, int height);
    FCChildWindow(HWND parent, const FCString& name, int x, int y, int width, int height);

    ~FCChildWindow() override;                  // 0
    int getTypeId() const override;             // 1
    UINT getClassStyle() const override;        // 14
    const char* getClassName() const override;  // 21
    const char* getTitle() const override;      // 24
    DWORD getStyle() const override;            // 25
    int getX() const override;                  // 26
    int getY() const override;                  // 27
    int getWidth() const override;              // 28
    int getHeight() const override;             // 29

    HWND getParent() const;
    BOOL postToParent(UINT message, WPARAM wParam, LPARAM lParam);

    const FCRect& getChildRect() const { return m_childRect; }
    // Only stores the rectangle: a window that already exists is not moved by this call.
    void setChildRect(const FCRect& rect) { m_childRect = rect; }

protected:
    FCRect m_childRect;   // in the parent's client coordinates; the getters place the window by it

private:
    friend struct LayoutCheck<FCChildWindow>;
};
template<> struct LayoutCheck<FCChildWindow> {
    // The base takes the first 64 bytes and the rectangle the remaining 20, so a new field here or
    // in a base breaks the check.
    LAYOUT_SIZE(FCChildWindow, 84);
    LAYOUT_OFFSET(FCChildWindow, m_childRect, 64);
};
