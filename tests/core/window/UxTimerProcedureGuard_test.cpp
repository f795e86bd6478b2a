// Timer messages on a guarded thread: the system's own timers with procedures of ours run
// as ever; another program's, naming a procedure by its address, are never dispatched.

#include "core/window/UxTimerProcedureGuard.h"

#include "support/ForeignSender.h"
#include "support/HostTestWindows.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using hosttest::HostWindows;
using testsupport::ForeignMessage;

// One counter for each timer procedure, so the test can tell which of them was dispatched. The
// tests only ask for more than zero or exactly zero.
std::atomic<int> g_windowTimerCalls{0};
std::atomic<int> g_threadTimerCalls{0};
std::atomic<int> g_strayCalls{0};

void CALLBACK countWindowTimer(HWND, UINT, UINT_PTR, DWORD)
{
    ++g_windowTimerCalls;
}

void CALLBACK countThreadTimer(HWND, UINT, UINT_PTR, DWORD)
{
    ++g_threadTimerCalls;
}

void CALLBACK countStray(HWND, UINT, UINT_PTR, DWORD)
{
    ++g_strayCalls;
}

TEST(TimerProcedureGuard, OwnTimersRunAndAnotherProgramsProceduresDoNot)
{
    HWND window = hosttest::makeSmallWindow("TimerGuardTest", DefWindowProcA);
    ASSERT_NE(window, nullptr);
    UxTimerProcedureGuard guard;

    ASSERT_NE(SetTimer(window, 1, 10, countWindowTimer), 0u);
    const UINT_PTR threadTimer = SetTimer(nullptr, 0, 10, countThreadTimer);
    ASSERT_NE(threadTimer, 0u);
    // Timer procedures run while messages are dispatched, so the thread has to pump; the wait ends
    // once both own timers have fired.
    EXPECT_TRUE(HostWindows::pumpUntil([] { return g_windowTimerCalls > 0 && g_threadTimerCalls > 0; }, 5000));
    KillTimer(window, 1);
    KillTimer(nullptr, threadTimer);

    // The address is valid in this process, so a message that was dispatched after all would raise
    // the count.
    const auto stray = static_cast<LPARAM>(reinterpret_cast<DWORD_PTR>(&countStray));
    const auto target = reinterpret_cast<DWORD_PTR>(window);
    const DWORD thread = GetCurrentThreadId();
    ASSERT_TRUE(testsupport::deliverFromAnotherProcess({
        {ForeignMessage::post, target, WM_TIMER, 1, stray},
        {ForeignMessage::post, target, 0x118, 1, stray},   // WM_SYSTIMER
        {ForeignMessage::thread, thread, WM_TIMER, 1, stray},
        {ForeignMessage::thread, thread, 0x118, 1, stray},
    }));
    // This condition is never true, so the pump runs its whole time and gives all four messages
    // the chance to arrive before the zero is checked.
    HostWindows::pumpUntil([] { return false; }, 200);
    EXPECT_EQ(g_strayCalls, 0);
    DestroyWindow(window);
}

}   // namespace
