// The window thread's requests and the top-level window's, handed over by another program
// with addresses that mean nothing here: each is refused without touching them, the window
// thread lives on, and this program's own requesters are still served. So are the notices
// that carry no address (the quit message, the destruction of every window) and timer
// messages naming a procedure to call.

#include "support/ForeignSender.h"
#include "support/HostTestWindows.h"

#include "engine/host/FCOasys.h"
#include "engine/host/FCPopupMenuRequest.h"
#include "engine/host/FCWindowRequest.h"
#include "engine/viewport/UxPopupWindow.h"

#include "core/threads/OwnMessages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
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

    // Well-formed requests of this program's memory, but no requester of it waits: a
    // window's, and a popup menu's whose answer would land on a word of the heap.
    FCVWin* slot = nullptr;
    FCWindowDescriptor descriptor(FCOasys::viewportTypeId);
    descriptor.m_name = "intruder";
    descriptor.m_rect = FCRect(0, 0, 10, 10);
    const char kept[] = "kept";
    auto heapWord = std::make_unique<int>(0x5A5A);
    auto menu = std::make_unique<FCPopupMenuRequest>(FCPopupMenuRequest {0, heapWord.get(), 1, nullptr, 0, 0});
    ASSERT_TRUE(windowThreadTakes(host,
        {{ForeignMessage::thread, thread, FCOasys::msgCreateWindow, address(&slot),
             static_cast<LPARAM>(address(&descriptor))},
            {ForeignMessage::thread, thread, FCOasys::msgDestroyWindow, address(kept), 0},
            {ForeignMessage::thread, thread, FCOasys::msgTrackPopupMenu, address(menu.get()), 0}}));
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(host.windowCount(), 1);
    EXPECT_NE(host.findWindowByName("kept"), nullptr);
    EXPECT_TRUE(isSet(host.m_windowOperationEvent));
    EXPECT_EQ(*heapWord, 0x5A5A);

    // While one waits, addresses outside this program's memory: the slot, the descriptor
    // and its texts, a window name; a popup menu's record. Nothing is made or written, and
    // the waiting requester is answered as for a request that failed. One at a time: the
    // answer frees the handshake, and a request that finds it free is dropped unexamined.
    struct Refused {
        UINT message;
        DWORD_PTR wParam;
        DWORD_PTR lParam;
        FCEvent& answer;
    };
    std::vector<Refused> refused;
    for (DWORD_PTR bad : foreign.unwritable()) {
        refused.push_back({FCOasys::msgCreateWindow, bad, address(&descriptor), host.m_windowOperationEvent});
        refused.push_back({FCOasys::msgCreateWindow, address(&slot), bad, host.m_windowOperationEvent});
        refused.push_back({FCOasys::msgTrackPopupMenu, bad, 0, host.m_menuEvent});
    }
    refused.push_back({FCOasys::msgCreateWindow, address(&slot), foreign.pointing(), host.m_windowOperationEvent});
    for (DWORD_PTR bad : foreign.noText())
        refused.push_back({FCOasys::msgDestroyWindow, bad, 0, host.m_windowOperationEvent});
    for (const Refused& r : refused) {
        SCOPED_TRACE(testing::Message() << std::hex << r.message << " " << r.wParam << " " << r.lParam);
        r.answer.reset();
        ASSERT_TRUE(windowThreadTakes(host, {{ForeignMessage::thread, thread, r.message, r.wParam, static_cast<LPARAM>(r.lParam)}}));
        EXPECT_TRUE(isSet(r.answer));
        r.answer.set();
    }
    // A cursor record outside it is not read.
    std::vector<ForeignMessage> cursors;
    for (DWORD_PTR bad : foreign.unwritable())
        cursors.push_back({ForeignMessage::thread, thread, FCOasys::msgSetCursor, bad, 0});
    ASSERT_TRUE(windowThreadTakes(host, cursors));
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(host.windowCount(), 1);
    EXPECT_NE(host.findWindowByName("kept"), nullptr);
    EXPECT_TRUE(foreign.readOnlyIntact());

    // A popup menu's record of this program's memory whose answer goes outside it, while
    // the menu's requester waits: the menu (none of that id here) is answered, the answer
    // written nowhere. Without a requester the record is not looked at.
    ASSERT_TRUE(
        windowThreadTakes(host, {{ForeignMessage::thread, thread, FCOasys::msgTrackPopupMenu, foreign.pointing(), 0}}));
    host.m_menuEvent.reset();
    ASSERT_TRUE(
        windowThreadTakes(host, {{ForeignMessage::thread, thread, FCOasys::msgTrackPopupMenu, foreign.pointing(), 0}}));
    EXPECT_TRUE(isSet(host.m_menuEvent));

    // This program's own requests are served as ever.
    EXPECT_NE(request(host, "after"), nullptr);
    onScenarioSide([&host] { host.winDestroy("kept"); });
    EXPECT_EQ(host.findWindowByName("kept"), nullptr);
    EXPECT_EQ(host.windowCount(), 1);
}

