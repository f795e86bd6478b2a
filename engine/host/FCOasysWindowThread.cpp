// FCOasys: the window thread's loop: thread messages, input codes and window drags.
//
// A modal loop on this thread (a window drag, a popup menu, a message box) takes the
// thread's messages itself and would drop the host's thread messages. A message hook keeps
// them for the loop below instead, and a quit message ends such a loop early.

#include "engine/host/FCOasys.h"

#include "engine/host/FCPopupMenuRequest.h"
#include "engine/host/FCWindowRequest.h"
#include "engine/layers/FCLayerViewport.h"

#include "core/window/FCCursor.h"
#include "core/system/OwnMemory.h"
#include "core/Diagnostic.h"
#include "core/threads/OwnMessages.h"
#include "core/threads/UxCallbackGuard.h"
#include "core/window/UxTimerProcedureGuard.h"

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
    const FCOasys* m_host = nullptr;  // borrowed; the thread's host
    bool m_inOwnLoop = false;         // the loop below is taking a message
    HWND m_dragWindow = nullptr;      // the window being dragged, while a drag runs
    bool m_menuTracking = false;      // a popup menu is being tracked
    std::deque<MSG> m_kept;           // host thread messages taken by a modal loop
};

thread_local WindowThreadState* t_state = nullptr;

// Nothing may leave the hook: a message that cannot be kept goes on to the modal loop.
bool keep(WindowThreadState& state, const MSG& message) noexcept
{
    try {
        state.m_kept.push_back(message);
        return true;
    } catch (...) {
        return false;
    }
}

