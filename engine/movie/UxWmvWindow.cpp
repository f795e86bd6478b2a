/*
 * Drives one movie at a time through a DirectShow graph and reports its end to the parent at most
 * once per play. play closes the earlier graph, renders the new file and arms the notice by
 * clearing m_notified; a click or a graph event then posts it and sets the flag again. After a
 * notice to the parent the graph stays held until play, stop, close or the destructor lets it go.
 */
#include "engine/movie/UxWmvWindow.h"

#include "core/threads/OwnMessages.h"

#include <mmsystem.h>
#include <dshow.h>

#include <climits>
#include <cstdint>

UxWmvWindow::UxWmvWindow(HWND parent, int x, int y, int width, int height)
    : FCChildWindow(parent, x, y, width, height), m_state(stateClosed), m_volume(0), m_noVideo(0), m_comReady(0),
      m_clipWidth(width), m_clipHeight(height), m_result(resultNoCom), pGB(nullptr), pMC(nullptr), pME(nullptr),
      pVW(nullptr), pBV(nullptr), pBA(nullptr), m_skipLockMs(0), m_startTime(0), m_notified(1)
{
    // S_FALSE, for a thread already initialised, counts as success too and must also be balanced
    // by CoUninitialize.
    m_comReady = SUCCEEDED(CoInitialize(nullptr)) ? 1 : 0;
}

UxWmvWindow::~UxWmvWindow()
{
    // The graph's interfaces have to be released while COM is still up.
    close();
    if (m_comReady != 0)
        CoUninitialize();
}

int UxWmvWindow::getTypeId() const
{
    return 21;
}

const char* UxWmvWindow::getClassName() const
{
    return "UxWmvWindow";
}

DWORD UxWmvWindow::getStyle() const
{
    return WS_CHILD | WS_CLIPCHILDREN;
}

int UxWmvWindow::getShowCommand() const
{
    return SW_HIDE;
}

int UxWmvWindow::volumeFromScale(int volume)
{
    // 256 gives 0, 128 gives -5000 and 0 gives -10000; 255 gives -39, the fraction being dropped.
    const int64_t hundredths = (static_cast<int64_t>(volume) - 256) * 10000 / 256;
    if (hundredths > INT_MAX)
        return INT_MAX;
    if (hundredths < INT_MIN)
        return INT_MIN;
    return static_cast<int>(hundredths);
}

bool UxWmvWindow::clickSkips(DWORD nowMs, DWORD startMs, DWORD skipLockMs)
{
    // A start of 0xFFFFFFF0 and a now of 0x10 give 32 ms across the wrap. A lock time of 0 still
    // refuses a click in the starting millisecond.
    return static_cast<DWORD>(nowMs - startMs) > skipLockMs;
}

int UxWmvWindow::play(const char* file, int, int volume)
{
    m_result = resultNoCom;
    if (m_comReady == 0)
        return m_result;
    close();
    m_volume = volumeFromScale(volume);
    // stop and not close: a render that fails halfway can hold interfaces while the state is still
    // stateClosed, where close would do nothing.
    if (FAILED(render(file)))
        stop();
    else
        m_notified = 0;
    return m_result;
}

void UxWmvWindow::stop()
{
    if (m_comReady == 0)
        return;
    if (m_state == stateRunning) {
        pMC->Stop();
        m_state = stateStopped;
    }
    const bool anyHeld = pGB != nullptr || pMC != nullptr || pME != nullptr || pVW != nullptr || pBV != nullptr
        || pBA != nullptr;
    if (m_state != stateClosed || anyHeld)
        releaseGraph();
}

void UxWmvWindow::close()
{
    if (m_state != stateClosed)
        stop();
}

LRESULT UxWmvWindow::onLButtonDown(WPARAM wParam, LPARAM lParam)
{
    if (canNotifyParent() && m_state == stateRunning && m_notified == 0
        && clickSkips(timeGetTime(), m_startTime, m_skipLockMs)) {
        ownMessages::post(getParent(), msgGraphNotify, noticeSkipped, 0);
        m_notified = 1;
    }
    return DefWindowProcA(m_handle, WM_LBUTTONDOWN, wParam, lParam);
}

LRESULT UxWmvWindow::onAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == msgGraphNotify) {
        long code = 0;
        LONG_PTR first = 0, second = 0;
        // The window may be closed by what an event leads to; pME is looked at each time.
        while (pME != nullptr && SUCCEEDED(pME->GetEvent(&code, &first, &second, 0))) {
            // Each event's parameters are freed before the code is judged, so skipped events leak
            // nothing; code itself stays valid.
            pME->FreeEventParams(code, first, second);
            if (code != EC_COMPLETE && code != EC_USERABORT)
                continue;
            if (canNotifyParent()) {
                if (m_notified == 0) {
                    ownMessages::post(getParent(), msgGraphNotify, static_cast<WPARAM>(code), 0);
                    m_notified = 1;
                }
            } else {
                // With no parent to tell, no owner would react to the end, so the window stops the
                // movie itself.
                stop();
            }
            break;
        }
    }
    return DefWindowProcA(m_handle, message, wParam, lParam);
}
