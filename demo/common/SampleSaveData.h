#pragma once
// The sample game's save data: its integer and string registers in "save.dat" in the user
// folder, read at the start and written at the end by its resident DLL.

#include "demo/common/SampleGame.h"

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

inline void loadSaveData(FCScenario* scenario)
{
    FCString path = saveDataPath(scenario);
    if (!fileExists(path.text()))
        return;
    FCFile file(path.text(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    scenario->m_registers.load(&file);
    scenario->m_stringRegisters.load(&file);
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
