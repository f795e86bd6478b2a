#include "engine/text/FCAnimatedControl.h"

#include <commctrl.h>

FCAnimatedControl::FCAnimatedControl(HWND parent, const FCString& name, const FCRect& rect)
    : FCWindow(parent, name), m_rect(rect), m_style(WS_CHILD), m_clipOpen(0), m_showOnFirstPlay(1)
{
}

FCAnimatedControl::~FCAnimatedControl()
{
    // The common control takes WM_CLOSE, which the window's base sends, as the end of its
    // clip and stays: without this its window would outlive the object, a blank square over
    // the view that the next click wait in it still shows.
    if (isLive())
        DestroyWindow(m_handle);
}

int FCAnimatedControl::getTypeId() const
{
    return 7;
}

const char* FCAnimatedControl::getTitle() const
{
    return "FCAnimatedControl";
}

DWORD FCAnimatedControl::getStyle() const
{
    return m_style;
}

int FCAnimatedControl::getX() const
{
    return m_rect.left();
}

int FCAnimatedControl::getY() const
{
    return m_rect.top();
}

int FCAnimatedControl::getWidth() const
{
    return m_rect.width();
}

int FCAnimatedControl::getHeight() const
{
    return m_rect.height();
}

int FCAnimatedControl::getShowCommand() const
{
    return SW_HIDE;
}

BOOL FCAnimatedControl::create(DWORD styleBits)
{
    m_style |= styleBits;
    // The class is the common controls'; registering it again is harmless.
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_ANIMATE_CLASS};
    InitCommonControlsEx(&classes);
    return createByClassName(ANIMATE_CLASSA);
}

void FCAnimatedControl::open(int resourceId)
{
    close();
    m_clipOpen = isLive() ? static_cast<int>(SendMessageA(m_handle, ACM_OPENA, 0, resourceId)) : 0;
}

LRESULT FCAnimatedControl::play(int from, int to, int repeat)
{
    if (m_clipOpen == 0)
        return 0;
    if (m_showOnFirstPlay != 0) {
        show(SW_SHOWNORMAL);
        m_showOnFirstPlay = 0;
    }
    if (!isLive())
        return 0;
    const LPARAM frames = static_cast<LPARAM>(static_cast<DWORD>(to) << 16 | (static_cast<DWORD>(from) & 0xFFFF));
    return SendMessageA(m_handle, ACM_PLAY, static_cast<WPARAM>(repeat), frames);
}

LRESULT FCAnimatedControl::stop()
{
    return m_clipOpen != 0 && isLive() ? SendMessageA(m_handle, ACM_STOP, 0, 0) : 0;
}

void FCAnimatedControl::close()
{
    if (m_clipOpen == 0)
        return;
    if (isLive())
        SendMessageA(m_handle, ACM_OPENA, 0, 0);
    m_clipOpen = 0;
}
