// FCOasys: the window thread's loop: thread messages, input codes and window drags.
//
// A modal loop on this thread (a window drag, a popup menu, a message box) takes the
// thread's messages itself and would drop the host's thread messages. A message hook keeps
// them for the loop below instead, and a quit message ends such a loop early.

#include "engine/FCOasys.h"

#include "engine/FCPopupMenuRequest.h"
#include "engine/FCWindowRequest.h"

#include "core/window/FCCursor.h"
#include "core/Diagnostic.h"
#include "core/UxCallbackGuard.h"

#include <deque>
#include <exception>

namespace {

const UINT_PTR dragTimerId = 1;
const UINT dragDelayMs = 400;
const int dragNearPixels = 2;
const WPARAM moveByCaption = 0xF012;

bool isHostThreadMessage(UINT message)
{
    return (message >= FCOasys::msgQuit && message <= FCOasys::msgTrackPopupMenu)
        || (message >= FCOasys::msgArmInput && message <= FCOasys::msgRefocus);
}

bool isKeyOrMouseMessage(UINT message)
{
    return (message >= WM_KEYFIRST && message <= 0x108) || (message >= WM_MOUSEFIRST && message <= 0x20D);
}

// The press that may become a drag: the window and the press point on the screen.
struct PendingDrag {
    bool m_pending = false;
    POINT m_press = {};
    HWND m_window = nullptr;   // kept after the press ends, for its timer

    static POINT screenPoint(const MSG& message)
    {
        POINT point = {static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
        ClientToScreen(message.hwnd, &point);
        return point;
    }
    bool isFar(const MSG& message) const
    {
        POINT point = screenPoint(message);
        return point.x - m_press.x > dragNearPixels || m_press.x - point.x > dragNearPixels
            || point.y - m_press.y > dragNearPixels || m_press.y - point.y > dragNearPixels;
    }
};

// What the window thread's hook needs while a modal loop runs on the thread.
struct WindowThreadState {
    bool m_inOwnLoop = false;         // the loop below is taking a message
    HWND m_dragWindow = nullptr;      // the window being dragged, while a drag runs
    bool m_menuTracking = false;      // a popup menu is being tracked
    std::deque<MSG> m_kept;           // host thread messages taken by a modal loop
};

thread_local WindowThreadState* t_state = nullptr;

// Keeps the host's thread messages that a modal loop takes; a quit message also ends the
// drag (as Escape would) or the menu, so shutdown does not wait for the player's hand.
LRESULT CALLBACK keepThreadMessages(int code, WPARAM removal, LPARAM messageAddress)
{
    MSG* message = reinterpret_cast<MSG*>(messageAddress);
    WindowThreadState* state = t_state;
    if (code == HC_ACTION && removal == PM_REMOVE && state != nullptr && !state->m_inOwnLoop
        && message->hwnd == nullptr && isHostThreadMessage(message->message)) {
        state->m_kept.push_back(*message);
        bool quit = message->message == FCOasys::msgQuit;
        message->message = WM_NULL;
        if (quit && state->m_menuTracking)
            EndMenu();
        if (quit && state->m_dragWindow != nullptr) {
            message->hwnd = state->m_dragWindow;
            message->message = WM_KEYDOWN;
            message->wParam = VK_ESCAPE;
            message->lParam = 0;
        }
    }
    return CallNextHookEx(nullptr, code, removal, messageAddress);
}

// Reports what a handler on this thread threw; nothing leaves the window thread.
void reportFault(const std::exception_ptr& fault)
{
    try {
        std::rethrow_exception(fault);
    } catch (Diagnostic& failure) {
        failure.report();
    } catch (...) {
        OutputDebugStringA("FCOasys - windowThread: an exception other than a Diagnostic was dropped\n");
    }
}

void dispatchGuarded(const MSG& message)
{
    TranslateMessage(&message);
    DispatchMessageA(&message);
    if (UxCallbackGuard::hasPending()) {
        try {
            UxCallbackGuard::rethrowPending();
        } catch (...) {
            reportFault(std::current_exception());
        }
    }
}

// Runs one of the window thread's own operations; what it throws is reported.
template<class Operation> void runGuarded(Operation operation)
{
    try {
        operation();
    } catch (...) {
        reportFault(std::current_exception());
    }
}

} // namespace

int FCOasys::acceptInputCode(int mode, int code)
{
    if (mode == 1) {
        switch (code) {
        case inputLeftButton:
        case inputEnter:
        case inputSpace:
            return inputEnter;
        case inputRightButton:
        case inputEscape:
            return inputEscape;
        case inputWheelTowardUser:
        case inputWheelAwayFromUser:
            return code;
        default:
            return -1;
        }
    }
    return code == VK_SHIFT || code == VK_CONTROL ? -1 : code;
}

unsigned __stdcall FCOasys::windowThread(void* host)
{
    static_cast<FCOasys*>(host)->runWindowThread();
    return 0;
}

void FCOasys::runWindowThread()
{
    WindowThreadState state;
    t_state = &state;
    HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, keepThreadMessages, nullptr, GetCurrentThreadId());
    PendingDrag drag;

