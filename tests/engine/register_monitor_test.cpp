// The register monitor protocol with a stand-in monitor in a second process: attaching,
// the four kinds of records, setting registers, a foreign window, and detaching; and a
// game whose developer entries are off, which serves no monitor; and a request that waits
// for the scenario's lock while scenario code holding it sends the main thread a request.

#include "HostTestWindows.h"

#include "engine/FCOasys.h"
#include "engine/FCScenario.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using hosttest::HostWindows;

// Runs the stand-in monitor against the main window while this thread serves it.
std::string runMonitor(HWND game, const std::string& logPath)
{
    char command[1024];
    std::snprintf(command, sizeof command, "\"%s\\register_monitor_program.exe\" %lx \"%s\"",
        testsupport::exeDir().c_str(), static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(game)), logPath.c_str());
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return "not started";
    bool ended = HostWindows::pumpUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, 30000);
    if (!ended)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended ? testsupport::readFileBytes(logPath) : "hung";
}

class MonitoredScenario : public testing::Test {
protected:
    MonitoredScenario() : m_host(m_windows.client()), m_scenario(&m_host)
    {
        m_folder = testsupport::scratchDir() + "\\monitor\\";
        CreateDirectoryA(m_folder.c_str(), nullptr);
        m_scenario.create("watched", 3, 3, 2, 0, m_folder.c_str());
        for (int i = 0; i < 3; ++i)
            *m_scenario.m_registers.item(i) = i + 1;
        *m_scenario.m_systemRegisters.item(0) = 10;
        *m_scenario.m_systemRegisters.item(1) = 20;
        *m_scenario.m_stringRegisters.item(0) = "zero";
        *m_scenario.m_stringRegisters.item(1) = "一";
        m_scenario.m_nextEntry = "next_scene";
    }
    ~MonitoredScenario() override
    {
        FCOasys::enableRegisterMonitor(false);
        m_host.m_currentScenario = nullptr;
        m_scenario.m_host = nullptr;
    }

    // A request to the main window, as the monitor sends it.
    LRESULT request(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return SendMessageA(m_windows.main(), message, wParam, lParam);
    }
    // With the developer entries on; true when the main window answered the attach.
    bool attach(HWND monitor)
    {
        FCOasys::enableRegisterMonitor(true);
        return request(0x745, reinterpret_cast<WPARAM>(monitor), 0) == reinterpret_cast<LRESULT>(m_windows.main());
    }

    HostWindows m_windows;
    FCOasys m_host;
    FCScenario m_scenario;
    std::string m_folder;
};

TEST_F(MonitoredScenario, AnAttachedMonitorReceivesEveryKindAndSetsRegisters)
{
    FCOasys::enableRegisterMonitor(true);
    std::string log = runMonitor(m_windows.main(), m_folder + "log.txt");
    EXPECT_EQ(log,
        "attached\n"
        "record 1000003 12 1,2,3\n"
        "record 2000002 8 10,20\n"
        "record 3000001 3 一\n"
        "record 4000000 11 next_scene\n");
    EXPECT_EQ(*m_scenario.m_registers.item(0), 123);
    EXPECT_EQ(*m_scenario.m_registers.item(1), 2);
    EXPECT_EQ(*m_scenario.m_systemRegisters.item(1), 456);
    EXPECT_TRUE(*m_scenario.m_stringRegisters.item(2) == "表示");
    EXPECT_TRUE(*m_scenario.m_stringRegisters.item(0) == "zero");   // the foreign window's text
    EXPECT_EQ(m_host.m_registerMonitor, nullptr);
    std::string systemFile = testsupport::readFileBytes(m_folder + "watched.system.dat");
    EXPECT_EQ(systemFile.size(), 22u);
    EXPECT_EQ(systemFile.substr(18), std::string("\xC8\x01\x00\x00", 4));   // 456
}

