#include "core/threads/FCThread.h"

#include "core/threads/FCCriticalSection.h"

#include <process.h>

#include <algorithm>
#include <vector>

namespace {

// What a new thread needs before it runs its procedure. The starter and the new thread
// share it; whichever lets go last frees it.
struct StartRecord {
    FCThread::Procedure procedure;
    void* argument;
    HANDLE queueReady;         // owned; set by the new thread once its message queue exists
    volatile LONG cancelled;   // the procedure is never to run: a suspended start was ended
    volatile LONG users;       // 2 at the start: the starter and the new thread

    void release()
    {
        if (InterlockedDecrement(&users) == 0) {
            CloseHandle(queueReady);
            delete this;
        }
    }
};

unsigned __stdcall threadEntry(void* recordPointer)
{
    StartRecord* record = static_cast<StartRecord*>(recordPointer);
    FCThread::Procedure procedure = record->procedure;
    void* argument = record->argument;
    bool cancelled = record->cancelled != 0;
    // Any message call creates the thread's queue; only then may the starter go on.
    MSG message;
    if (!cancelled)
        PeekMessageA(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    SetEvent(record->queueReady);
    record->release();
    if (cancelled)
        return 0;
    unsigned exitCode = procedure(argument);
    // GetExitCodeThread cannot tell this code from a thread that still runs.
    return exitCode == STILL_ACTIVE ? 0 : exitCode;
}

// The start records of threads started suspended, until resume lets them run. They live
// here because the thread object's layout is fixed.
class SuspendedStarts {
public:
    void add(DWORD threadId, StartRecord* record)
    {
        FCCriticalSectionLock lock(m_lock);
        m_entries.push_back({threadId, record});
    }

    StartRecord* take(DWORD threadId)   // the caller releases it; null when none
    {
        FCCriticalSectionLock lock(m_lock);
        auto found = std::find_if(m_entries.begin(), m_entries.end(),
            [threadId](const Entry& entry) { return entry.threadId == threadId; });
        if (found == m_entries.end())
            return nullptr;
        StartRecord* record = found->record;
        m_entries.erase(found);
        return record;
    }

private:
    struct Entry {
        DWORD threadId;
        StartRecord* record;   // the starter's share
    };
    FCCriticalSection m_lock;
    std::vector<Entry> m_entries;
};

SuspendedStarts& suspendedStarts()
{
    static SuspendedStarts starts;
    return starts;
}

// Waits until the thread has its queue, or has ended before it got one; lets the record go.
void awaitQueue(HANDLE thread, StartRecord* record)
{
    HANDLE handles[2] = {record->queueReady, thread};
    WaitForMultipleObjects(2, handles, FALSE, INFINITE);
    record->release();
}

// A thread that never ran is let run into its own end: terminating a thread before it has
// started can take the whole process down (Wine), and leaks its stack on Windows.
bool endUnstartedThread(HANDLE thread, StartRecord* record)
{
    InterlockedExchange(&record->cancelled, 1);
    record->release();
    DWORD previousCount;
    do
        previousCount = ResumeThread(thread);
    while (previousCount != static_cast<DWORD>(-1) && previousCount > 1);
    return WaitForSingleObject(thread, 10000) == WAIT_OBJECT_0;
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
    if (m_handle == nullptr)
        return;
    // A thread still waiting for its resume would run for an owner that is gone.
    if (StartRecord* record = suspendedStarts().take(m_threadId)) {
        InterlockedExchange(&record->cancelled, 1);
        record->release();
    }
    CloseHandle(m_handle);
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
    StartRecord* record = new StartRecord{procedure, argument, queueReady, 0, 2};
    unsigned threadId = 0;
    uintptr_t thread = _beginthreadex(securityAttributes(), stackSize(), threadEntry, record, creationFlags, &threadId);
    if (thread == 0) {
        record->release();
        record->release();
        return false;
    }
    m_handle = reinterpret_cast<HANDLE>(thread);
    m_threadId = threadId;
    m_suspended = (creationFlags & CREATE_SUSPENDED) != 0;
    if (m_suspended)
        suspendedStarts().add(m_threadId, record);
    else
        awaitQueue(m_handle, record);
    return true;
}

DWORD FCThread::resume()
{
    if (m_handle == nullptr)
        return static_cast<DWORD>(-1);
    DWORD previousCount = ResumeThread(m_handle);
    if (previousCount == 0 || previousCount == 1) {
        m_suspended = 0;
        if (StartRecord* record = suspendedStarts().take(m_threadId))
            awaitQueue(m_handle, record);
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
    StartRecord* unstarted = suspendedStarts().take(m_threadId);
    bool ended = unstarted != nullptr && endUnstartedThread(m_handle, unstarted);
    if (!ended && isRunning())
        TerminateThread(m_handle, 0);
    CloseHandle(m_handle);
    m_handle = nullptr;
    m_threadId = 0;
    m_suspended = 0;
}

BOOL FCThread::postMessage(UINT message, WPARAM wparam, LPARAM lparam)
{
    return isRunning() ? PostThreadMessageA(m_threadId, message, wparam, lparam) : FALSE;
}
