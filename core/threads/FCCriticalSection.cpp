/*
 * Counts each enter before it can block and takes it back at leave, so nested entries count too: a
 * thread that enters twice adds 2.
 */
#include "core/threads/FCCriticalSection.h"

FCCriticalSection::FCCriticalSection() : m_useCount(0)
{
    InitializeCriticalSection(&m_section);
}

FCCriticalSection::~FCCriticalSection()
{
    DeleteCriticalSection(&m_section);
}

void FCCriticalSection::enter()
{
    InterlockedIncrement(&m_useCount);
    EnterCriticalSection(&m_section);
}

bool FCCriticalSection::tryEnter()
{
    // Raised before the try, so another thread may briefly see a miss counted.
    InterlockedIncrement(&m_useCount);
    if (TryEnterCriticalSection(&m_section))
        return true;
    InterlockedDecrement(&m_useCount);
    return false;
}

void FCCriticalSection::leave()
{
    InterlockedDecrement(&m_useCount);
    LeaveCriticalSection(&m_section);
}

long FCCriticalSection::depthOnThisThread() const
{
    // Only the owner writes its own id there, so the owner reads it reliably.
    if (reinterpret_cast<DWORD_PTR>(m_section.OwningThread) != static_cast<DWORD_PTR>(GetCurrentThreadId()))
        return 0;
    // Two enters and one leave give 1.
    return m_section.RecursionCount;
}
