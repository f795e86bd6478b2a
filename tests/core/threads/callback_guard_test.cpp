// UxCallbackGuard keeps a callback's exception for its thread until the thread's own code
// rethrows it; threads that use it come and go all the time (the host's window thread,
// dialog threads), and their ends must not disturb the heap.

#include "core/threads/UxCallbackGuard.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

#include <process.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

unsigned __stdcall keepAndRethrow(void* caught)
{
    UxCallbackGuard::attempt([] { throw std::runtime_error("in a callback"); });
    try {
        UxCallbackGuard::rethrowPending();
    } catch (const std::runtime_error&) {
        InterlockedIncrement(static_cast<LONG*>(caught));
    }
    // Heap traffic after the guard was used, as a real thread has.
    std::vector<std::string> churn;
    for (int i = 0; i < 50; ++i)
        churn.push_back(std::string(100 + i, 'x'));
    return 0;
}

} // namespace

TEST(UxCallbackGuard, KeepsTheExceptionForItsThreadUntilRethrown)
{
    EXPECT_FALSE(UxCallbackGuard::hasPending());
    EXPECT_FALSE(UxCallbackGuard::attempt([] { throw std::logic_error("first"); }));
    EXPECT_TRUE(UxCallbackGuard::attempt([] {}));
    // A second exception while one waits is dropped; the first one stays.
    UxCallbackGuard::attempt([] { throw std::runtime_error("second"); });
    EXPECT_TRUE(UxCallbackGuard::hasPending());
    EXPECT_THROW(UxCallbackGuard::rethrowPending(), std::logic_error);
    EXPECT_FALSE(UxCallbackGuard::hasPending());
    EXPECT_NO_THROW(UxCallbackGuard::rethrowPending());
    EXPECT_EQ(UxCallbackGuard::run(-1, [] { return 7; }), 7);
    EXPECT_EQ(UxCallbackGuard::run(-1, []() -> int { throw std::runtime_error("x"); }), -1);
    EXPECT_THROW(UxCallbackGuard::rethrowPending(), std::runtime_error);
}

TEST(UxCallbackGuard, ThreadsThatUsedItEndCleanly)
{
    LONG caught = 0;
    for (int round = 0; round < 200; ++round) {
        HANDLE threads[4];
        for (HANDLE& thread : threads)
            thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, keepAndRethrow, &caught, 0, nullptr));
        WaitForMultipleObjects(4, threads, TRUE, INFINITE);
        for (HANDLE thread : threads)
            CloseHandle(thread);
        std::vector<std::string> churn;
        for (int i = 0; i < 20; ++i)
            churn.push_back(std::string(90 + i, 'y'));
    }
    EXPECT_EQ(caught, 800);
}
