#pragma once
// The program's top-level window with the main message loop; its WM_DESTROY ends the loop.

#include "core/window/FCWindow.h"

class FCAppWindow : public FCWindow {
public:
    FCAppWindow(HINSTANCE instance, const char* commandLine, int showCommand);

    ~FCAppWindow() override;                    // 0
    int getTypeId() const override;             // 1
    const char* getClassName() const override;  // 21
    const char* getTitle() const override;      // 24
    LRESULT onDestroy() override;               // 43
    virtual int run();                          // 96
    // Ends with the WM_QUIT code; an exception kept from a handler is rethrown out of it.
    // The open modeless dialogs take their keys first (FCModelessDialog::routeMessage).
    virtual int messageLoop();                  // 97

protected:
    HINSTANCE m_instance;        // given by the program entry
    const char* m_commandLine;   // borrowed from the program entry
    int m_showCommand;           // given by the program entry

private:
    friend struct LayoutCheck<FCAppWindow>;
};
template<> struct LayoutCheck<FCAppWindow> {
    LAYOUT_SIZE(FCAppWindow, 76);
    LAYOUT_OFFSET(FCAppWindow, m_instance, 64);
    LAYOUT_OFFSET(FCAppWindow, m_commandLine, 68);
    LAYOUT_OFFSET(FCAppWindow, m_showCommand, 72);
};
