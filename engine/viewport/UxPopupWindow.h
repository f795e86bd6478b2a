#pragma once
// What both popup viewports share (window type 6): a top-level popup at a screen position,
// framed with a caption or bare, whose only child is a viewport filling its client area.
// An owned popup (one given the scenario host) stays drawn active, ignores the close
// command and tells the host when the program is activated from outside. The two popups
// differ only in the kind of their client. Scenario code works on the fields and slots
// directly, so both orders are fixed.

#include "core/values/FCPoint.h"
#include "core/window/FCChildWindow.h"
#include "core/window/FCWindow.h"

class FCOasys;

class UxPopupWindow : public FCWindow {
public:
    // Client size; screen position; framed 1 adds a caption and a dialog frame.
    UxPopupWindow(HWND parent, const FCString& name, int x, int y, int clientWidth, int clientHeight, int framed,
        FCOasys* owner);

    ~UxPopupWindow() override;                                                   // 0: deletes the client
    int getTypeId() const override;                                              // 1
    void resize(int width, int height, BOOL repaint) override;                   // 2: width, height of the client
    BOOL createByClassName(const char* className) override;                      // 8
    BOOL create() override;                                                      // 9
    HBRUSH getBackground() const override;                                       // 19
    const char* getClassName() const override;                                   // 21
    const char* getTitle() const override;                                       // 24
    DWORD getStyle() const override;                                             // 25
    int getX() const override;                                                   // 26
    int getY() const override;                                                   // 27
    int getWidth() const override;                                               // 28
    int getHeight() const override;                                              // 29
    int getShowCommand() const override;                                         // 33
    LRESULT onSysCommand(WPARAM wParam, LPARAM lParam) override;                 // 51
    LRESULT onActivateApp(WPARAM wParam, LPARAM lParam) override;                // 80
    LRESULT onNcActivate(WPARAM wParam, LPARAM lParam) override;                 // 89
    virtual BOOL create(int showCommand);                                        // 96
    virtual void setKeepActive(int keepActive);                                  // 97

    // Position and size, the client pointer cleared, show command 1, keep-active exactly
    // when there is an owner.
    void init(int x, int y, int clientWidth, int clientHeight);
    FCChildWindow* clientWindow() const { return m_client; }
    int keepActive() const { return m_keepActive; }
    // The window size for a client size: the frame and caption of the system metrics added
    // when framed.
    static SIZE frameSize(int clientWidth, int clientHeight, bool framed);

protected:
    // The client viewport of the popup's client size, named "<popup>Client", and its window.
    template<class Client> void makeClient();

    FCChildWindow* m_client;   // owned FCViewport or FCViewport24; null before creation
    FCPoint m_position;        // screen coordinates of the window's top-left
    int m_clientWidth;
    int m_clientHeight;
    int m_framed;              // 1: WS_CAPTION
    int m_showCommand;         // slot 96 stores it, slot 33 answers it
    FCOasys* m_owner;          // borrowed scenario host; may be null
    int m_keepActive;          // 1 when an owner was given; slot 97 changes it

private:
    friend struct LayoutCheck<UxPopupWindow>;
};
template<> struct LayoutCheck<UxPopupWindow> {
    LAYOUT_SIZE(UxPopupWindow, 104);
    LAYOUT_OFFSET(UxPopupWindow, m_client, 64);
    LAYOUT_OFFSET(UxPopupWindow, m_position, 68);
    LAYOUT_OFFSET(UxPopupWindow, m_clientWidth, 80);
    LAYOUT_OFFSET(UxPopupWindow, m_clientHeight, 84);
    LAYOUT_OFFSET(UxPopupWindow, m_framed, 88);
    LAYOUT_OFFSET(UxPopupWindow, m_showCommand, 92);
    LAYOUT_OFFSET(UxPopupWindow, m_owner, 96);
    LAYOUT_OFFSET(UxPopupWindow, m_keepActive, 100);
};
