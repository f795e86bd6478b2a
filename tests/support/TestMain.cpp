#include "support/RunResult.h"
#include "support/Watchdog.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// A crash ends the program with a line in the log instead of a debugger window.
LONG WINAPI reportCrash(EXCEPTION_POINTERS* info)
{
    std::fprintf(stderr, "\n[crash] exception 0x%08lX at %p\n",
        static_cast<unsigned long>(info->ExceptionRecord->ExceptionCode),
        info->ExceptionRecord->ExceptionAddress);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 5);
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

int main(int argc, char** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(reportCrash);
    testing::InitGoogleTest(&argc, argv);
    // This thread connects to the desktop, which loads the display driver, before the
    // watchdog's thread makes its first window call: under Wine a thread's first window
    // call beside a library load that registers window classes (the RichEdit library)
    // hangs both now and then while the desktop is still starting.
    GetDesktopWindow();
    testsupport::startWatchdog();
    int result = RUN_ALL_TESTS();
    testsupport::stopWatchdog();
    return testsupport::reportRunResult(result);
}
