// The debugger output of this process, taken from the exception OutputDebugString raises.

#include "support/DebugOutputRecorder.h"

#include "core/Win32.h"

#include <mutex>

namespace testsupport {

namespace {

std::mutex g_lock;
std::string g_written;   // under g_lock

LONG CALLBACK takeDebugString(EXCEPTION_POINTERS* exception)
{
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (record.ExceptionCode == DBG_PRINTEXCEPTION_C && record.NumberParameters >= 2) {
        std::lock_guard<std::mutex> lock(g_lock);
        // The length counts the terminating zero.
        const size_t length = record.ExceptionInformation[0];
        if (length > 0)
            g_written.append(reinterpret_cast<const char*>(record.ExceptionInformation[1]), length - 1);
    }
    return EXCEPTION_CONTINUE_SEARCH;   // the system goes on as without us
}

} // namespace

DebugOutputRecorder::DebugOutputRecorder() : m_handler(nullptr)
{
    {
        std::lock_guard<std::mutex> lock(g_lock);
        g_written.clear();
    }
    m_handler = AddVectoredExceptionHandler(1, takeDebugString);
}

DebugOutputRecorder::~DebugOutputRecorder()
{
    RemoveVectoredExceptionHandler(m_handler);
}

std::string DebugOutputRecorder::text() const
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_written;
}

} // namespace testsupport
