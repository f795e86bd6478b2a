// The window thread's requests and the top-level window's, handed over by another program
// with addresses that mean nothing here: each is refused without touching them, the window
// thread lives on, and this program's own requesters are still served. So are the notices
// that carry no address (the quit message, the destruction of every window) and timer
// messages naming a procedure to call.

#include "support/ForeignSender.h"
#include "support/HostTestWindows.h"

#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

using hosttest::HostWindows;
using hosttest::onScenarioSide;
using testsupport::ForeignAddresses;
using testsupport::ForeignMessage;

FCVWin* request(FCOasys& host, const char* name)
{
    FCVWin* made = nullptr;
    onScenarioSide([&] {
        FCWindowRequest asking(&host);
        asking.create(name, FCOasys::viewportTypeId, "", 1, FCRect(0, 0, 20, 20), nullptr, 0, 0);
        made = asking.m_created;
    });
    return made;
}

DWORD_PTR address(const void* pointer)
{
    return reinterpret_cast<DWORD_PTR>(pointer);
}

// Every message delivered from another process, and then taken by the window thread: its
// queue is in order, so a message of this program's own posted after them is taken last.
bool windowThreadTakes(FCOasys& host, const std::vector<ForeignMessage>& messages)
{
    if (!testsupport::deliverFromAnotherProcess(messages))
        return false;
    shared::store(host.m_inputArmed, 0);
    host.m_windowThread.postMessage(FCOasys::msgArmInput, 0, 0);
    bool taken = HostWindows::pumpUntil([&host] { return shared::load(host.m_inputArmed) != 0; });
    shared::store(host.m_inputArmed, 0);
    return taken;
}

bool isSet(FCEvent& event)
{
    return event.wait(0) == WAIT_OBJECT_0;
}

TEST(ForeignRequests, WindowThreadRequestsWithForeignAddressesAreRefused)
{
    HostWindows windows(HostWindows::notActivated);
    FCOasys host(windows.client());
    ForeignAddresses foreign;
    const DWORD thread = host.m_windowThread.threadId();
    ASSERT_NE(request(host, "kept"), nullptr);

    // Well-formed requests of this program's memory, but no requester of it waits.
    FCVWin* slot = nullptr;
    FCWindowDescriptor descriptor(FCOasys::viewportTypeId);
    descriptor.m_name = "intruder";
    descriptor.m_rect = FCRect(0, 0, 10, 10);
    const char kept[] = "kept";
    ASSERT_TRUE(windowThreadTakes(host,
        {{ForeignMessage::thread, thread, FCOasys::msgCreateWindow, address(&slot),
             static_cast<LPARAM>(address(&descriptor))},
            {ForeignMessage::thread, thread, FCOasys::msgDestroyWindow, address(kept), 0}}));
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(host.windowCount(), 1);
    EXPECT_NE(host.findWindowByName("kept"), nullptr);
    EXPECT_TRUE(isSet(host.m_windowOperationEvent));

    // While one waits, addresses outside this program's memory: the slot, the descriptor
    // and its texts, a window name; a cursor; a popup menu's record. Nobody is answered.
    std::vector<ForeignMessage> messages;
    for (DWORD_PTR bad : foreign.unwritable()) {
        messages.push_back(
            {ForeignMessage::thread, thread, FCOasys::msgCreateWindow, bad, static_cast<LPARAM>(address(&descriptor))});
        messages.push_back(
            {ForeignMessage::thread, thread, FCOasys::msgCreateWindow, address(&slot), static_cast<LPARAM>(bad)});
        messages.push_back({ForeignMessage::thread, thread, FCOasys::msgSetCursor, bad, 0});
        messages.push_back({ForeignMessage::thread, thread, FCOasys::msgTrackPopupMenu, bad, 0});
    }
    messages.push_back({ForeignMessage::thread, thread, FCOasys::msgCreateWindow, address(&slot),
        static_cast<LPARAM>(foreign.pointing())});
    for (DWORD_PTR bad : foreign.noText())
        messages.push_back({ForeignMessage::thread, thread, FCOasys::msgDestroyWindow, bad, 0});
    host.m_windowOperationEvent.reset();
    host.m_menuEvent.reset();
    ASSERT_TRUE(windowThreadTakes(host, messages));
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(host.windowCount(), 1);
    EXPECT_NE(host.findWindowByName("kept"), nullptr);
    EXPECT_FALSE(isSet(host.m_windowOperationEvent));
    EXPECT_FALSE(isSet(host.m_menuEvent));
    EXPECT_TRUE(foreign.readOnlyIntact());
    host.m_windowOperationEvent.set();

    // A popup menu's record of this program's memory whose answer goes outside it: the menu
    // (none of that id here) is answered, the answer written nowhere.
    ASSERT_TRUE(
        windowThreadTakes(host, {{ForeignMessage::thread, thread, FCOasys::msgTrackPopupMenu, foreign.pointing(), 0}}));
    EXPECT_TRUE(isSet(host.m_menuEvent));

    // This program's own requests are served as ever.
    EXPECT_NE(request(host, "after"), nullptr);
    onScenarioSide([&host] { host.winDestroy("kept"); });
    EXPECT_EQ(host.findWindowByName("kept"), nullptr);
    EXPECT_EQ(host.windowCount(), 1);
}

