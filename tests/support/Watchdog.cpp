#include "support/Watchdog.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace testsupport {
namespace {

std::atomic<int> g_expectedDialogs{0};

std::string windowText(HWND window)
{
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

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

BOOL CALLBACK collectStatic(HWND child, LPARAM out)
{
    char className[64] = {};
    GetClassNameA(child, className, sizeof className);
    if (lstrcmpiA(className, "Static") == 0) {
        std::string text = windowText(child);
        if (!text.empty())
            *reinterpret_cast<std::string*>(out) += " \"" + text + "\"";
    }
    return TRUE;
}

BOOL CALLBACK findStrayDialog(HWND window, LPARAM)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != GetCurrentProcessId() || !IsWindowVisible(window))
        return TRUE;
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (lstrcmpA(className, "#32770") != 0)
        return TRUE;
    std::string texts;
    EnumChildWindows(window, collectStatic, reinterpret_cast<LPARAM>(&texts));
    failProgram("a dialog nobody drives appeared: \"" + windowText(window) + "\"" + texts, 3);
}

DWORD WINAPI watch(void* limitMs)
{
    const DWORD limit = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(limitMs));
    const DWORD start = GetTickCount();
    for (;;) {
        Sleep(100);
        if (GetTickCount() - start > limit)
            failProgram("the time limit of " + std::to_string(limit / 1000) + " s passed", 124);
        if (g_expectedDialogs.load() == 0)
            EnumWindows(findStrayDialog, 0);
    }
}

} // namespace

void startWatchdog()
{
    DWORD seconds = 170;
    if (const char* value = std::getenv("GAME_TEST_TIMEOUT")) {
        int parsed = std::atoi(value);
        if (parsed > 15)
            seconds = static_cast<DWORD>(parsed - 10);
    }
    HANDLE thread = CreateThread(nullptr, 0, watch,
        reinterpret_cast<void*>(static_cast<UINT_PTR>(seconds * 1000)), 0, nullptr);
    CloseHandle(thread);
}

ExpectDialogs::ExpectDialogs() { ++g_expectedDialogs; }
ExpectDialogs::~ExpectDialogs() { --g_expectedDialogs; }

} // namespace testsupport
