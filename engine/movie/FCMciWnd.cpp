#include "engine/movie/FCMciWnd.h"

#include <mmsystem.h>
#include <vfw.h>

namespace {

// WS_CHILD | WS_VISIBLE with the MCI window's own flags: notices of media and size to the
// parent, no menu, no play bar, and no error box. A file that does not open would
// otherwise stop the window thread in a modal box that waits for the player, where the
// view is meant to go on quietly without a device.
const DWORD mciWindowStyle = WS_CHILD | WS_VISIBLE | MCIWNDF_NOTIFYMEDIAA | MCIWNDF_NOTIFYSIZE | MCIWNDF_NOMENU
    | MCIWNDF_NOPLAYBAR | MCIWNDF_NOERRORDLG;
static_assert(mciWindowStyle == 0x50004C8A, "MCI window style");
static_assert(MCIWNDM_GETDEVICEID == 0x464 && MCIWNDM_GETPOSITION == 0x466 && MCIWNDM_GETEND == 0x469,
    "MCI window messages");

} // namespace

FCMciWnd::FCMciWnd() : m_window(nullptr), m_parent(nullptr), m_instance(nullptr)
{
}

FCMciWnd::~FCMciWnd()
{
    close();
}

void FCMciWnd::setParent(HWND parent, HINSTANCE instance)
{
    m_parent = parent;
    m_instance = instance;
}

BOOL FCMciWnd::open(const char* file, int x, int y)
{
    if (m_window != nullptr)
        close();
    m_window = MCIWndCreateA(m_parent, m_instance, mciWindowStyle, file);
    if (m_window == nullptr)
        return FALSE;
    SetWindowPos(m_window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return TRUE;
}

UINT FCMciWnd::deviceId()
{
    return m_window != nullptr ? static_cast<UINT>(SendMessageA(m_window, MCIWNDM_GETDEVICEID, 0, 0)) : 0;
}

DWORD FCMciWnd::play()
{
    UINT device = deviceId();
    if (device == 0)
        return 0;
    // Without the from and to flags the device plays on from where it stands to the end.
    MCI_PLAY_PARMS parameters = {};
    parameters.dwCallback = reinterpret_cast<DWORD_PTR>(m_parent);
    parameters.dwFrom = static_cast<DWORD>(SendMessageA(m_window, MCIWNDM_GETPOSITION, 0, 0));
    parameters.dwTo = static_cast<DWORD>(SendMessageA(m_window, MCIWNDM_GETEND, 0, 0));
    return mciSendCommandA(device, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&parameters));
}

void FCMciWnd::stop()
{
    UINT device = deviceId();
    if (device == 0)
        return;
    MCI_GENERIC_PARMS parameters = {};
    mciSendCommandA(device, MCI_STOP, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&parameters));
}

BOOL FCMciWnd::close()
{
    if (m_window == nullptr)
        return FALSE;
    stop();
    SendMessageA(m_window, MCI_CLOSE, 0, 0);
    BOOL destroyed = DestroyWindow(m_window);
    m_window = nullptr;
    return destroyed;
}
