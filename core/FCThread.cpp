#include "core/FCThread.h"

#include "core/FCCriticalSection.h"

#include <process.h>

#include <algorithm>
#include <vector>

namespace {

struct StartRecord {
    FCThread::Procedure procedure;
    void* argument;
    HANDLE queueReady;   // the new thread's own duplicate: it sets and closes it
};

unsigned __stdcall threadEntry(void* recordPointer)
{
    StartRecord* owned = static_cast<StartRecord*>(recordPointer);
    StartRecord record = *owned;
    delete owned;
    // Any message call creates the thread's queue; only then may the starter go on.
    MSG message;
    PeekMessageA(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    SetEvent(record.queueReady);
    CloseHandle(record.queueReady);
    unsigned exitCode = record.procedure(record.argument);
    // GetExitCodeThread cannot tell this code from a thread that still runs.
    return exitCode == STILL_ACTIVE ? 0 : exitCode;
}

// The queue-ready events of threads started suspended, until resume waits for them. They
// live here because the thread object's layout is fixed.
class SuspendedStarts {
public:
    void add(DWORD threadId, HANDLE queueReady)
    {
        FCCriticalSectionLock lock(m_lock);
        m_entries.push_back({threadId, queueReady});
    }

    HANDLE take(DWORD threadId)   // the caller closes the event; null when none
    {
        FCCriticalSectionLock lock(m_lock);
        auto found = std::find_if(m_entries.begin(), m_entries.end(),
            [threadId](const Entry& entry) { return entry.threadId == threadId; });
        if (found == m_entries.end())
            return nullptr;
        HANDLE queueReady = found->queueReady;
        m_entries.erase(found);
        return queueReady;
    }

private:
    struct Entry {
        DWORD threadId;
        HANDLE queueReady;   // owned
    };
    FCCriticalSection m_lock;
    std::vector<Entry> m_entries;
};

SuspendedStarts& suspendedStarts()
{
    static SuspendedStarts starts;
    return starts;
}

// Waits until the thread has its queue, or has ended before it got one; closes the event.
void awaitQueue(HANDLE thread, HANDLE queueReady)
{
    HANDLE handles[2] = {queueReady, thread};
    WaitForMultipleObjects(2, handles, FALSE, INFINITE);
    CloseHandle(queueReady);
}

void dropSuspendedStart(DWORD threadId)
{
    if (HANDLE queueReady = suspendedStarts().take(threadId))
        CloseHandle(queueReady);
}

} // namespace

FCThread::FCThread()
    : m_handle(nullptr)
    , m_threadId(0)
    , m_suspended(0)
{
}

FCThread::~FCThread()
{
    if (m_handle != nullptr) {
        dropSuspendedStart(m_threadId);
        CloseHandle(m_handle);
    }
}

LPSECURITY_ATTRIBUTES FCThread::securityAttributes()
{
    return nullptr;
}

unsigned FCThread::stackSize()
{
    return 0;
}

bool FCThread::start(Procedure procedure, void* argument, unsigned creationFlags)
{
    if (isRunning())
        return false;
    terminate();

    HANDLE queueReady = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (queueReady == nullptr)
        return false;
    HANDLE threadCopy = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), queueReady, GetCurrentProcess(), &threadCopy, 0, FALSE,
            DUPLICATE_SAME_ACCESS)) {
        CloseHandle(queueReady);
        return false;
    }
    StartRecord* record = new StartRecord{procedure, argument, threadCopy};   // owned by the new thread
    unsigned threadId = 0;
    uintptr_t thread = _beginthreadex(securityAttributes(), stackSize(), threadEntry, record, creationFlags, &threadId);
    if (thread == 0) {
        delete record;
        CloseHandle(threadCopy);
        CloseHandle(queueReady);
        return false;
    }
    m_handle = reinterpret_cast<HANDLE>(thread);
    m_threadId = threadId;
    m_suspended = (creationFlags & CREATE_SUSPENDED) != 0;
    if (m_suspended)
        suspendedStarts().add(m_threadId, queueReady);
    else
        awaitQueue(m_handle, queueReady);
    return true;
}

DWORD FCThread::resume()
{
    if (m_handle == nullptr)
        return static_cast<DWORD>(-1);
    DWORD previousCount = ResumeThread(m_handle);
    if (previousCount == 0 || previousCount == 1) {
        m_suspended = 0;
        if (HANDLE queueReady = suspendedStarts().take(m_threadId))
            awaitQueue(m_handle, queueReady);
    }
    return previousCount;
}

bool FCThread::isRunning() const
{
    if (m_handle == nullptr)
        return false;
    DWORD exitCode = 0;
    // The wait also catches a thread ended from outside with the code STILL_ACTIVE.
    return GetExitCodeThread(m_handle, &exitCode) && exitCode == STILL_ACTIVE
        && WaitForSingleObject(m_handle, 0) == WAIT_TIMEOUT;
}

DWORD FCThread::wait(DWORD milliseconds)
{
    return isRunning() ? WaitForSingleObject(m_handle, milliseconds) : 0;
}

void FCThread::terminate()
{
    if (m_handle == nullptr)
        return;
    if (isRunning())
        TerminateThread(m_handle, 0);
    dropSuspendedStart(m_threadId);
    CloseHandle(m_handle);
    m_handle = nullptr;
    m_threadId = 0;
    m_suspended = 0;
}

BOOL FCThread::postMessage(UINT message, WPARAM wparam, LPARAM lparam)
{
    return isRunning() ? PostThreadMessageA(m_threadId, message, wparam, lparam) : FALSE;
}