TEST(ForeignRequests, TheTopLevelWindowComparesTheAddressesItIsGivenAndReadsNone)
{
    HostWindows windows(HostWindows::notActivated);
    FCOasys host(windows.client());
    ForeignAddresses foreign;
    int standIn = 0;   // never read: the current scenario is only compared
    FCScenario* current = reinterpret_cast<FCScenario*>(&standIn);
    host.m_currentScenario = current;

    // The scenario's own address with a wrong host, and addresses that lie nowhere.
    const UINT forget = 0x750;
    const auto top = address(windows.main());
    std::vector<ForeignMessage> messages = {{ForeignMessage::send, top, forget, address(current), 0x10}};
    for (DWORD_PTR bad : foreign.unwritable())
        messages.push_back({ForeignMessage::send, top, forget, bad, static_cast<LPARAM>(bad)});
    ASSERT_TRUE(testsupport::deliverFromAnotherProcess(messages));
    EXPECT_EQ(host.m_currentScenario, current);
    host.m_currentScenario = nullptr;
}

std::atomic<int> g_strayTimerCalls{0};

void CALLBACK strayTimerProcedure(HWND, UINT, UINT_PTR, DWORD)
{
    ++g_strayTimerCalls;
}

TEST(ForeignRequests, TheWindowThreadEndsOnlyForThisProgramsHostAndRunsNoForeignProcedure)
{
    HostWindows windows(HostWindows::notActivated);
    FCOasys host(windows.client());
    const DWORD thread = host.m_windowThread.threadId();
    FCVWin* kept = request(host, "kept");
    ASSERT_NE(kept, nullptr);
    const auto timerProcedure = static_cast<LPARAM>(address(reinterpret_cast<const void*>(&strayTimerProcedure)));

    // The quit message, also while a requester waits; timer messages naming a procedure, to
    // the thread and to its window.
    std::vector<ForeignMessage> messages = {
        {ForeignMessage::thread, thread, FCOasys::msgQuit, 0, 0},
        {ForeignMessage::thread, thread, WM_TIMER, 1, timerProcedure},
        {ForeignMessage::thread, thread, 0x118, 1, timerProcedure},
        {ForeignMessage::post, address(kept->getHandle()), WM_TIMER, 1, timerProcedure},
    };
    ASSERT_TRUE(windowThreadTakes(host, messages));
    host.m_windowOperationEvent.reset();
    ASSERT_TRUE(windowThreadTakes(host, {{ForeignMessage::thread, thread, FCOasys::msgQuit, 0, 0}}));
    host.m_windowOperationEvent.set();
    EXPECT_TRUE(host.m_windowThread.isRunning());
    EXPECT_EQ(host.findWindowByName("kept"), kept);
    EXPECT_EQ(g_strayTimerCalls, 0);

    // The destruction of every window is posted bare, and answers no requester; the thread
    // then serves requests until the host ends it. The list is not asked while the window
    // thread empties it: it holds the list's lock while the windows tell their parent, a
    // window of this thread.
    host.m_windowOperationEvent.reset();
    const HWND keptWindow = kept->getHandle();
    onScenarioSide([thread] { PostThreadMessageA(thread, FCOasys::msgDestroyAll, 0, 0); });
    EXPECT_TRUE(HostWindows::pumpUntil([keptWindow] { return !IsWindow(keptWindow); }));
    EXPECT_FALSE(isSet(host.m_windowOperationEvent));
    host.m_windowOperationEvent.set();
    EXPECT_NE(request(host, "after"), nullptr);
    EXPECT_EQ(host.windowCount(), 1);
    host.endWindowThread();
    // The window's destruction tells its parent, a window of this thread.
    EXPECT_TRUE(HostWindows::pumpUntil([&host] { return host.m_windowThread.wait(0) == WAIT_OBJECT_0; }));
    EXPECT_EQ(host.windowCount(), 0);
}

}   // namespace
