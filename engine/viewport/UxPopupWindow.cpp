/*
 * Runs a popup that stores the size of its client area and works out the window size from it
 * whenever asked. The client starts null, is made later by a derived class and is deleted with the
 * popup. Having an owner changes how the popup treats closing and activation, and sets the first
 * value of the keep-active flag.
 */
#include "engine/viewport/UxPopupWindow.h"

#include "engine/host/FCOasys.h"

#include "core/threads/OwnMessages.h"

UxPopupWindow::UxPopupWindow(HWND parent, const FCString& name, int x, int y, int clientWidth, int clientHeight,
    int framed, FCOasys* owner)
    : FCWindow(parent, name), m_client(nullptr), m_clientWidth(0), m_clientHeight(0), m_framed(framed),
      m_showCommand(1), m_owner(owner), m_keepActive(0)
{
    init(x, y, clientWidth, clientHeight);
}

UxPopupWindow::~UxPopupWindow()
{
    delete m_client;
}

void UxPopupWindow::init(int x, int y, int clientWidth, int clientHeight)
{
    m_position.m_x = x;
    m_position.m_y = y;
    m_clientWidth = clientWidth;
    m_clientHeight = clientHeight;
    // Cleared without a delete, so init must run before a client is made.
    m_client = nullptr;
    m_showCommand = 1;
    // Reads m_owner, which the constructor therefore sets beforehand. Calling init again undoes an
    // earlier setKeepActive.
    m_keepActive = m_owner != nullptr ? 1 : 0;
}

SIZE UxPopupWindow::frameSize(int clientWidth, int clientHeight, bool framed)
{
    SIZE size = {clientWidth, clientHeight};
    if (framed) {
        // The frame counts on both sides, the caption once. With a frame of 3 and a caption of 19,
        // a client of 320 by 240 needs a window of 326 by 265.
        size.cx += 2 * GetSystemMetrics(SM_CXDLGFRAME);
        size.cy += GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME);
    }
    return size;
}

int UxPopupWindow::getTypeId() const
{
    return 6;
}

void UxPopupWindow::resize(int width, int height, BOOL repaint)
{
    // Stored first, because getWidth and getHeight below derive the window size from these fields.
    // The top-left corner stays where it is.
    m_clientWidth = width;
    m_clientHeight = height;
    RECT window;
    if (getWindowRect(&window))
        MoveWindow(m_handle, window.left, window.top, getWidth(), getHeight(), repaint);
}

BOOL UxPopupWindow::createByClassName(const char* className)
{
    return FCWindow::createByClassName(className);
}

BOOL UxPopupWindow::create()
{
    return FCWindow::create();
}

BOOL UxPopupWindow::create(int showCommand)
{
    m_showCommand = showCommand;
    return create();
}

void UxPopupWindow::setKeepActive(int keepActive)
{
    m_keepActive = keepActive;
}

HBRUSH UxPopupWindow::getBackground() const
{
    return nullptr;
}

const char* UxPopupWindow::getClassName() const
{
    // Neither popup class overrides this, so both answer the same name.
    return "FCPopupViewport";
}

const char* UxPopupWindow::getTitle() const
{
    return "FCPopupViewport";
}

DWORD UxPopupWindow::getStyle() const
{
    return m_framed != 0 ? WS_POPUP | WS_CAPTION : WS_POPUP;
}

int UxPopupWindow::getX() const
{
    return m_position.m_x;
}

int UxPopupWindow::getY() const
{
    return m_position.m_y;
}

int UxPopupWindow::getWidth() const
{
    return frameSize(m_clientWidth, m_clientHeight, m_framed != 0).cx;
}

int UxPopupWindow::getHeight() const
{
    return frameSize(m_clientWidth, m_clientHeight, m_framed != 0).cy;
}

int UxPopupWindow::getShowCommand() const
{
    return m_showCommand;
}

LRESULT UxPopupWindow::onSysCommand(WPARAM wParam, LPARAM lParam)
{
    // Windows uses the low four bits of a system command itself, so they are masked off: 0xF063
    // still counts as SC_CLOSE, 0xF060.
    if (m_owner != nullptr && (wParam & 0xFFF0) == SC_CLOSE)
        return 0;
    return FCWindow::onSysCommand(wParam, lParam);
}

LRESULT UxPopupWindow::onActivateApp(WPARAM wParam, LPARAM lParam)
{
    const DWORD otherThread = static_cast<DWORD>(lParam);
    // lParam names the other thread in the switch, and the owner hears only of changes that
    // involve a thread other than this one. Posting keeps the popup from waiting for the host.
    if (m_owner != nullptr && otherThread != GetCurrentThreadId())
        ownMessages::post(m_owner->m_windowThread, FCOasys::msgActivateApp, wParam != 0 ? 1 : 0, lParam);
    return 0;
}

LRESULT UxPopupWindow::onNcActivate(WPARAM wParam, LPARAM lParam)
{
    // TRUE has the caption drawn active even when the popup is losing activation; with the flag at
    // 0 the real state passes through.
    return DefWindowProcA(m_handle, WM_NCACTIVATE, m_keepActive != 0 ? TRUE : wParam, lParam);
}
