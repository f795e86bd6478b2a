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
