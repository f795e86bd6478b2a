// The sample game's resident DLL: sets up the scenario, loads the player's save data at the
// start and writes it back at the end.

#include "../common/SampleGame.h"

#include "core/files/FCFile.h"
#include "core/files/FCPathName.h"
#include "core/files/UxReplacingFile.h"

namespace {

FCString saveDataPath(FCScenario* scenario)
{
    FCString path = sample::userFolder(scenario);
    path.append("save.dat");
    return path;
}

void loadSaveData(FCScenario* scenario)
{
    FCString path = saveDataPath(scenario);
    if (!fileExists(path.text()))
        return;
    FCFile file(path.text(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    scenario->m_registers.load(&file);
    scenario->m_stringRegisters.load(&file);
}

// A game that stops in the middle of the write keeps the save data it had.
void writeSaveData(FCScenario* scenario)
{
    UxReplacingFile file(saveDataPath(scenario));
    scenario->m_registers.save(&file.file());
    scenario->m_stringRegisters.save(&file.file());
    file.commit();
}

} // namespace

// The start argument is the user folder (null when the game has none).
SAMPLE_EXPORT int __cdecl INIT_ENTRY(FCScenario* scenario, int startArgument, int, int, int)
{
    FCString folder(reinterpret_cast<const char*>(startArgument));
    FCPathName path(folder.text());
    path.addBackslash();
    scenario->create(sample::scenarioName, sample::integerRegisters, sample::stringRegisters,
        sample::systemRegisters, 0, path.text());
    scenario->m_keptStrings[0] = path.text();
    loadSaveData(scenario);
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
    writeSaveData(scenario);
    sample::trace(scenario, "EXIT_ENTRY");
    return 0;
}
