// FCOasys: the scenario thread and its chain of entries.

#include "engine/host/FCOasys.h"

#include "engine/scenario/FCScenario.h"

#include "core/Diagnostic.h"
#include "core/threads/OwnMessages.h"

#include <exception>
#include <memory>

namespace {

using ScenarioEntry = void(__cdecl*)(FCScenario* scenario);

ScenarioEntry asEntry(FARPROC address)
{
    return reinterpret_cast<ScenarioEntry>(reinterpret_cast<void*>(address));
}

// True when the quit message waited in this thread's queue. One message is taken per
// entry; anything else taken is dropped.
bool takeQuitMessage()
{
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        return false;
    return message.hwnd == nullptr && message.message == FCOasys::msgQuit;
}

// Scenario code throws Diagnostics; what else an entry lets out (say std::bad_alloc from
// its own allocations) is reported under this name.
const char* const scenarioThreadWhere = "FCOasys - scenarioThread";

// A name the DLL does not export ends the chain as an empty one does, so a misspelt name
// would end the game without a word: the debugger output tells which name was missing where.
ScenarioEntry entryOrTrace(FARPROC address, const char* entryName, const FCDll& dll)
{
    if (address == nullptr && entryName != nullptr && entryName[0] != '\0') {
        FCString trace(scenarioThreadWhere);
        trace.append(": no entry \"");
        trace.append(entryName);
        trace.append("\" in ");
        trace.append(dll.name().text());
        trace.append("\n");
        OutputDebugStringA(trace.text());
    }
    return asEntry(address);
}

// Runs one resident entry; a failure in it is reported and the end goes on.
void callResidentEntry(FCScenario& scenario, const char* name, HWND owner)
{
    try {
        scenario.callProc(name, 0, 0, 0, 0);
    } catch (...) {
        reportFault(std::current_exception(), scenarioThreadWhere, owner);
    }
}

} // namespace

void FCOasys::runEntryChain(FCScenario& scenario)
{
    const char* start = m_startArgument.length() != 0 ? m_startArgument.text() : nullptr;
    scenario.callProc("INIT_ENTRY", reinterpret_cast<int>(start), 0, 0, 0);
    scenario.m_nextDll = m_scenarioDll.name();
    scenario.m_nextEntry = m_entryName;
    ScenarioEntry entry = entryOrTrace(m_scenarioDll.getProc(m_entryName.text()), m_entryName.text(), m_scenarioDll);
    while (entry != nullptr) {
        entry(&scenario);
        if (scenario.m_nextEntry.length() == 0) {
            entry = nullptr;
        } else {
            // Strings and sound objects made by a DLL that is about to be freed must not
            // outlive it.
            const FCString& nextDll = scenario.m_nextDll;
            if (nextDll.length() != 0 && !m_scenarioDll.isLoaded(nextDll.text())) {
                scenario.refreshStrings();
                scenario.m_waveDevice.releaseModule(m_scenarioDll.module());
            }
            const char* next = scenario.m_nextEntry.text();
            entry = entryOrTrace(getEntry(next, scenario.m_nextDll.text()), next, m_scenarioDll);
        }
        if (takeQuitMessage())
            entry = nullptr;
    }
}

void FCOasys::endChain(FCScenario* scenario)
{
    if (scenario != nullptr)
        forgetScenario(scenario);
    shared::store(m_inputBlocked, 1);
}

unsigned __stdcall FCOasys::scenarioThread(void* argument)
{
    FCOasys* host = static_cast<FCOasys*>(argument);
    HWND owner = host->m_hostWindow.getHandle();
    unsigned exitCode = 0;
    {
        // Made inside the try: without them the chain still ends as a failed entry does,
        // only without the resident entries that need them.
        std::unique_ptr<FCDll> residentDll;
        std::unique_ptr<FCScenario> scenario;
        try {
            residentDll.reset(new FCDll);
            scenario.reset(new FCScenario(host));
            scenario->m_residentDll = residentDll.get();
            scenario->loadDll(host->m_residentDllName.length() != 0 ? host->m_residentDllName.text() : "resident.dll");
            host->runEntryChain(*scenario);
            host->endChain(scenario.get());
        } catch (...) {
            host->endChain(scenario.get());
            reportFault(std::current_exception(), scenarioThreadWhere, owner);
            exitCode = scenarioExceptionExitCode;
            if (scenario != nullptr)
                callResidentEntry(*scenario, "EXCEPTION_ENTRY", owner);
        }
        if (scenario != nullptr)
            callResidentEntry(*scenario, "EXIT_ENTRY", owner);
        // EXIT_ENTRY found the launch record as the scenario left it; what its code left
        // there goes before the scenario's windows and DLLs do.
        host->forgetEndedScenario(scenario.get());
        shared::store(host->m_inputBlocked, 0);
        host->detachMonitor(true);
        scenario.reset();
        residentDll.reset();
    }
    ownMessages::post(owner, msgScenarioEnded, 0, 0);
    return exitCode;
}
