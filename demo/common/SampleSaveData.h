#pragma once
// The sample game's save data: its integer and string registers in "save.dat" in the user
// folder, read at the start and written at the end by its resident DLL.

#include "demo/common/SampleGame.h"

#include "core/Diagnostic.h"
#include "core/files/FCFile.h"
#include "core/files/FCPathName.h"
#include "core/files/UxReplacingFile.h"

namespace sample {

inline FCString saveDataPath(FCScenario* scenario)
{
    FCString path = userFolder(scenario);
    path.append("save.dat");
    return path;
}

// Reads both arrays when the file holds both whole. Each array is read whole or not at all,
// so a cut or damaged file changes no register; one that cannot be read at all has had its
// Retry/Cancel box.
inline bool readSaveData(FCScenario* scenario, const FCString& path)
{
    try {
        FCFile file(path.text(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
        return scenario->m_registers.load(&file) == 1 && scenario->m_stringRegisters.load(&file) == 1;
    } catch (const CannotOpenException&) {
    } catch (const CannotReadException&) {
    }
    return false;
}

// A save that cannot be read whole is no save: the game goes on as on its first run, and the
// file is kept beside the next save as "save.dat.bad", so that nothing of it is written over.
inline void loadSaveData(FCScenario* scenario)
{
    FCString path = saveDataPath(scenario);
    if (!fileExists(path.text()))
        return;
    const int integerCount = scenario->m_registers.count();
    if (readSaveData(scenario, path))
        return;
    // The integers may have been read before the strings turned out damaged.
    scenario->m_registers.create(integerCount);
    FCString kept = path;
    kept.append(".bad");
    const bool moved = MoveFileExA(path.text(), kept.text(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    trace(scenario, moved ? "save data damaged: kept as save.dat.bad, starting anew"
                          : "save data damaged and cannot be kept aside: starting anew");
}

// A game that stops in the middle of the write keeps the save data it had.
inline void writeSaveData(FCScenario* scenario)
{
    UxReplacingFile file(saveDataPath(scenario));
    scenario->m_registers.save(&file.file());
    scenario->m_stringRegisters.save(&file.file());
    file.commit();
}

} // namespace sample
