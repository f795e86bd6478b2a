#pragma once
// Keeps what this process writes to the debugger output while it lives, in order:
// OutputDebugString raises an exception that a vectored handler sees before the system
// takes it, with or without a debugger. One at a time.

#include <string>

namespace testsupport {

class DebugOutputRecorder {
public:
    DebugOutputRecorder();
    ~DebugOutputRecorder();
    DebugOutputRecorder(const DebugOutputRecorder&) = delete;
    DebugOutputRecorder& operator=(const DebugOutputRecorder&) = delete;

    std::string text() const;   // every string written, joined as written

private:
    void* m_handler;   // owned: the vectored handler's registration
};

} // namespace testsupport