TEST_F(MonitoredScenario, WithoutTheDeveloperEntriesNoMonitorIsServed)
{
    FCOasys::enableRegisterMonitor(false);
    std::string log = runMonitor(m_windows.main(), m_folder + "refused.txt");
    EXPECT_EQ(log, "not attached\n");
    EXPECT_EQ(m_host.m_registerMonitor, nullptr);
}

// A window of this thread that serves as a monitor; it takes no records.
class LocalWindow {
public:
    LocalWindow() : m_window(hosttest::makeSmallWindow("MonitorTestPlain", DefWindowProcA)) {}
    ~LocalWindow() { DestroyWindow(m_window); }
    LocalWindow(const LocalWindow&) = delete;
    LocalWindow& operator=(const LocalWindow&) = delete;
    HWND handle() const { return m_window; }

private:
    HWND m_window;
};

// The main thread's side of a scenario request: with a host in wParam it stops the
// scenario in lParam being current, as the chain's end does.
const UINT scenarioRequest = WM_USER + 7;
LRESULT CALLBACK requestProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == scenarioRequest && wParam != 0)
        reinterpret_cast<FCOasys*>(wParam)->forgetScenario(reinterpret_cast<FCScenario*>(lParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

struct RequestUnderLock {
    HWND target;
    FCOasys* endingHost;   // null: the request leaves the scenario current
    FCScenario* scenario;
    HANDLE holding;
    bool answered;
};

// Scenario code that sends the main thread a request while it holds the scenario's lock.
DWORD WINAPI requestUnderLock(void* argument)
{
    RequestUnderLock& request = *static_cast<RequestUnderLock*>(argument);
    FCCriticalSectionLock lock(request.scenario->m_lock);
    SetEvent(request.holding);
    // Limited, so that a main thread stuck on the lock fails the test instead of hanging it.
    DWORD_PTR ignored = 0;
    WPARAM ending = reinterpret_cast<WPARAM>(request.endingHost);
    LPARAM scenario = reinterpret_cast<LPARAM>(request.scenario);
    request.answered
        = SendMessageTimeoutA(request.target, scenarioRequest, ending, scenario, SMTO_NORMAL, 10000, &ignored) != 0;
    return 0;
}

TEST_F(MonitoredScenario, ARequestWaitingForTheLockServesTheScenariosRequestsMeanwhile)
{
    HWND target = hosttest::makeSmallWindow("MonitorTestRequests", requestProcedure);
    LocalWindow monitor;
    ASSERT_TRUE(attach(monitor.handle()));
    struct Case {
        bool ends;   // the scenario stops being current while the request waits
        int value;   // integer register 0 afterwards
    };
    const Case cases[] = {{false, 55}, {true, 1}};
    for (const Case& c : cases) {
        m_host.m_currentScenario = &m_scenario;
        *m_scenario.m_registers.item(0) = 1;
        RequestUnderLock scenarioSide = {target, c.ends ? &m_host : nullptr, &m_scenario,
            CreateEventA(nullptr, TRUE, FALSE, nullptr), false};
        HANDLE thread = CreateThread(nullptr, 0, requestUnderLock, &scenarioSide, 0, nullptr);
        ASSERT_EQ(WaitForSingleObject(scenarioSide.holding, 10000), WAIT_OBJECT_0);
        request(0x74A, 0, 55);   // needs the lock, which goes only once the thread's request is served
        EXPECT_EQ(WaitForSingleObject(thread, 20000), WAIT_OBJECT_0) << c.ends;
        EXPECT_TRUE(scenarioSide.answered) << c.ends;
        EXPECT_EQ(*m_scenario.m_registers.item(0), c.value) << c.ends;
        EXPECT_EQ(m_host.m_currentScenario, c.ends ? nullptr : &m_scenario) << c.ends;
        CloseHandle(thread);
        CloseHandle(scenarioSide.holding);
    }
    DestroyWindow(target);
}

} // namespace
