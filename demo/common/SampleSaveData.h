#pragma once
// The sample game's save data: its integer and string registers in "save.dat" in the user
// folder, read at the start and written at the end by its resident DLL.

#include "demo/common/SampleGame.h"

#include "core/Diagnostic.h"
#include "core/files/FCFile.h"
#include "core/files/FCPathName.h"
#include "core/files/UxFileView.h"
#include "core/files/UxReplacingFile.h"

namespace sample {

inline FCString saveDataPath(FCScenario* scenario)
{
    FCString path = userFolder(scenario);
    path.append("save.dat");
    return path;
}

// Set when the run began with a save that the player chose not to open or read now (Cancel
// in the file layer's box): the file may well be whole, so this run writes nothing over it.
inline bool saveDataHeldBack = false;

// Reads both arrays when the file holds both whole. Each array is read whole or not at all,
// so a cut or damaged file changes no register. The file layer reads it through once first:
// a Cancel in its Retry/Cancel box is the player's, about a file that may be whole, and is
// thrown on.
inline bool readSaveData(FCScenario* scenario, const FCString& path)
{
    FCFile file(path.text(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    const UxFileView wholeFile(file, "save data");
    try {
        return scenario->m_registers.load(&file) == 1 && scenario->m_stringRegisters.load(&file) == 1;
    } catch (const CannotReadException&) {
    }
    return false;
}

// A save that cannot be read whole is no save: the game goes on as on its first run, and the
// file is kept beside the next save as "save.dat.bad", so that nothing of it is written over.
// One the player chose not to read now stays where it is, and the game ends as any Cancel of
// the file layer ends it.
inline void loadSaveData(FCScenario* scenario)
{
    FCString path = saveDataPath(scenario);
    if (!fileExists(path.text()))
        return;
    const int integerCount = scenario->m_registers.count();
    try {
        if (readSaveData(scenario, path))
            return;
    } catch (...) {
        saveDataHeldBack = true;
        throw;
    }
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
    if (saveDataHeldBack)
        return;
    UxReplacingFile file(saveDataPath(scenario));
    scenario->m_registers.save(&file.file());
    scenario->m_stringRegisters.save(&file.file());
    file.commit();
}

} // namespace sample
