// The starter game's resident DLL: sets its scenario up before the first entry runs.

#include "Starter.h"

#include "engine/scenario/FCScenario.h"

#include "core/files/FCPathName.h"

// The start argument is the user folder, where the system registers are kept.
STARTER_EXPORT int __cdecl INIT_ENTRY(FCScenario* scenario, int startArgument, int, int, int)
{
    FCString folder(reinterpret_cast<const char*>(startArgument));
    FCPathName path(folder.text());
    path.addBackslash();
    scenario->create(starter::scenarioName, starter::integerRegisters, starter::stringRegisters,
        starter::systemRegisters, 0, path.text());
    return 0;
}

STARTER_EXPORT int __cdecl EXCEPTION_ENTRY(FCScenario*, int, int, int, int)
{
    return 0;
}

STARTER_EXPORT int __cdecl EXIT_ENTRY(FCScenario*, int, int, int, int)
{
    return 0;
}
