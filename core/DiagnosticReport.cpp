// The Diagnostic family's reports: message boxes, and the last word on what a thread's
// outermost code caught.

#include "core/Diagnostic.h"

#include "core/Win32.h"

#include <exception>
#include <new>

void Diagnostic::report(HWND owner)
{
    MessageBoxA(owner, m_message != nullptr ? m_message : "", m_where != nullptr ? m_where : "",
        MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
}

void Diagnostic::report()
{
    report(nullptr);
}

void ExitScenarioException::report(HWND)
{
    // Ended by the player: nothing to tell, only a moment for the windows to settle.
    Sleep(200);
}

void reportFault(const std::exception_ptr& fault, const char* where, HWND owner)
{
    if (!fault)
        return;
    try {
        std::rethrow_exception(fault);
    } catch (Diagnostic& failure) {
        failure.report(owner);
    } catch (const std::bad_alloc&) {
        NotEnoughMemoryException(where).report(owner);
    } catch (const std::exception& failure) {
        Diagnostic(where, failure.what()).report(owner);
    } catch (...) {
        Diagnostic(where, "予期しない例外が発生しました").report(owner);
    }
}

void reportFaultOnce(const std::exception_ptr& fault, const char* where, HWND owner)
{
    if (!fault)
        return;
    try {
        std::rethrow_exception(fault);
    } catch (const CannotOpenException&) {
    } catch (...) {
        reportFault(std::current_exception(), where, owner);
    }
}
