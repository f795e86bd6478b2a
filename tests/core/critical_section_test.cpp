// FCCriticalSection is recursive and counts the threads that hold or wait for it.

#include "core/FCCriticalSection.h"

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

} // namespace
