#pragma once
// An unnamed Win32 event. Without a handle every operation returns 0 and does nothing, so a
// wait on an event that was never created returns at once (0 is WAIT_OBJECT_0).

#include "core/LayoutCheck.h"

#include "core/Win32.h"

class FCEvent {
public:
    FCEvent();
    virtual ~FCEvent();                                       // closes the handle
    virtual BOOL create(BOOL manualReset, BOOL initialState);   // only when no handle is held yet
    virtual BOOL close();
    virtual BOOL set();
    virtual BOOL reset();
    virtual BOOL pulse();
    virtual DWORD wait(DWORD milliseconds);   // WaitForSingleObject's result; INFINITE waits without limit
    virtual BOOL signal();                    // set
    virtual BOOL clear();                     // reset

    HANDLE handle() const { return m_handle; }

private:
    FCEvent(const FCEvent&) = delete;
    FCEvent& operator=(const FCEvent&) = delete;

    HANDLE m_handle;   // owned; null until created
    friend struct LayoutCheck<FCEvent>;
};
template<> struct LayoutCheck<FCEvent> {
    LAYOUT_SIZE(FCEvent, 8);
    LAYOUT_OFFSET(FCEvent, m_handle, 4);
};