    auto postCode = [this](int code, LPARAM lParam) { m_windowThread.postMessage(msgInputCode, code, lParam); };
    auto postClick = [this, &postCode](int modeOneCode, int otherCode, LPARAM lParam) {
        if (m_inputArmed == 0)
            return;
        if (m_inputMode == 1)
            postCode(modeOneCode, 0);
        else
            postCode(otherCode, lParam);
    };
    auto startDrag = [this, &drag, &state]() {
        drag.m_pending = false;
        m_dragRunning = 1;
        state.m_dragWindow = drag.m_window;
        SendMessageA(drag.m_window, WM_SYSCOMMAND, moveByCaption, 0);
        state.m_dragWindow = nullptr;
        m_dragRunning = 0;
    };

    for (;;) {
        MSG message;
        if (!state.m_kept.empty()) {
            message = state.m_kept.front();
            state.m_kept.pop_front();
        } else {
            state.m_inOwnLoop = true;
            BOOL got = GetMessageA(&message, nullptr, 0, 0);
            state.m_inOwnLoop = false;
            // WM_QUIT does not end this thread; only the host's quit message does.
            if (got == 0 || got == -1)
                continue;
        }
        if (m_inputBlocked != 0 && isKeyOrMouseMessage(message.message))
            continue;

        if (message.hwnd != nullptr) {
            switch (message.message) {
            case WM_KEYDOWN:
                if (m_inputArmed != 0)
                    postCode(static_cast<int>(message.wParam), message.lParam);
                break;
            case WM_LBUTTONDOWN:
                if (!drag.m_pending) {
                    FCVWin* draggable = findDraggableWindow(message.hwnd);
                    if (draggable != nullptr) {
                        drag.m_pending = true;
                        drag.m_press = PendingDrag::screenPoint(message);
                        drag.m_window = draggable->getHandle();
                        SetTimer(drag.m_window, dragTimerId, dragDelayMs, nullptr);
                        continue;   // the press is held back until it proves to be a click
                    }
                }
                postClick(inputEnter, inputLeftButton, message.lParam);
                break;
            case WM_MOUSEMOVE:
                if (drag.m_pending && drag.isFar(message))
                    runGuarded(startDrag);
                break;
            case WM_TIMER:
                if (message.hwnd == drag.m_window && message.wParam == dragTimerId) {
                    KillTimer(drag.m_window, dragTimerId);
                    if (drag.m_pending)
                        runGuarded(startDrag);
                    continue;
                }
                break;
            case WM_LBUTTONUP:
                if (drag.m_pending) {
                    drag.m_pending = false;
                    postClick(inputEnter, inputLeftButton, message.lParam);
                    SendMessageA(message.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, message.lParam);
                }
                break;
            case WM_RBUTTONDOWN:
                postClick(inputEscape, inputRightButton, message.lParam);
                break;
            default:
                break;
            }
            dispatchGuarded(message);
            continue;
        }

        switch (message.message) {
        case msgQuit:
            runGuarded([this] { destroyAllWindows(); });
            if (hook != nullptr)
                UnhookWindowsHookEx(hook);
            t_state = nullptr;
            return;
        case msgCreateWindow:
            createWindowRequest(reinterpret_cast<FCVWin**>(message.wParam),
                reinterpret_cast<const FCWindowDescriptor*>(message.lParam));
            break;
        case msgDestroyWindow:
            runGuarded([this, &message] { destroyWindowByName(reinterpret_cast<const char*>(message.wParam), true); });
            break;
        case msgDestroyAll:
            runGuarded([this] { destroyAllWindows(); });
            break;
        case msgSetCursor:
            if (message.wParam != 0)
                SetCursor(reinterpret_cast<const FCCursor*>(message.wParam)->getHandle());
            break;
        case msgActivateApp:
            PostMessageA(topLevelWindow(false), WM_ACTIVATEAPP, message.wParam, message.lParam);
            break;
        case msgActivatePopups:
            runGuarded([this, &message] { activatePopups(static_cast<BOOL>(message.wParam)); });
            break;
        case msgTrackPopupMenu:
            state.m_menuTracking = true;
            runGuarded([this, &message] { trackPopupMenu(reinterpret_cast<FCPopupMenuRequest*>(message.wParam)); });
            state.m_menuTracking = false;
            break;
        case msgArmInput:
            m_inputArmed = 1;
            break;
        case msgInputCode:
            if (m_inputArmed != 0) {
                int accepted = acceptInputCode(m_inputMode, static_cast<int>(message.wParam));
                if (accepted >= 0) {
                    m_inputCode = accepted;
                    m_inputLParam = static_cast<int>(message.lParam);
                    m_inputArmed = 0;
                    m_inputEvent.set();
                }
            }
            break;
        case msgRefocus:
            if (m_refocusWindow != nullptr && GetFocus() != m_refocusWindow->getHandle())
                m_refocusWindow->setFocus();
            break;
        default:
            dispatchGuarded(message);
            break;
        }
    }
}
