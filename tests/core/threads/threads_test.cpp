// Events, threads and the tick timer. Timing checks have wide margins: a loaded machine may
// run late, never early.

#include "core/threads/FCEvent.h"
#include "core/threads/FCThread.h"
#include "core/threads/FCTickTimer.h"

#include <gtest/gtest.h>

#include <mmsystem.h>

#include <atomic>

namespace {

TEST(FCEvent, WithoutHandleEveryOperationReturnsZeroAtOnce)
{
    FCEvent event;
    EXPECT_EQ(event.handle(), nullptr);
    DWORD before = timeGetTime();
    // WAIT_OBJECT_0 is 0, so a wait without a handle reads just like a signalled one. The clock
    // check after it shows that INFINITE did not block.
    EXPECT_EQ(event.wait(INFINITE), WAIT_OBJECT_0);
    EXPECT_LT(timeGetTime() - before, 1000u);
    EXPECT_FALSE(event.set());
    EXPECT_FALSE(event.reset());
    EXPECT_FALSE(event.pulse());
    EXPECT_FALSE(event.signal());
    EXPECT_FALSE(event.clear());
    EXPECT_FALSE(event.close());
}

TEST(FCEvent, CreatedEventSignalsAndResets)
{
    FCEvent event;
    ASSERT_TRUE(event.create(TRUE, FALSE));
    HANDLE first = event.handle();
    // This create asks for an event that starts set, yet the wait two lines on still times out.
    // The arguments of a create on a live event are ignored, not applied to it.
    EXPECT_TRUE(event.create(TRUE, TRUE));   // a second create keeps the live event
    EXPECT_EQ(event.handle(), first);
    EXPECT_EQ(event.wait(0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(event.signal());
    EXPECT_EQ(event.wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(event.wait(0), WAIT_OBJECT_0);   // manual reset stays set
    EXPECT_TRUE(event.clear());
    EXPECT_EQ(event.wait(0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(event.close());
    EXPECT_EQ(event.handle(), nullptr);
}

// Shared between a test and the thread it starts. The fields are atomic because the thread writes
// them while the test may read them. The box lies on the test's stack, so the thread must have
// ended before that scope is left.
struct Mailbox {
    FCEvent go;
    std::atomic<int> runs{0};
    std::atomic<UINT> message{0};
    std::atomic<WPARAM> wparam{0};
};

// Counts the run before it waits, so runs tells whether the procedure was entered at all. The 7 is
// there to be found again as the thread's exit code.
unsigned __stdcall waitForGo(void* argument)
{
    Mailbox* box = static_cast<Mailbox*>(argument);
    box->runs++;
    box->go.wait(INFINITE);
    return 7;
}

// Takes one message and ends, so that the test can wait for the thread. GetMessageA gives 0 for
// WM_QUIT and -1 on failure; in both cases the box keeps its zeros and the test's comparison of
// the message fails.
unsigned __stdcall receiveOneMessage(void* argument)
{
    Mailbox* box = static_cast<Mailbox*>(argument);
    MSG message;
    if (GetMessageA(&message, nullptr, 0, 0) > 0) {
        box->message = message.message;
        box->wparam = message.wParam;
    }
    return 0;
}

// STILL_ACTIVE is an ordinary number, 259, which GetExitCodeThread also reports for a thread that
// has not ended. A procedure may return it by chance.
unsigned __stdcall returnStillActive(void*)
{
    return STILL_ACTIVE;
}

TEST(FCThread, StartWhileRunningChangesNothingAndRestartAfterEnd)
{
    Mailbox box;
    // Manual reset matters here: once set, the event stays set for the second start further down,
    // which would otherwise wait for ever.
    box.go.create(TRUE, FALSE);
    FCThread thread;
    ASSERT_TRUE(thread.start(waitForGo, &box, 0));
    HANDLE first = thread.handle();
    DWORD firstId = thread.threadId();
    EXPECT_TRUE(thread.isRunning());
    // A refused start must not touch the handle or the id, or the running thread could no longer
    // be waited for.
    EXPECT_FALSE(thread.start(waitForGo, &box, 0));
    EXPECT_EQ(thread.handle(), first);
    EXPECT_EQ(thread.threadId(), firstId);

    box.go.set();
    EXPECT_EQ(thread.wait(10000), WAIT_OBJECT_0);
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(thread.wait(INFINITE), 0u);   // not running: returns at once
    DWORD exitCode = 0;
    // The handle stays open after the thread has ended by itself, so the exit code can still be
    // read. Only terminate() is seen to clear it, in a test below.
    GetExitCodeThread(thread.handle(), &exitCode);
    EXPECT_EQ(exitCode, 7u);

    ASSERT_TRUE(thread.start(waitForGo, &box, 0));   // go is still set: runs straight through
    EXPECT_EQ(thread.wait(10000), WAIT_OBJECT_0);
    // Two runs, from the first and the last start. The refused one in between ran nothing.
    EXPECT_EQ(box.runs.load(), 2);
}

TEST(FCThread, MessagePostedRightAfterStartArrives)
{
    // Windows refuses a message posted to a thread that has no message queue yet, and a new thread
    // gets one only when it first needs it. Whether a post comes too early depends on timing,
    // hence twenty rounds. The round number travels as wParam and shows that the message is this
    // round's own.
    for (int round = 0; round < 20; ++round) {
        Mailbox box;
        FCThread thread;
        ASSERT_TRUE(thread.start(receiveOneMessage, &box, 0));
        ASSERT_TRUE(thread.postMessage(WM_APP + 1, round, 0)) << "round " << round;
        ASSERT_EQ(thread.wait(10000), WAIT_OBJECT_0);
        EXPECT_EQ(box.message.load(), static_cast<UINT>(WM_APP + 1));
        EXPECT_EQ(box.wparam.load(), static_cast<WPARAM>(round));
        EXPECT_FALSE(thread.postMessage(WM_APP + 1, 0, 0));   // ended: nothing posted
    }
}

TEST(FCThread, SuspendedStartRunsOnResumeAndTakesMessagesAtOnce)
{
    Mailbox box;
    FCThread thread;
    // With no thread started, resume() gives -1, the value ResumeThread itself returns on failure.
    EXPECT_EQ(thread.resume(), static_cast<DWORD>(-1));
    ASSERT_TRUE(thread.start(receiveOneMessage, &box, CREATE_SUSPENDED));
    EXPECT_TRUE(thread.isSuspended());
    EXPECT_TRUE(thread.isRunning());
    EXPECT_EQ(thread.wait(50), static_cast<DWORD>(WAIT_TIMEOUT));
    // The result is the suspend count before the call, as ResumeThread gives it: 1 means that this
    // call let the thread run.
    EXPECT_EQ(thread.resume(), 1u);
    EXPECT_FALSE(thread.isSuspended());
    ASSERT_TRUE(thread.postMessage(WM_APP + 2, 5, 0));
    ASSERT_EQ(thread.wait(10000), WAIT_OBJECT_0);
    EXPECT_EQ(box.message.load(), static_cast<UINT>(WM_APP + 2));
}

TEST(FCThread, TerminateEndsThreadAndClearsIt)
{
    Mailbox box;
    box.go.create(TRUE, FALSE);
    FCThread thread;
    thread.terminate();   // nothing to do
    // Started suspended, the thread is ended before it enters its procedure, which is why runs is
    // still 0 at the end.
    ASSERT_TRUE(thread.start(waitForGo, &box, CREATE_SUSPENDED));
    thread.terminate();
    EXPECT_EQ(thread.handle(), nullptr);
    EXPECT_EQ(thread.threadId(), 0u);
    EXPECT_FALSE(thread.isRunning());
    EXPECT_FALSE(thread.postMessage(WM_APP, 0, 0));
    EXPECT_EQ(box.runs.load(), 0);
}

TEST(FCThread, ProcedureReturningStillActiveDoesNotLookAlive)
{
    FCThread thread;
    ASSERT_TRUE(thread.start(returnStillActive, nullptr, 0));
    // Waits on the raw handle, so the thread has surely ended before isRunning() is asked and only
    // the exit code could mislead it.
    ASSERT_EQ(WaitForSingleObject(thread.handle(), 10000), WAIT_OBJECT_0);
    EXPECT_FALSE(thread.isRunning());
    // Starts at 1 so that a failed query cannot pass for the expected 0. The procedure returned
    // 259, but the thread must end with 0, or whoever asks for its exit code would take it for
    // running.
    DWORD exitCode = 1;
    GetExitCodeThread(thread.handle(), &exitCode);
    EXPECT_EQ(exitCode, 0u);
}

TEST(FCTickTimer, WaitHoldsThePaceOfItsInterval)
{
    FCTickTimer timer;
    DWORD before = timeGetTime();
    // Uses up part of the frame. The wait counts from the timer's construction, so it sleeps about
    // 35 ms more and the whole comes to about 40, not 45. The lower bound of 35 leaves room for a
    // coarse clock.
    Sleep(5);
    timer.wait(40);   // sleeps the rest of the 40 ms frame
    DWORD frameMs = timeGetTime() - before;
    EXPECT_GE(frameMs, 35u);

    // Five frames of 20 ms make 100 ms, checked with a margin of 10. Each wait has to move the
    // reference on: measured from one fixed point, all five would be over after 20 ms.
    before = timeGetTime();
    for (int frame = 0; frame < 5; ++frame)
        timer.wait(20);
    EXPECT_GE(timeGetTime() - before, 90u);
}

TEST(FCTickTimer, ElapsedRestartsTheReference)
{
    FCTickTimer timer;
    Sleep(30);
    EXPECT_GE(timer.elapsed(), 25u);
    EXPECT_LT(timer.elapsed(), 1000u);
}

TEST(FCTickTimer, SignalledHandleEndsTheFrameEarly)
{
    FCTickTimer timer;
    FCEvent stop;
    stop.create(TRUE, TRUE);
    DWORD before = timeGetTime();
    // The frame is two minutes long and the limit below is half of that, so even a slow machine
    // cannot confuse an early end with a full frame.
    EXPECT_EQ(timer.wait(120000, stop.handle()), WAIT_OBJECT_0);
    EXPECT_LT(timeGetTime() - before, 60000u);

    stop.reset();
    // With the event reset, the same call runs its frame out and reports WAIT_TIMEOUT. A null
    // handle is allowed and gives the same result.
    EXPECT_EQ(timer.wait(20, stop.handle()), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(timer.wait(20, nullptr), static_cast<DWORD>(WAIT_TIMEOUT));
}

} // namespace
