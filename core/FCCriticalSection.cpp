/*
 * Wraps a Windows critical section with a count of entries, both held and still waiting.
 */
#include "core/FCCriticalSection.h"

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

void FCCriticalSection::leave()
{
    // Interlocked, since enter() changes the count without holding the section.
    InterlockedDecrement(&m_useCount);
    LeaveCriticalSection(&m_section);
}
