#pragma once
// The two popup viewports: FCPopupViewport with an 8-bit client viewport (the one the
// window thread makes for window types 6 and 8) and FCPopupViewport24 with a 32-bit one.

#include "engine/viewport/FCViewport.h"
#include "engine/viewport/FCViewport24.h"
#include "engine/viewport/UxPopupWindow.h"

class FCPopupViewport : public UxPopupWindow {
public:
    using UxPopupWindow::UxPopupWindow;
    ~FCPopupViewport() override;      // 0
    void onCreated() override;        // 35: makes the client

    FCViewport* client() const { return static_cast<FCViewport*>(m_client); }
};
template<> struct LayoutCheck<FCPopupViewport> {
    LAYOUT_SIZE(FCPopupViewport, 104);
};

class FCPopupViewport24 : public UxPopupWindow {
public:
    using UxPopupWindow::UxPopupWindow;
    ~FCPopupViewport24() override;    // 0
    void onCreated() override;        // 35: makes the client

    FCViewport24* client() const { return static_cast<FCViewport24*>(m_client); }
};
template<> struct LayoutCheck<FCPopupViewport24> {
    LAYOUT_SIZE(FCPopupViewport24, 104);
};