TEST(ForeignRequests, TheTopLevelWindowTakesTheHostsForgetOnlyFromTheHostAndAnswersAProbeNothing)
{
    HostWindows windows(HostWindows::notActivated);
    FCOasys host(windows.client());
    ForeignAddresses foreign;
    int standIn = 0;   // never read: the current scenario is only compared
    FCScenario* current = reinterpret_cast<FCScenario*>(&standIn);
    host.m_currentScenario = current;
    FCOasysLaunchInfo* launch = host.getLaunchInfo();
    int table = 0;   // stands for the scenario's pointers, never read either
    launch->m_systemSeTable = reinterpret_cast<SystemSeTable*>(&table);
    launch->m_mainLayerViewport = reinterpret_cast<FCLayerViewport*>(&table);

    // The very scenario and host, as a probe stepping through the heap finds them; a wrong
    // host; addresses that lie nowhere. The answers are those of a number the window does
    // not know.
    const UINT forget = 0x750, forgetEnded = 0x751;
    const auto top = address(windows.main());
    const auto self = static_cast<LPARAM>(address(&host));
    std::vector<ForeignMessage> messages = {{ForeignMessage::send, top, forget, address(current), self},
        {ForeignMessage::send, top, forgetEnded, address(current), self},
        {ForeignMessage::send, top, forget, address(current), 0x10}};
    for (DWORD_PTR bad : foreign.unwritable())
        messages.push_back({ForeignMessage::send, top, forgetEnded, bad, static_cast<LPARAM>(bad)});
    std::vector<LRESULT> answers;
    ASSERT_TRUE(testsupport::deliverFromAnotherProcess(messages, &answers));
    EXPECT_EQ(answers, std::vector<LRESULT>(messages.size(), 0));
    EXPECT_EQ(host.m_currentScenario, current);
    EXPECT_EQ(launch->m_systemSeTable, reinterpret_cast<SystemSeTable*>(&table));
    EXPECT_EQ(launch->m_mainLayerViewport, reinterpret_cast<FCLayerViewport*>(&table));

    // The host's own forgets are taken.
    onScenarioSide([&] { host.forgetEndedScenario(nullptr); });
    EXPECT_EQ(launch->m_systemSeTable, nullptr);
    EXPECT_EQ(launch->m_mainLayerViewport, nullptr);
    onScenarioSide([&] { host.forgetScenario(current); });
    EXPECT_EQ(host.m_currentScenario, nullptr);
}

// Counts the application activations, with a thread of its own choosing, that the host
// hands on to the top-level window's own procedure.
const DWORD strayThread = 0x4242;
std::atomic<int> g_strayActivations{0};

LRESULT CALLBACK activationCounter(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ACTIVATEAPP && static_cast<DWORD>(lParam) == strayThread)
        ++g_strayActivations;
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(ForeignRequests, TheWindowThreadTakesTheNoticesOfTheHostsOwnCodeOnlyFromIt)
{
    HostWindows windows(HostWindows::notActivated);
    SetWindowLongPtrA(windows.main(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(activationCounter));
    FCOasys host(windows.client());
    const DWORD thread = host.m_windowThread.threadId();
    FCVWin* made = nullptr;
    onScenarioSide([&] {
        FCWindowRequest asking(&host);
        asking.create("popup", FCOasys::popupTypeId, "", 1, FCRect(0, 0, 40, 30), nullptr, 0, 0);
        made = asking.m_created;
    });
    auto* popup = dynamic_cast<UxPopupWindow*>(made);
    ASSERT_NE(popup, nullptr);
    g_strayActivations = 0;

    // While a wait is armed: the popups' activation (with a flag no activation of the
    // display gives), an input code.
    std::atomic<int> code{0};
    std::thread waiter([&] { code = host.waitInput(-1, FCOasys::inputModeAnyKey, 0); });
    ASSERT_TRUE(HostWindows::pumpUntil([&] { return shared::load(host.m_inputArmed) != 0; }));
    ASSERT_TRUE(testsupport::deliverFromAnotherProcess({
        {ForeignMessage::thread, thread, FCOasys::msgActivatePopups, 5, 0},
        {ForeignMessage::thread, thread, FCOasys::msgInputCode, 'A', 0},
    }));
    // The host's own code comes after them in the queue, and ends the wait.
    ownMessages::post(host.m_windowThread, FCOasys::msgInputCode, 'B', 0);
    EXPECT_TRUE(HostWindows::pumpUntil([&] { return code.load() != 0; }));
    waiter.join();
    EXPECT_EQ(code, 'B');
    EXPECT_NE(popup->keepActive(), 5);

    // A popup's activation, which the window thread would hand on to the top-level window.
    ASSERT_TRUE(windowThreadTakes(host, {{ForeignMessage::thread, thread, FCOasys::msgActivateApp, 1, strayThread}}));
    HostWindows::pumpUntil([] { return false; }, 200);
    EXPECT_EQ(g_strayActivations, 0);

    // A popup's own activation notice is handed on.
    PostMessageA(popup->getHandle(), WM_ACTIVATEAPP, 1, strayThread);
    EXPECT_TRUE(HostWindows::pumpUntil([] { return g_strayActivations.load() != 0; }));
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
