/*
 * Owns one event handle from create until close or the destructor; the other operations hand it to
 * Win32.
 */
#include "core/threads/FCEvent.h"

FCEvent::FCEvent()
    : m_handle(nullptr)
{
}

FCEvent::~FCEvent()
{
    if (m_handle != nullptr)
        CloseHandle(m_handle);
}

BOOL FCEvent::create(BOOL manualReset, BOOL initialState)
{
    // A second create keeps the first event, ignores both arguments and returns TRUE.
    if (m_handle == nullptr)
        m_handle = CreateEventA(nullptr, manualReset, initialState, nullptr);
    return m_handle != nullptr;
}

BOOL FCEvent::close()
{
    if (m_handle == nullptr)
        return FALSE;
    BOOL closed = CloseHandle(m_handle);
    // Dropped even if CloseHandle failed, so the destructor does not close it again.
    m_handle = nullptr;
    return closed;
}

BOOL FCEvent::set()
{
    return m_handle != nullptr ? SetEvent(m_handle) : FALSE;
}

BOOL FCEvent::reset()
{
    return m_handle != nullptr ? ResetEvent(m_handle) : FALSE;
}

BOOL FCEvent::pulse()
{
    return m_handle != nullptr ? PulseEvent(m_handle) : FALSE;
}

DWORD FCEvent::wait(DWORD milliseconds)
{
    return m_handle != nullptr ? WaitForSingleObject(m_handle, milliseconds) : 0;
}

BOOL FCEvent::signal()
{
    // Calls the virtual set, so an override of it also changes signal.
    return m_handle != nullptr ? set() : FALSE;
}

BOOL FCEvent::clear()
{
    return m_handle != nullptr ? reset() : FALSE;
}
