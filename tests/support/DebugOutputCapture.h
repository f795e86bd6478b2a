#pragma once
// What the code under test writes to the debugger output, caught in this process while the
// capture lives: OutputDebugStringA raises DBG_PRINTEXCEPTION_C with the text, which a
// vectored handler sees before the system's own handling goes on.

#include "core/Win32.h"

#include <string>

class DebugOutputCapture {
public:
    DebugOutputCapture();
    ~DebugOutputCapture();
    DebugOutputCapture(const DebugOutputCapture&) = delete;
    DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;

    // Everything written since the capture began (or was cleared), in order.
    std::string text() const;
    void clear();

private:
    static LONG CALLBACK handler(EXCEPTION_POINTERS* exception);

    void* m_handler;   // owned: the registered vectored handler
};
