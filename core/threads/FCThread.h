#pragma once
// A Win32 thread started through the runtime library (_beginthreadex), reached by thread
// messages while it runs. The new thread creates its message queue before start (or, for a
// suspended start, resume) returns, so a message posted right afterwards is never lost.
// The destructor only closes the handle: the owner ends its thread and waits for it first.
// start and resume wait for the new thread to begin, so neither may be called while the
// loader lock is held (from DllMain).

#include "core/LayoutCheck.h"

#include "core/Win32.h"

class FCThread {
public:
    using Procedure = unsigned(__stdcall*)(void* argument);

    FCThread();
    virtual ~FCThread();
    virtual LPSECURITY_ATTRIBUTES securityAttributes();   // null
    virtual unsigned stackSize();                         // 0: the default stack size

    // Nothing while the thread still runs (false); otherwise ends what is left of an earlier
    // thread and starts a new one. A procedure that returns STILL_ACTIVE ends with 0 instead.
    bool start(Procedure procedure, void* argument, unsigned creationFlags);
    DWORD resume();                  // ResumeThread's result; (DWORD)-1 without a thread
    bool isRunning() const;          // started, suspended or running, and not yet ended
    DWORD wait(DWORD milliseconds);  // WaitForSingleObject's result; 0 when not running
    void terminate();                // TerminateThread (exit code 0) when running; drops the handle
    BOOL postMessage(UINT message, WPARAM wparam, LPARAM lparam);   // 0 when not running

    HANDLE handle() const { return m_handle; }
    DWORD threadId() const { return m_threadId; }
    bool isSuspended() const { return m_suspended != 0; }

private:
    FCThread(const FCThread&) = delete;
    FCThread& operator=(const FCThread&) = delete;

    HANDLE m_handle;     // owned; null when there is no thread
    DWORD m_threadId;    // 0 when there is no thread
    int m_suspended;     // set by a CREATE_SUSPENDED start, cleared when resume lets it run
    friend struct LayoutCheck<FCThread>;
};
template<> struct LayoutCheck<FCThread> {
    LAYOUT_SIZE(FCThread, 16);
    LAYOUT_OFFSET(FCThread, m_handle, 4);
    LAYOUT_OFFSET(FCThread, m_threadId, 8);
    LAYOUT_OFFSET(FCThread, m_suspended, 12);
};
