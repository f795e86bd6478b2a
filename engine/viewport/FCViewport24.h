#pragma once
// The 32-bit viewport (window type 13): a child window whose picture is a 32-bit surface of
// its own, blitted when the window paints. The layer compositor derives from it and shares
// its window class, "FCViewport24", by which the main frame finds the game picture (only the
// layer compositor answers with it). Scenario code works on its fields and slots directly, so
// both orders are fixed.

#include "core/values/FCRect.h"
#include "core/window/FCChildWindow.h"
#include "graphics/surface/FCVSurface24.h"

class FCViewport24 : public FCChildWindow {
public:
    FCViewport24(HWND parent, const FCString& name, const FCRect& rect);
    FCViewport24(HWND parent, const FCString& name, int x, int y, int width, int height);

    ~FCViewport24() override;                                                        // 0
    int getTypeId() const override;                                                  // 1
    BOOL createByClassName(const char* className) override;                          // 8
    BOOL create() override;                                                          // 9
    UINT getClassStyle() const override;                                             // 14
    HBRUSH getBackground() const override;                                           // 19
    const char* getClassName() const override;                                       // 21
    const char* getTitle() const override;                                           // 24
    int getShowCommand() const override;                                             // 33
    void onPaint(PAINTSTRUCT* paint) override;                                       // 39
    // Stores the show command for slot 33, then creates the window.
    virtual BOOL create(int showCommand);                                            // 96

    FCVSurface24 m_surface;   // the picture, the window's size
    int m_paintSuspended;     // non-zero: painting leaves the window as it is
    int m_showCommand;        // slot 96 stores it, slot 33 answers it
    FCRect m_updateRect;      // empty; kept for scenario code

private:
    friend struct LayoutCheck<FCViewport24>;
};
template<> struct LayoutCheck<FCViewport24> {
    LAYOUT_SIZE(FCViewport24, 252);
    LAYOUT_OFFSET(FCViewport24, m_surface, 84);
    LAYOUT_OFFSET(FCViewport24, m_paintSuspended, 224);
    LAYOUT_OFFSET(FCViewport24, m_showCommand, 228);
    LAYOUT_OFFSET(FCViewport24, m_updateRect, 232);
};
