// FCOasys: the top-level window's replacement procedure. Keys, clicks and the wheel reach
// an armed input wait; the player's close request ends the scenario first; the register
// monitor's requests are answered (FCOasysMonitor.cpp).

#include "engine/host/FCOasys.h"

#include "core/threads/OwnMessages.h"
#include "core/threads/UxCallbackGuard.h"

namespace {

// Windows keeps the low four bits of a WM_SYSCOMMAND wParam for itself: 0xF063 masked gives
// 0xF060, which is SC_CLOSE.
const WPARAM systemCommandMask = 0xFFF0;

// The caption state that WM_NCACTIVATE shows: the program's own activation, not the
// popups' (which take the activation away from the main window).
int s_captionActive = 1;

// Tells a real "no" from no usable reply. Zero, which closeDecision also uses when there is no
// host window, is not a refusal and leads to the message box.
bool isRefusal(LRESULT answer)
{
    return answer == IDOK || answer == IDCANCEL || answer == IDNO;
}

} // namespace

LRESULT CALLBACK FCOasys::mainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    FCOasys* host = s_instance;
    WNDPROC replaced = s_replacedProcedure;
    if (replaced == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    if (host == nullptr)
        return CallWindowProcA(replaced, window, message, wParam, lParam);
    return UxCallbackGuard::run<LRESULT>(0, [&]() -> LRESULT {
        LRESULT answer = 0;
        // wParam goes in by reference: when the handler returns false, the replaced procedure gets
        // the value as the handler left it.
        if (host->handleMainWindowMessage(window, message, wParam, lParam, answer))
            return answer;
        return CallWindowProcA(replaced, window, message, wParam, lParam);
    });
}

bool FCOasys::handleMainWindowMessage(HWND window, UINT message, WPARAM& wParam, LPARAM lParam, LRESULT& answer)
{
    // Armed by armInput, disarmed when waitInput's wait returns. Except for F10, the input is
    // posted and still goes on to the replaced procedure.
    if (shared::load(m_inputArmed) != 0) {
        switch (message) {
        case WM_KEYDOWN:
            ownMessages::post(m_windowThread, msgInputCode, wParam, lParam);
            return false;
        case WM_SYSKEYDOWN:
            // F10 arrives as a system key, and default handling would enter menu mode, so it is
            // consumed. Other system keys do not count as input.
            if (wParam != VK_F10)
                return false;
            ownMessages::post(m_windowThread, msgInputCode, VK_F10, lParam);
            answer = 0;
            return true;
        case WM_LBUTTONDOWN:
            ownMessages::post(m_windowThread, msgInputCode, inputLeftButton, 0);
            return false;
        case WM_MOUSEWHEEL: {
            // The delta is the signed high word: 0xFF88 reads as -120, towards the user.
            int code = GET_WHEEL_DELTA_WPARAM(wParam) < 0 ? inputWheelTowardUser : inputWheelAwayFromUser;
            ownMessages::post(m_windowThread, msgInputCode, code, static_cast<LPARAM>(wParam));
            return false;
        }
        default:
            break;
        }
    }
    switch (message) {
    case WM_SETFOCUS: {
        FCVWin* refocus = shared::load(m_refocusWindow);
        if (refocus != nullptr && refocus->getHandle() != window)
            ownMessages::post(m_windowThread, msgRefocus, 0, 0);
        return false;
    }
    case WM_ACTIVATEAPP: {
        DWORD otherThread = static_cast<DWORD>(lParam);
        // lParam names the other side's thread. Activation moving between this thread and the
        // window thread stays inside the program and must not change the caption.
        if (otherThread != GetCurrentThreadId() && otherThread != m_windowThread.threadId()) {
            int active = wParam != 0 ? 1 : 0;
            ownMessages::post(m_windowThread, msgActivatePopups, active, 0);
            // Set before the post, because WM_NCACTIVATE takes its state from here and not from
            // its own wParam.
            s_captionActive = active;
            PostMessageA(window, WM_NCACTIVATE, active, 0);
            shared::store(m_applicationActive, active);
        }
        return false;
    }
    case WM_NCACTIVATE:
        wParam = static_cast<WPARAM>(s_captionActive);
        return false;
    case WM_SYSCOMMAND:
        if ((wParam & systemCommandMask) != SC_CLOSE)
            return false;
        closeDecision(window);
        // Answered here whatever the decision, so default handling never closes the window while
        // the scenario still runs.
        answer = 0;
        return true;
    default:
        return handleMonitorMessage(window, message, wParam, lParam, answer);
    }
}

void FCOasys::closeDecision(HWND window)
{
    // An empty close text means closing without a question.
    bool confirmed = m_closeText[0] == '\0';
    if (!confirmed) {
        HWND hostWindow = m_hostWindow.isLive() ? m_hostWindow.getHandle() : nullptr;
        LRESULT reply = hostWindow != nullptr ? ownMessages::send(hostWindow, msgCloseQuery, closeQueryGuard, 0) : 0;
        if (reply == IDYES) {
            confirmed = true;
        } else if (!isRefusal(reply)) {
            confirmed = MessageBoxA(hostWindow, m_closeText, "scenario manager",
                            MB_YESNO | MB_ICONWARNING | MB_TASKMODAL | MB_SETFOREGROUND)
                == IDYES;
        }
    }
    if (!confirmed)
        return;
    // The scenario ends first; its end closes the main window.
    if (IsIconic(window))
        ShowWindow(window, SW_SHOWNORMAL);
    endScenario();
}

void FCOasys::endScenario()
{
    PostMessageA(m_hostWindow.getHandle(), msgCloseModalLoops, 0, 0);
    // Wakes a scenario thread blocked in waitInput, which then throws ExitScenarioException. The
    // exit event is first in its wait array, so it wins over input signalled at the same time.
    m_exitEvent.set();
}
