/*
 * A vectored handler, registered for as long as the object lives, copies each debugger string into
 * one process-wide text, which text() and clear() reach under the same lock.
 */
#include "support/DebugOutputCapture.h"

#include <mutex>

namespace {

#ifndef DBG_PRINTEXCEPTION_C
#define DBG_PRINTEXCEPTION_C 0x40010006
#endif

// One text for every capture of the process; the handler may run on any thread.
std::mutex g_lock;
std::string g_text;

} // namespace

DebugOutputCapture::DebugOutputCapture() : m_handler(AddVectoredExceptionHandler(1, handler))
{
    clear();
}

DebugOutputCapture::~DebugOutputCapture()
{
    RemoveVectoredExceptionHandler(m_handler);
}

std::string DebugOutputCapture::text() const
{
    const std::lock_guard<std::mutex> guard(g_lock);
    return g_text;
}

void DebugOutputCapture::clear()
{
    const std::lock_guard<std::mutex> guard(g_lock);
    g_text.clear();
}

LONG CALLBACK DebugOutputCapture::handler(EXCEPTION_POINTERS* exception)
{
    const EXCEPTION_RECORD* record = exception->ExceptionRecord;
    if (record->ExceptionCode == DWORD(DBG_PRINTEXCEPTION_C) && record->NumberParameters >= 2) {
        const char* text = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
        const size_t length = size_t(record->ExceptionInformation[0]);
        // The count includes the terminating zero, which is left out: "abc" arrives as 4 and
        // appends 3 characters. Testing for zero first keeps length - 1 from wrapping round.
        if (text != nullptr && length > 0) {
            const std::lock_guard<std::mutex> guard(g_lock);
            g_text.append(text, length - 1);
        }
    }
    // The exception is only observed here, so the search goes on to the next handler.
    return EXCEPTION_CONTINUE_SEARCH;
}