// Keeps the host's thread messages that a modal loop takes; a quit message also ends the
// drag (as Escape would) or the menu, so shutdown does not wait for the player's hand.
LRESULT CALLBACK keepThreadMessages(int code, WPARAM removal, LPARAM messageAddress)
{
    MSG* message = reinterpret_cast<MSG*>(messageAddress);
    WindowThreadState* state = t_state;
    if (code == HC_ACTION && removal == PM_REMOVE && state != nullptr && !state->m_inOwnLoop
        && message->hwnd == nullptr && isHostThreadMessage(message->message)
        && keep(*state, *message)) {
        // The host's own quit only (its note stays for the loop below): another program's
        // would free the windows whose pointers the scenario holds.
        bool quit = message->message == FCOasys::msgQuit && ownMessages::isNoted(*message);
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

// Thread messages carry no sender, and another program may post them with addresses that
// mean nothing here. Scenario code makes window and menu requests with its own copy of the
// requester, so they carry no note: a request is taken only while a requester waits for
// its answer, having reset the event, and is then always answered, as a failure when its
// addresses do not hold; one taken at any other time is dropped without setting the event,
// which belongs to the requester.
bool requesterWaits(FCEvent& answer)
{
    return answer.wait(0) == WAIT_TIMEOUT;
}

void dispatchGuarded(const MSG& message)
{
    TranslateMessage(&message);
    DispatchMessageA(&message);
    if (UxCallbackGuard::hasPending()) {
        try {
            UxCallbackGuard::rethrowPending();
        } catch (...) {
            FCOasys::reportWindowThreadFault(std::current_exception());
        }
    }
}

// Runs one of the window thread's own operations; what it throws is reported.
template<class Operation> void runGuarded(Operation operation)
{
    try {
        operation();
    } catch (...) {
        FCOasys::reportWindowThreadFault(std::current_exception());
    }
}

// The window thread's message loop with its pending drag.
class WindowThreadLoop {
public:
    explicit WindowThreadLoop(FCOasys& host)
        : m_host(host), m_hook(SetWindowsHookExA(WH_GETMESSAGE, keepThreadMessages, nullptr, GetCurrentThreadId()))
    {
        m_state.m_host = &host;
        t_state = &m_state;
    }
    ~WindowThreadLoop()
    {
        if (m_hook != nullptr)
            UnhookWindowsHookEx(m_hook);
        t_state = nullptr;
    }
    WindowThreadLoop(const WindowThreadLoop&) = delete;
    WindowThreadLoop& operator=(const WindowThreadLoop&) = delete;

    // Until the host's quit message.
    void run()
    {
        MSG message;
        for (;;) {
            if (!next(message))
                continue;
            if (shared::load(m_host.m_inputBlocked) != 0 && isKeyOrMouseMessage(message.message))
                continue;
            if (message.hwnd != nullptr) {
                if (takeWindowMessage(message))
                    dispatchGuarded(message);
            } else if (!takeThreadMessage(message)) {
                return;
            }
        }
    }

private:
    // A message kept from a modal loop first, else the queue's next. WM_QUIT does not end
    // this thread; only the host's quit message does.
    bool next(MSG& message)
    {
        if (!m_state.m_kept.empty()) {
            message = m_state.m_kept.front();
            m_state.m_kept.pop_front();
            return true;
        }
        m_state.m_inOwnLoop = true;
        BOOL got = GetMessageA(&message, nullptr, 0, 0);
        m_state.m_inOwnLoop = false;
        return got != 0 && got != -1;
    }

    void postCode(int code, LPARAM lParam) { ownMessages::post(m_host.m_windowThread, FCOasys::msgInputCode, code, lParam); }

    // A click for an armed wait: Enter or Escape in that mode, else the button's code.
    void postClick(int enterEscapeCode, int otherCode, LPARAM lParam)
    {
        if (shared::load(m_host.m_inputArmed) == 0)
            return;
        if (shared::load(m_host.m_inputMode) == FCOasys::inputModeEnterEscape)
            postCode(enterEscapeCode, 0);
        else
            postCode(otherCode, lParam);
    }

    // The press is over: its timer goes with it, or a later press would find it ticking
    // and start a drag before its own 400 ms.
    void endPending()
    {
        m_drag.m_pending = false;
        KillTimer(m_drag.m_window, dragTimerId);
    }

    // Moves the window by its caption until the player lets go.
    void startDrag()
    {
        endPending();
        shared::store(m_host.m_dragRunning, 1);
        m_state.m_dragWindow = m_drag.m_window;
        runGuarded([this] { SendMessageA(m_drag.m_window, WM_SYSCOMMAND, moveByCaption, 0); });
        m_state.m_dragWindow = nullptr;
        shared::store(m_host.m_dragRunning, 0);
    }

    // Input codes and drags from a window message; false when it is not to be dispatched.
    bool takeWindowMessage(const MSG& message)
    {
        switch (message.message) {
        case WM_KEYDOWN:
            if (shared::load(m_host.m_inputArmed) != 0)
                postCode(static_cast<int>(message.wParam), message.lParam);
            return true;
        case WM_LBUTTONDOWN:
            // A layer viewport's notice of a sound's end or of a code is no click.
            if (FCLayerViewport::isNotice(message.wParam))
                return true;
            if (!m_drag.m_pending) {
                // The search asks the scenario's windows for their types: one that fails
                // is reported, and the press is a plain click.
                FCVWin* draggable = nullptr;
                runGuarded([&] { draggable = m_host.findDraggableWindow(message.hwnd); });
                if (draggable != nullptr) {
                    m_drag.m_pending = true;
                    m_drag.m_press = PendingDrag::screenPoint(message);
                    m_drag.m_window = draggable->getHandle();
                    SetTimer(m_drag.m_window, dragTimerId, dragDelayMs, nullptr);
                    return false;   // held back until it proves to be a click
                }
            }
            postClick(FCOasys::inputEnter, FCOasys::inputLeftButton, message.lParam);
            return true;
        case WM_MOUSEMOVE:
            if (m_drag.m_pending && m_drag.isFar(message))
                startDrag();
            return true;
        case WM_TIMER:
            if (message.hwnd != m_drag.m_window || message.wParam != dragTimerId)
                return true;
            KillTimer(m_drag.m_window, dragTimerId);
            if (m_drag.m_pending)
                startDrag();
            return false;
        case WM_LBUTTONUP:
            if (m_drag.m_pending) {
                endPending();
                postClick(FCOasys::inputEnter, FCOasys::inputLeftButton, message.lParam);
                SendMessageA(message.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, message.lParam);
            }
            return true;
        case WM_RBUTTONDOWN:
            postClick(FCOasys::inputEscape, FCOasys::inputRightButton, message.lParam);
            return true;
        default:
            return true;
        }
    }

    // The host's thread messages; false on the quit message, which ends the thread. Those
    // that only the host's own code posts are taken only with their notes.
    bool takeThreadMessage(const MSG& message)
    {
        FCOasys& host = m_host;
        switch (message.message) {
        case FCOasys::msgQuit:
            if (!ownMessages::take(message))
                return true;
            runGuarded([&host] { host.destroyAllWindows(); });
            return false;
        case FCOasys::msgCreateWindow:
            if (requesterWaits(host.m_windowOperationEvent))
                host.createWindowRequest(reinterpret_cast<FCVWin**>(message.wParam),
                    reinterpret_cast<const FCWindowDescriptor*>(message.lParam));
            return true;
        case FCOasys::msgDestroyWindow: {
            if (!requesterWaits(host.m_windowOperationEvent))
                return true;
            FCString name;
            if (ownMemory::readText(reinterpret_cast<const void*>(message.wParam), ownMemory::textLimit, name))
                runGuarded([&] { host.destroyWindowByName(name.text(), false); });
            host.m_windowOperationEvent.set();
            return true;
        }
        case FCOasys::msgDestroyAll:
            // Scenario code posts it bare, as any program can: nothing in it tells the two apart.
            runGuarded([&host] { host.destroyAllWindows(); });
            return true;
        case FCOasys::msgSetCursor: {
            const auto* cursor = reinterpret_cast<const FCCursor*>(message.wParam);
            if (ownMemory::isWritable(cursor, sizeof *cursor))
                SetCursor(cursor->getHandle());
            return true;
        }
        case FCOasys::msgActivateApp:
            if (ownMessages::take(message))
                PostMessageA(host.topLevelWindow(false), WM_ACTIVATEAPP, message.wParam, message.lParam);
            return true;
        case FCOasys::msgActivatePopups:
            if (ownMessages::take(message))
                runGuarded([&] { host.activatePopups(static_cast<BOOL>(message.wParam)); });
            return true;
        case FCOasys::msgTrackPopupMenu:
            if (!requesterWaits(host.m_menuEvent))
                return true;
            m_state.m_menuTracking = true;
            runGuarded([&] { host.trackPopupMenu(reinterpret_cast<FCPopupMenuRequest*>(message.wParam)); });
            m_state.m_menuTracking = false;
            return true;
        case FCOasys::msgArmInput:
            shared::store(host.m_inputArmed, 1);
            return true;
        case FCOasys::msgInputCode:
            if (ownMessages::take(message))
                offerCode(static_cast<int>(message.wParam), message.lParam);
            return true;
        case FCOasys::msgRefocus: {
            FCVWin* refocus = shared::load(host.m_refocusWindow);
            if (ownMessages::take(message) && refocus != nullptr && GetFocus() != refocus->getHandle())
                refocus->setFocus();
            return true;
        }
        default:
            dispatchGuarded(message);
            return true;
        }
    }

    // An armed wait takes the code its mode accepts; other codes leave it armed.
    void offerCode(int code, LPARAM lParam)
    {
        if (shared::load(m_host.m_inputArmed) == 0)
            return;
        int accepted = FCOasys::acceptInputCode(shared::load(m_host.m_inputMode), code);
        if (accepted < 0)
            return;
        shared::store(m_host.m_inputCode, accepted);
        shared::store(m_host.m_inputLParam, static_cast<int>(lParam));
        shared::store(m_host.m_inputArmed, 0);
        m_host.m_inputEvent.set();
    }

    FCOasys& m_host;
    WindowThreadState m_state;
    PendingDrag m_drag;
    HHOOK m_hook;   // owned; null when the hook could not be set
    UxTimerProcedureGuard m_timerGuard;
};

} // namespace

int FCOasys::acceptInputCode(int mode, int code)
{
    if (mode == inputModeEnterEscape) {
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

void FCOasys::reportWindowThreadFault(const std::exception_ptr& fault)
{
    reportFault(fault, "FCOasys - windowThread", nullptr);
}

unsigned __stdcall FCOasys::windowThread(void* host)
{
    static_cast<FCOasys*>(host)->runWindowThread();
    return 0;
}

void FCOasys::runWindowThread()
{
    WindowThreadLoop(*this).run();
}
