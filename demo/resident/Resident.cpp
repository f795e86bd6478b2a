// The sample game's resident DLL: sets up the scenario, loads the player's save data at the
// start and writes it back at the end.

#include "../common/SampleGame.h"
#include "../common/SampleSaveData.h"

#include "core/files/FCPathName.h"

// The start argument is the user folder (null when the game has none).
SAMPLE_EXPORT int __cdecl INIT_ENTRY(FCScenario* scenario, int startArgument, int, int, int)
{
    FCString folder(reinterpret_cast<const char*>(startArgument));
    FCPathName path(folder.text());
    path.addBackslash();
    scenario->create(sample::scenarioName, sample::integerRegisters, sample::stringRegisters,
        sample::systemRegisters, 0, path.text());
    scenario->m_keptStrings[0] = path.text();
    sample::loadSaveData(scenario);
    sample::trace(scenario, "INIT_ENTRY");
    return 0;
}

SAMPLE_EXPORT int __cdecl EXCEPTION_ENTRY(FCScenario* scenario, int, int, int, int)
{
    sample::trace(scenario, "EXCEPTION_ENTRY");
    return 0;
}

SAMPLE_EXPORT int __cdecl EXIT_ENTRY(FCScenario* scenario, int, int, int, int)
{
    sample::writeSaveData(scenario);
    sample::trace(scenario, "EXIT_ENTRY");
    return 0;
}
