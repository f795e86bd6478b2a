// The soak game's resident DLL, loaded for the whole run: sets up the scenario, keeps the
// clock of the run, and at every loop boundary writes the save data and, when a sample is
// due, the process's counters (the scenes ask through SOAK_BOUNDARY).

#include "soak/common/ProcessCounters.h"
#include "soak/common/SoakGame.h"

#include "demo/common/SampleSaveData.h"

#include "core/files/FCPathName.h"

#include <cstdio>

namespace {

DWORD g_startTick = 0;        // when INIT_ENTRY ran
DWORD g_nextSampleMs = 0;     // from the start; the first boundary samples at once
int g_samples = 0;

DWORD elapsedMs()
{
    return GetTickCount() - g_startTick;
}

void writeSample(FCScenario* scenario, int loop)
{
    if (g_samples++ == 0)
        sample::appendLine(scenario, soak::samplesFile, "# ms loop private_kb heap_kb handles gdi user threads");
    const soak::ProcessCounters counters = soak::readProcessCounters();
    char line[160];
    std::snprintf(line, sizeof line, "%lu %d %lu %lu %u %u %u %u", static_cast<unsigned long>(elapsedMs()), loop,
        static_cast<unsigned long>(counters.privateBytes / 1024), static_cast<unsigned long>(counters.heapBytes / 1024),
        counters.handles, counters.gdiObjects,
        counters.userObjects, counters.threads);
    sample::appendLine(scenario, soak::samplesFile, line);
}

} // namespace

// The start argument is the user folder (null when the game has none).
SOAK_EXPORT int __cdecl INIT_ENTRY(FCScenario* scenario, int startArgument, int, int, int)
{
    g_startTick = GetTickCount();
    FCString folder(reinterpret_cast<const char*>(startArgument));
    FCPathName path(folder.text());
    path.addBackslash();
    scenario->create(soak::scenarioName, soak::integerRegisters, soak::stringRegisters, soak::systemRegisters, 0,
        path.text());
    scenario->m_keptStrings[0] = path.text();
    sample::loadSaveData(scenario);
    sample::appendLine(scenario, soak::traceFile, "INIT_ENTRY");
    return 0;
}

// Between two loops, when the scenes hold nothing: the save data, a sample when one is due
// (every boundary with an interval of 0), and whether the run's time or loops are up.
SOAK_EXPORT int __cdecl SOAK_BOUNDARY(FCScenario* scenario, int loop, int, int, int)
{
    sample::writeSaveData(scenario);
    if (elapsedMs() >= g_nextSampleMs) {
        writeSample(scenario, loop);
        const DWORD intervalMs = static_cast<DWORD>(soak::setting(soak::keySampleSeconds, 30)) * 1000;
        while (intervalMs > 0 && g_nextSampleMs <= elapsedMs())
            g_nextSampleMs += intervalMs;
    }
    const int loops = soak::setting(soak::keyLoops, 0);
    if (loops > 0)
        return loop >= loops ? soak::timeIsUp : soak::goOn;
    const DWORD runMs = static_cast<DWORD>(soak::setting(soak::keySeconds, 0)) * 1000;
    return elapsedMs() >= runMs ? soak::timeIsUp : soak::goOn;
}

SOAK_EXPORT int __cdecl EXCEPTION_ENTRY(FCScenario* scenario, int, int, int, int)
{
    sample::appendLine(scenario, soak::traceFile, "EXCEPTION_ENTRY");
    return 0;
}

SOAK_EXPORT int __cdecl EXIT_ENTRY(FCScenario* scenario, int, int, int, int)
{
    sample::writeSaveData(scenario);
    sample::appendLine(scenario, soak::traceFile, "EXIT_ENTRY");
    return 0;
}
