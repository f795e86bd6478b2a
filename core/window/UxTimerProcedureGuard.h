#pragma once
// DispatchMessage runs the procedure that a WM_TIMER (or WM_SYSTIMER) names in its lParam
// instead of the window's. Windows runs only procedures that timers of the process were
// set with; Wine 8 runs whatever address the message carries, so another program posting
// one to a thread or window of ours would have us call code of its choosing. There the
// system hands its own timers' procedures over wrapped, as handles in the top 64 KB of the
// address space where no code lies: a timer message naming a bare address is another
// program's, and becomes WM_NULL before any loop of the thread dispatches it.
//
// A procedure that the system checks may still come with a timer id of another program's
// choosing: a timer procedure of ours checks its id before using it.

#include "core/Win32.h"

class UxTimerProcedureGuard {
public:
    // Guards every message the calling thread takes, in any loop (modal loops, dialogs and
    // message boxes included), for the object's life.
    UxTimerProcedureGuard();
    ~UxTimerProcedureGuard();
    UxTimerProcedureGuard(const UxTimerProcedureGuard&) = delete;
    UxTimerProcedureGuard& operator=(const UxTimerProcedureGuard&) = delete;

    // Whether DispatchMessage may be given the message.
    static bool mayDispatch(const MSG& message);

private:
    static LRESULT CALLBACK refuseForeignTimers(int code, WPARAM removal, LPARAM messageAddress);

    HHOOK m_hook;   // owned; null when the hook could not be set
};
