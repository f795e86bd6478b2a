// The scenario thread's chain of entries with fixture DLLs standing in for a game's: the
// order of the entries, the ways a chain ends, a failure in an entry, the player's close,
// the chain's end towards the main thread and the register monitor, and where the DLLs are
// loaded from.

#include "support/HostTestWindows.h"

#include "engine/host/FCOasys.h"
#include "engine/scenario/FCScenario.h"

#include "core/Diagnostic.h"

#include "support/DebugOutputRecorder.h"
#include "support/DialogDriver.h"
#include "support/FailingNew.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hosttest::HostWindows;
using hosttest::clientLog;

std::string binPath(const char* name)
{
    return testsupport::exeDir() + "\\" + name;
}

// A host in a test window, with the fixture resident DLL and the first scenario DLL.
class Chain {
public:
    explicit Chain(const char* caseName)
        : m_folder(testsupport::scratchDir() + "\\" + caseName + "\\"), m_host(m_windows.client())
    {
        CreateDirectoryA(m_folder.c_str(), nullptr);
        DeleteFileA((m_folder + "trace.txt").c_str());
        m_host.m_residentDllName = binPath("chain_resident_module.dll").c_str();
        m_host.m_startArgument = m_folder.c_str();
        m_host.load("chain_scenario_module.dll");
    }

    // Runs the chain from the entry until 0x4BD reaches the client window.
    bool run(const char* entry)
    {
        m_host.startScenario(entry);
        return HostWindows::pumpUntil([] { return clientLog().scenarioEnded.load() != 0; }, 20000);
    }
    DWORD exitCode()
    {
        m_host.waitForScenarioThread();
        DWORD code = 0;
        GetExitCodeThread(m_host.m_scenarioThread.handle(), &code);
        return code;
    }
    std::string trace() const { return testsupport::readFileBytes(m_folder + "trace.txt"); }
    const std::string& folder() const { return m_folder; }
    FCOasys& host() { return m_host; }
    HostWindows& windows() { return m_windows; }

private:
    std::string m_folder;
    HostWindows m_windows;
    FCOasys m_host;
};

TEST(EntryChain, EntriesRunInOrderUntilTheNextNameIsMissingOrEmpty)
{
    const char* const first = "chain_scenario_module.dll";
    const char* const second = "chain_second_module.dll";
    struct Case {
        const char* entry;
        const char* trace;
        const char* dllAtEnd;   // the loaded DLL's name, as the scenario gave it
        const char* traced;     // the debugger output of the chain
    };
    const std::string missingSecond =
        "FCOasys - scenarioThread: no entry \"missing_entry\" in chain_second_module.dll\n";
    const Case cases[] = {
        // An entry that leaves the name unchanged runs again; the second DLL is loaded for
        // its entry; a name it does not export ends the chain, and the debugger output
        // tells which name the DLL lacked.
        {"repeat", "INIT_ENTRY\nrepeat\nrepeat\nsecond_entry\nEXIT_ENTRY\n", second, missingSecond.c_str()},
        {"empty_name", "INIT_ENTRY\nempty_name\nEXIT_ENTRY\n", first, ""},
        {"no_such_entry", "INIT_ENTRY\nEXIT_ENTRY\n", first,
            "FCOasys - scenarioThread: no entry \"no_such_entry\" in chain_scenario_module.dll\n"},
        // A quit message waiting in the thread's queue ends the chain; other messages found
        // there between entries are dropped.
        {"quits", "INIT_ENTRY\nquits\nEXIT_ENTRY\n", first, ""},
        {"drops", "INIT_ENTRY\ndrops\nqueue empty\nEXIT_ENTRY\n", first, ""},
        // The DLL's own copy of the requester and input-wait code works on the host.
        {"screen", "INIT_ENTRY\nscreen made\ninput 258\nEXIT_ENTRY\n", first, ""},
        // The window outlives the DLL that named it, and goes with the host at the end.
        {"screen_kept", "INIT_ENTRY\nscreen kept\nsecond_entry\nEXIT_ENTRY\n", second, missingSecond.c_str()},
        // The first entry finds its DLL under the name it was loaded by; another spelling of
        // the same file is the DLL already loaded.
        {"own_name", "INIT_ENTRY\nown name\nsame DLL\nsecond_entry\nEXIT_ENTRY\n", second, missingSecond.c_str()},
    };
    for (const Case& c : cases) {
        Chain chain(c.entry);
        testsupport::DebugOutputRecorder debugOutput;
        ASSERT_TRUE(chain.run(c.entry)) << c.entry;
        EXPECT_EQ(chain.trace(), c.trace) << c.entry;
        EXPECT_EQ(debugOutput.text(), c.traced) << c.entry;
        EXPECT_EQ(chain.exitCode(), 0u) << c.entry;
        EXPECT_EQ(clientLog().scenarioEnded, 1) << c.entry;
        EXPECT_EQ(chain.host().m_currentScenario, nullptr) << c.entry;
        EXPECT_EQ(chain.host().m_inputBlocked, 0) << c.entry;
        EXPECT_STREQ(chain.host().m_scenarioDll.name().text(), c.dllAtEnd) << c.entry;
    }
}

