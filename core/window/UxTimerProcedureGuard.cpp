/*
 * Installs a message hook for the constructing thread that inspects each message as a loop
 * retrieves it and neutralises timer messages that mayDispatch refuses. The destructor removes the
 * hook.
 */
#include "core/window/UxTimerProcedureGuard.h"

namespace {

const UINT systemTimerMessage = 0x118;   // WM_SYSTIMER: dispatched like WM_TIMER
const DWORD wrappedProcedures = 0xFFFF0000;

// Windows checks a timer message's procedure itself; Wine, which says so by its own export,
// does not.
bool systemChecksTimerProcedures()
{
    // Looked up once, on the first call, and kept for the process.
    static const bool checks = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") == nullptr;
    return checks;
}

} // namespace

UxTimerProcedureGuard::UxTimerProcedureGuard()
    : m_hook(SetWindowsHookExA(WH_GETMESSAGE, refuseForeignTimers, nullptr, GetCurrentThreadId()))
{
}

UxTimerProcedureGuard::~UxTimerProcedureGuard()
{
    if (m_hook != nullptr)
        UnhookWindowsHookEx(m_hook);
}

bool UxTimerProcedureGuard::mayDispatch(const MSG& message)
{
    // A timer message with a zero lParam names no procedure and goes to the window's own.
    if ((message.message != WM_TIMER && message.message != systemTimerMessage) || message.lParam == 0)
        return true;
    // Where the system does not check, 0xFFFF0012 passes as a wrapped handle and 0x00401000 is
    // refused.
    return systemChecksTimerProcedures() || static_cast<DWORD>(message.lParam) >= wrappedProcedures;
}

LRESULT CALLBACK UxTimerProcedureGuard::refuseForeignTimers(int code, WPARAM removal, LPARAM messageAddress)
{
    if (code == HC_ACTION) {
        MSG* message = reinterpret_cast<MSG*>(messageAddress);
        if (!mayDispatch(*message)) {
            // This kind of hook cannot drop a message, only change it in place.
            message->message = WM_NULL;
            message->lParam = 0;
        }
    }
    return CallNextHookEx(nullptr, code, removal, messageAddress);
}
