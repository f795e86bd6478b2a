// FCCriticalSection is recursive and counts the threads that hold or wait for it; a try
// takes it only when no other thread holds it.

#include "core/threads/FCCriticalSection.h"

#include <gtest/gtest.h>

namespace {

struct Shared {
    FCCriticalSection section;
    volatile LONG counter = 0;
};

DWORD WINAPI holdBriefly(void* argument)
{
    Shared& shared = *static_cast<Shared*>(argument);
    FCCriticalSectionLock lock(shared.section);
    ++shared.counter;
    return 0;
}

DWORD WINAPI tryOnce(void* argument)
{
    Shared& shared = *static_cast<Shared*>(argument);
    if (shared.section.tryEnter()) {
        ++shared.counter;
        shared.section.leave();
    }
    return 0;
}

// Runs the procedure on a thread of its own to its end.
void runOnThread(LPTHREAD_START_ROUTINE procedure, Shared& shared)
{
    HANDLE thread = CreateThread(nullptr, 0, procedure, &shared, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    CloseHandle(thread);
}

TEST(FCCriticalSection, LocksNestAndCountHoldersAndWaiters)
{
    Shared shared;
    EXPECT_EQ(shared.section.useCount(), 0);
    HANDLE thread;
    {
        FCCriticalSectionLock outer(shared.section);
        {
            FCCriticalSectionLock inner(shared.section);   // the same thread may take it again
            EXPECT_EQ(shared.section.useCount(), 2);
        }
        thread = CreateThread(nullptr, 0, holdBriefly, &shared, 0, nullptr);
        ASSERT_NE(thread, nullptr);
        for (int i = 0; i < 500 && shared.section.useCount() < 2; ++i)
            Sleep(10);
        EXPECT_EQ(shared.section.useCount(), 2);   // this thread and the waiting one
        EXPECT_EQ(shared.counter, 0);
    }
    EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    CloseHandle(thread);
    EXPECT_EQ(shared.counter, 1);
    EXPECT_EQ(shared.section.useCount(), 0);
}

TEST(FCCriticalSection, TryEnterTakesOnlyALockNoOtherThreadHolds)
{
    Shared shared;
    ASSERT_TRUE(shared.section.tryEnter());
    EXPECT_TRUE(shared.section.tryEnter());   // again on the holding thread
    EXPECT_EQ(shared.section.useCount(), 2);
    runOnThread(tryOnce, shared);
    EXPECT_EQ(shared.counter, 0);
    EXPECT_EQ(shared.section.useCount(), 2);   // the miss is not counted
    shared.section.leave();
    shared.section.leave();
    runOnThread(tryOnce, shared);
    EXPECT_EQ(shared.counter, 1);
    EXPECT_EQ(shared.section.useCount(), 0);
}

} // namespace