TEST(EntryChain, AFailureInAnEntryIsReportedThenTheExceptionAndExitEntriesRun)
{
    struct Case {
        const char* entry;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"throws", "chain - throws", "a fixture failure"},
        {"throws_bad_alloc", "FCOasys - scenarioThread", "メモリが足りません！"},   // not a Diagnostic
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Chain chain(c.entry);
        testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDOK));
        ASSERT_TRUE(chain.run(c.entry));
        EXPECT_TRUE(driver.sawDialog());
        EXPECT_EQ(driver.title(), c.title);
        EXPECT_EQ(driver.text(), c.text);
        EXPECT_EQ(chain.trace(), std::string("INIT_ENTRY\n") + c.entry + "\nEXCEPTION_ENTRY\nEXIT_ENTRY\n");
        EXPECT_EQ(chain.exitCode(), static_cast<DWORD>(FCOasys::scenarioExceptionExitCode));
    }
}

TEST(EntryChain, AFailureWhileTheScenarioIsReleasedIsReportedAndTheEndGoesOn)
{
    // The scenario's listener fails when the release stops its sound.
    Chain chain("failing_listener");
    ASSERT_TRUE(CopyFileA(testsupport::fixturePath("audio\\pcm16_stereo_44100.wav").c_str(),
        (chain.folder() + "tone.wav").c_str(), FALSE));
    testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDOK));
    ASSERT_TRUE(chain.run("failing_listener"));
    EXPECT_TRUE(driver.sawDialog());
    EXPECT_EQ(driver.title(), "chain - listener");
    EXPECT_EQ(driver.text(), "a listener failure");
    EXPECT_EQ(chain.trace(), "INIT_ENTRY\nplaying\nEXIT_ENTRY\n");
    EXPECT_EQ(chain.exitCode(), 0u);
}

TEST(EntryChain, NoMemoryForTheScenarioObjectEndsTheChainAsAFailedEntryDoes)
{
    Chain chain("no_scenario_object");
    testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDOK));
    testsupport::g_failNewSize = sizeof(FCScenario);
    ASSERT_TRUE(chain.run("repeat"));
    EXPECT_EQ(testsupport::g_failNewSize, 0u);
    EXPECT_TRUE(driver.sawDialog());
    EXPECT_EQ(driver.title(), "FCOasys - scenarioThread");
    EXPECT_EQ(driver.text(), "メモリが足りません！");
    EXPECT_EQ(chain.trace(), "");   // no scenario object to call the resident entries with
    EXPECT_EQ(chain.exitCode(), static_cast<DWORD>(FCOasys::scenarioExceptionExitCode));
    EXPECT_EQ(chain.host().m_inputBlocked, 0);
    EXPECT_EQ(chain.host().m_currentScenario, nullptr);
}

