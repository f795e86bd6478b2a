// FCScenario: the system registers and their file, "<save folder><name>.system.dat".

#include "engine/scenario/FCScenario.h"

#include "core/Diagnostic.h"
#include "core/files/FCFile.h"
#include "core/files/FCPathName.h"
#include "core/files/UxReplacingFile.h"

void FCScenario::systemDataPath(FCString& out) const
{
    FCString name = m_saveFolder;
    name.append(m_name.name());
    name.append(".system.dat");
    out = FCPathName(name.text()).path();
}

void FCScenario::saveSystemData()
{
    // The scenario thread and the register monitor both write the file.
    FCCriticalSectionLock lock(m_lock);
    FCString path;
    systemDataPath(path);
    UxReplacingFile replacing(path);
    m_systemRegisters.save(&replacing.file());
    replacing.commit();
}

bool FCScenario::loadSystemData()
{
    FCCriticalSectionLock lock(m_lock);
    FCString path;
    systemDataPath(path);
    if (!fileExists(path.text()))
        return false;
    FCFile file(path.text(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    try {
        return m_systemRegisters.load(&file) != 0;
    } catch (const CannotReadException&) {
        // A file cut short by a crash holds nothing worth keeping: the defaults stay.
        return false;
    }
}

int* FCScenario::setSystemReg(int index, int value, bool save)
{
    FCCriticalSectionLock lock(m_lock);
    int* element = m_systemRegisters.item(index);
    *element = value;
    if (save)
        saveSystemData();
    return element;
}
