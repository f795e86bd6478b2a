// The register monitor protocol with a stand-in monitor in a second process: attaching,
// the four kinds of records, setting registers, a foreign window, and detaching; and a
// game whose developer entries are off, which serves no monitor. Monitor windows of this
// process try the edges: texts without their zero, indexes outside the registers, handles
// that are no window or went away, a hung monitor, and a request that waits for the
// scenario's lock while scenario code holding it sends the main thread a request.

#include "support/HostTestWindows.h"

#include "engine/host/FCOasys.h"
#include "engine/scenario/FCScenario.h"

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
    void sendText(HWND monitor, ULONG_PTR dwData, const char* bytes, DWORD count)
    {
        COPYDATASTRUCT record = {dwData, count, const_cast<char*>(bytes)};
        request(WM_COPYDATA, reinterpret_cast<WPARAM>(monitor), reinterpret_cast<LPARAM>(&record));
    }
    // Every register's value, to see that a request changed none.
    std::string registers()
    {
        std::string text;
        for (int i = 0; i < m_scenario.m_registers.count(); ++i)
            text += std::to_string(*m_scenario.m_registers.item(i)) + ",";
        for (int i = 0; i < m_scenario.m_systemRegisters.count(); ++i)
            text += std::to_string(*m_scenario.m_systemRegisters.item(i)) + ",";
        for (int i = 0; i < m_scenario.m_stringRegisters.count(); ++i)
            text += std::string(m_scenario.m_stringRegisters.item(i)->text()) + ",";
        return text;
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

TEST_F(MonitoredScenario, TextIsCutAtItsLengthOnAWholeCharacterAndIndexesOutsideTheRegistersChangeNothing)
{
    LocalWindow monitor;
    ASSERT_TRUE(attach(monitor.handle()));
    sendText(monitor.handle(), 1, "abcdef", 3);   // no zero within the length
    EXPECT_TRUE(*m_scenario.m_stringRegisters.item(1) == "abc");
    sendText(monitor.handle(), 1, "ab\x82\xA0", 3);   // the length cuts a double-byte character
    EXPECT_TRUE(*m_scenario.m_stringRegisters.item(1) == "ab");

    std::string systemFile = m_folder + "watched.system.dat";
    DeleteFileA(systemFile.c_str());
    std::string before = registers();
    struct Case {
        UINT message;
        WPARAM index;   // dwData for WM_COPYDATA, whose low 24 bits are the index
    };
    const Case cases[] = {
        {0x74B, 2},
        {0x74B, static_cast<WPARAM>(-1)},
        {WM_COPYDATA, 3},
        {WM_COPYDATA, 0x3FFFFFF},
    };
    for (const Case& c : cases) {
        if (c.message == WM_COPYDATA)
            sendText(monitor.handle(), c.index, "outside", 8);
        else
            request(c.message, c.index, 77);
        EXPECT_EQ(registers(), before) << std::hex << c.message << " " << c.index;
    }
    EXPECT_EQ(GetFileAttributesA(systemFile.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(MonitoredScenario, OnlyALiveWindowIsAttachedAndAMonitorThatWentAwayIsDropped)
{
    HWND gone = LocalWindow().handle();   // made and destroyed
    const HWND noWindows[] = {nullptr, gone};
    for (HWND handle : noWindows) {
        EXPECT_FALSE(attach(handle));
        EXPECT_EQ(m_host.m_registerMonitor, nullptr);
    }

    std::string before = registers();
    {
        LocalWindow monitor;
        ASSERT_TRUE(attach(monitor.handle()));
    }
    // Without a sender in them these are taken only while the attached window lives.
    request(0x74A, 0, 77);
    request(0x74B, 0, 88);
    EXPECT_EQ(registers(), before);
    EXPECT_EQ(m_host.m_registerMonitor, nullptr);
}

// A monitor window whose thread stops taking messages once it is made, for a minute at
// most or until the object goes.
class HungMonitor {
public:
    HungMonitor()
        : m_made(CreateEventA(nullptr, TRUE, FALSE, nullptr)), m_release(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          m_window(nullptr), m_thread(CreateThread(nullptr, 0, run, this, 0, nullptr))
    {
        WaitForSingleObject(m_made, 10000);
    }
    ~HungMonitor()
    {
        SetEvent(m_release);
        WaitForSingleObject(m_thread, 70000);
        CloseHandle(m_thread);
        CloseHandle(m_release);
        CloseHandle(m_made);
    }
    HungMonitor(const HungMonitor&) = delete;
    HungMonitor& operator=(const HungMonitor&) = delete;
    HWND handle() const { return m_window; }

private:
    static DWORD WINAPI run(void* argument)
    {
        HungMonitor& self = *static_cast<HungMonitor*>(argument);
        self.m_window = hosttest::makeSmallWindow("MonitorTestPlain", DefWindowProcA);
        SetEvent(self.m_made);
        WaitForSingleObject(self.m_release, 60000);
        DestroyWindow(self.m_window);
        return 0;
    }

    HANDLE m_made;
    HANDLE m_release;
    HWND m_window;
    HANDLE m_thread;
};

TEST_F(MonitoredScenario, AHungMonitorDoesNotHoldTheGame)
{
    HungMonitor monitor;
    ASSERT_NE(monitor.handle(), nullptr);
    ASSERT_TRUE(attach(monitor.handle()));
    DWORD start = GetTickCount();
    request(0x747, 0, 0);
    request(0x74D, 0, 0);
    m_host.detachMonitor(true);   // as at the chain's end
    // Each send gives up after its time-out; the monitor's thread would hold it a minute.
    EXPECT_LT(GetTickCount() - start, 30000u);
    EXPECT_EQ(m_host.m_registerMonitor, nullptr);
}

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