TEST(EntryChain, ThePlayersCloseEndsAWaitingScenarioSilently)
{
    Chain chain("waits");
    chain.host().startScenario("waits");
    ASSERT_TRUE(HostWindows::pumpUntil([&] { return shared::load(chain.host().m_inputArmed) != 0; }));
    clientLog().closeAnswer = IDYES;
    SendMessageA(chain.windows().main(), WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(HostWindows::pumpUntil([] { return clientLog().scenarioEnded.load() != 0; }));
    EXPECT_EQ(chain.trace(), "INIT_ENTRY\nwaits\nEXCEPTION_ENTRY\nEXIT_ENTRY\n");
    EXPECT_EQ(clientLog().closeModalLoops, 1);
}

TEST(EntryChain, TheHostsEndStopsARunningScenario)
{
    std::string trace;
    {
        Chain chain("destroyed");
        chain.host().startScenario("waits");
        ASSERT_TRUE(HostWindows::pumpUntil([&] { return shared::load(chain.host().m_inputArmed) != 0; }));
        // Leaving the scope deletes the host while the entry waits.
    }
    trace = testsupport::readFileBytes(testsupport::scratchDir() + "\\destroyed\\trace.txt");
    EXPECT_EQ(trace, "INIT_ENTRY\nwaits\nEXCEPTION_ENTRY\nEXIT_ENTRY\n");
}

TEST(EntryChain, TheScenarioStopsBeingCurrentOnTheMainThreadBeforeItIsDeleted)
{
    Chain chain("forgotten");
    chain.host().startScenario("empty_name");
    // This thread takes no messages meanwhile: the chain's end waits for it, with the
    // scenario still current and alive.
    for (int i = 0; i < 2000 && chain.trace().find("empty_name\n") == std::string::npos; ++i)
        Sleep(10);
    ASSERT_EQ(chain.trace(), "INIT_ENTRY\nempty_name\n");
    EXPECT_EQ(chain.host().m_scenarioThread.wait(500), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_NE(shared::load(chain.host().m_currentScenario), nullptr);
    EXPECT_EQ(chain.trace(), "INIT_ENTRY\nempty_name\n");
    ASSERT_TRUE(HostWindows::pumpUntil([] { return clientLog().scenarioEnded.load() != 0; }));
    EXPECT_EQ(chain.host().m_currentScenario, nullptr);
    EXPECT_EQ(chain.trace(), "INIT_ENTRY\nempty_name\nEXIT_ENTRY\n");
}

// Counts the detach notices (0x746) that reach a monitor window of this thread.
int g_detachNotices = 0;
LRESULT CALLBACK monitorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == 0x746)
        ++g_detachNotices;
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(EntryChain, TheChainsEndTellsTheAttachedMonitorToDetach)
{
    Chain chain("monitored");
    HWND monitor = hosttest::makeSmallWindow("ChainTestMonitor", monitorProcedure);
    FCOasys::enableRegisterMonitor(true);
    HWND main = chain.windows().main();
    EXPECT_EQ(SendMessageA(main, 0x745, reinterpret_cast<WPARAM>(monitor), 0), reinterpret_cast<LRESULT>(main));
    g_detachNotices = 0;
    bool ended = chain.run("empty_name");
    FCOasys::enableRegisterMonitor(false);
    ASSERT_TRUE(ended);
    EXPECT_EQ(g_detachNotices, 1);
    EXPECT_EQ(chain.host().m_registerMonitor, nullptr);
    DestroyWindow(monitor);
}

TEST(EntryChain, ScenarioDllsAreLoadedFromTheStartFolderOnly)
{
    HostWindows windows;
    FCOasys host(windows.client());
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    std::string elsewhere = testsupport::scratchDir() + "\\elsewhere";
    CreateDirectoryA(elsewhere.c_str(), nullptr);
    SetCurrentDirectoryA(elsewhere.c_str());
    // The DLL lies beside the program, where the system's search would find it.
    testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDOK));
    EXPECT_THROW(host.load("chain_scenario_module.dll"), CannotLoadException);
    SetCurrentDirectoryA(previous);
    EXPECT_EQ(driver.title(), "FCString class");
    EXPECT_EQ(driver.text(), "chain_scenario_module.dllがロードできません");
    EXPECT_EQ(host.m_scenarioDll.module(), nullptr);
}

TEST(EntryChain, TheResidentDllIsLoadedFromTheStartFolderOnly)
{
    std::string start = testsupport::scratchDir() + "\\resident_start";
    std::string onPath = testsupport::scratchDir() + "\\resident_on_path";
    CreateDirectoryA(start.c_str(), nullptr);
    CreateDirectoryA(onPath.c_str(), nullptr);
    std::string dll = binPath("chain_resident_module.dll");
    CopyFileA(dll.c_str(), (onPath + "\\chain_resident_module.dll").c_str(), FALSE);
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    char path[32768] = {};
    GetEnvironmentVariableA("PATH", path, sizeof path);
    SetEnvironmentVariableA("PATH", (onPath + ";" + path).c_str());
    struct Case {
        const char* caseName;
        bool inStartFolder;   // else only beside the program and on the search path
        const char* trace;    // nothing when no resident entry ran
    };
    const Case cases[] = {
        {"resident_elsewhere", false, ""},
        {"resident_in_start", true, "INIT_ENTRY\nempty_name\nEXIT_ENTRY\n"},
    };
    for (const Case& c : cases) {
        Chain chain(c.caseName);
        chain.host().m_residentDllName = "chain_resident_module.dll";
        if (c.inStartFolder)
            CopyFileA(dll.c_str(), (start + "\\chain_resident_module.dll").c_str(), FALSE);
        // The start folder is the current one; the DLL is named without a folder.
        SetCurrentDirectoryA(start.c_str());
        EXPECT_TRUE(chain.run("empty_name")) << c.caseName;
        SetCurrentDirectoryA(previous);
        EXPECT_EQ(chain.trace(), c.trace) << c.caseName;
    }
    SetEnvironmentVariableA("PATH", path);
}

} // namespace
