/*
 * Runs a background thread that ends the whole process when a test run takes too long or a dialog
 * turns up that no test has announced. The thread waits on a stop event in slices of 100 ms and
 * makes its checks after each slice that times out. Tests announce dialogs through a shared atomic
 * count, which turns off the dialog check but not the time limit. startWatchdog has to come before
 * stopWatchdog, which signals the event, waits for the thread to end and then closes both handles.
 */
#include "support/Watchdog.h"

#include "support/DialogWindows.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace testsupport {
namespace {

std::atomic<int> g_expectedDialogs{0};
HANDLE g_stop = nullptr;     // set by stopWatchdog
HANDLE g_thread = nullptr;

std::string currentTestName()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    if (info == nullptr)
        return "(outside a test)";
    return std::string(info->test_suite_name()) + "." + info->name();
}

[[noreturn]] void failProgram(const std::string& why, UINT exitCode)
{
    std::fprintf(stderr, "\n[watchdog] %s during %s\n", why.c_str(), currentTestName().c_str());
    std::fflush(stderr);
    std::fflush(stdout);
    // Terminate: a normal exit could wait on a lock held by the stuck code.
    TerminateProcess(GetCurrentProcess(), exitCode);
    for (;;)
        Sleep(1000);
}

void failOnStrayDialog()
{
    if (HWND dialog = findOwnDialog())
        failProgram("a dialog nobody drives appeared: \"" + windowText(dialog) + "\": \"" + staticTexts(dialog) + "\"", 3);
}

DWORD WINAPI watch(void* limitMs)
{
    const DWORD limit = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(limitMs));
    const DWORD start = GetTickCount();
    while (WaitForSingleObject(g_stop, 100) == WAIT_TIMEOUT) {
        // Unsigned subtraction stays right when the tick count wraps to 0.
        if (GetTickCount() - start > limit)
            failProgram("the time limit of " + std::to_string(limit / 1000) + " s passed", 124);
        if (g_expectedDialogs.load() == 0)
            failOnStrayDialog();
    }
    return 0;
}

} // namespace

void startWatchdog()
{
    DWORD seconds = 170;
    if (const char* value = std::getenv("GAME_TEST_TIMEOUT")) {
        int parsed = std::atoi(value);
        // 60 gives 50 s; 15 or less, or text that is no number, keeps 170 s.
        if (parsed > 15)
            seconds = static_cast<DWORD>(parsed - 10);
    }
    g_stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    g_thread = CreateThread(nullptr, 0, watch, reinterpret_cast<void*>(static_cast<UINT_PTR>(seconds * 1000)), 0,
        nullptr);
}

void stopWatchdog()
{
    SetEvent(g_stop);
    WaitForSingleObject(g_thread, INFINITE);
    CloseHandle(g_thread);
    CloseHandle(g_stop);
}

ExpectDialogs::ExpectDialogs() { ++g_expectedDialogs; }
ExpectDialogs::~ExpectDialogs() { --g_expectedDialogs; }

} // namespace testsupport
