// FCScenario: construction, creation, the resident DLL, string refresh and the clean-up.
// The system-register file is in FCScenarioSystemData.cpp, the EUDC font in
// FCScenarioEudc.cpp.

#include "engine/scenario/FCScenario.h"

#include "engine/host/FCOasys.h"

#include "core/Diagnostic.h"

#include <cstring>
#include <exception>
#include <initializer_list>

namespace {

using ResidentEntry = int(__cdecl*)(FCScenario* scenario, int a, int b, int c, int d);

// The scenario code's classes live in its DLLs; slot 21 of a notice object is reached
// through its table. Slots are numbered with one destructor entry, and the compiler puts
// a pair of destructor entries at the front of every table.
void callNoticeSlot(FCSignature* object)
{
    using NoticeSlot = void(__attribute__((thiscall))*)(FCSignature* self, int argument);
    const int noticeSlot = 21;
    void** table = *reinterpret_cast<void***>(object);
    reinterpret_cast<NoticeSlot>(table[noticeSlot + 1])(object, 1);
}

// Runs one step of the end-of-scenario release, which scenario code reaches too (the sound
// listeners, the notice objects) and which the destructor runs: what a step throws is
// reported and the release goes on, so that nothing leaves the destructor.
template<class Step> void releaseStep(const FCOasys* host, Step step)
{
    try {
        step();
    } catch (...) {
        reportFault(std::current_exception(), "FCScenario - cleanup", host != nullptr ? host->m_hostWindow.getHandle() : nullptr);
    }
}

// A copy of the text made by this module.
void makeOwnCopy(FCString& text)
{
    FCString fresh;
    fresh.create(256, text.text());
    text = fresh;
}

} // namespace

FCScenario::FCScenario(FCOasys* host)
    : m_host(host), m_fontFlag(0), m_residentDll(nullptr)
{
    reset();
}

FCScenario::~FCScenario()
{
    // No monitor request may find a deleted scenario current.
    if (m_host != nullptr)
        m_host->forgetScenario(this);
    if (m_fontFlag != 0)
        releaseStep(m_host, [this] { setEudcFont(nullptr); });
    cleanup();
}

void FCScenario::create(const char* name, int integerCount, int stringCount, int systemCount, int fontFlag,
    const char* saveFolder)
{
    m_fontFlag = fontFlag;
    m_saveFolder = saveFolder != nullptr ? saveFolder : "";
    m_name.set(name);
    m_registers.create(integerCount);
    m_stringRegisters.create(stringCount);
    m_systemRegisters.create(systemCount);
    m_keptValues[0] = 0;
    m_keptValues[1] = 0;
    if (m_fontFlag != 0 && m_fontAtStart.length() == 0)
        rememberEudcFontAtStart();
    loadSystemData();
    if (m_host != nullptr)
        shared::store(m_host->m_currentScenario, this);
}

void FCScenario::createWithContext(FCOasys* host, const char* name, int integerCount, int stringCount,
    int systemCount, int fontFlag, const char* saveFolder)
{
    m_host = host;
    create(name, integerCount, stringCount, systemCount, fontFlag, saveFolder);
}

void FCScenario::reset()
{
    m_keptValues[0] = 0;
    m_keptValues[1] = 0;
    std::memset(m_scenarioArea, 0, sizeof m_scenarioArea);
    m_residentDll = nullptr;
}

bool FCScenario::loadDll(const char* name)
{
    return m_residentDll != nullptr && m_residentDll->load(name);
}

int FCScenario::callProc(const char* exportName, int a, int b, int c, int d)
{
    if (m_host == nullptr || m_residentDll == nullptr)
        return 0;
    ResidentEntry entry = m_residentDll->getProcAs<ResidentEntry>(exportName);
    return entry != nullptr ? entry(this, a, b, c, d) : 0;
}

void FCScenario::refreshStrings()
{
    makeOwnCopy(m_keptStrings[0]);
    makeOwnCopy(m_keptStrings[1]);
    makeOwnCopy(m_nextEntry);
    makeOwnCopy(m_nextDll);
    for (int i = 0; i < m_stringRegisters.count(); ++i)
        makeOwnCopy(*m_stringRegisters.item(i));
}

void FCScenario::stopAllSounds()
{
    m_waveDevice.stop(-1);
}

void FCScenario::removeWindow(const char* windowName)
{
    if (m_host == nullptr || windowName == nullptr || windowName[0] == '\0')
        return;
    m_host->waitDragEnd(100);
    m_host->winDestroy(windowName);
}

void FCScenario::removeWindowsOfType(int typeId)
{
    // Removal goes by name: a window without one, or one whose name finds another window
    // first, is left to the host's own clean-up instead of being asked for again forever.
    while (FCVWin* window = m_host->findWindowByType(typeId)) {
        FCString name = window->getName();
        int before = m_host->windowCount();
        removeWindow(name.text());
        if (name.length() == 0 || m_host->windowCount() >= before)
            break;
    }
}

void FCScenario::cleanup()
{
    FCCriticalSectionLock lock(m_lock);
    releaseStep(m_host, [this] { stopAllSounds(); });
    releaseStep(m_host, [this] { m_midi.stop(0, 2000); });
    releaseStep(m_host, [this] { m_cd.stop(); });
    FCXListIterator<FCSignature> objects(m_objects);
    while (FCSignature* object = objects.next()) {
        releaseStep(m_host, [object] {
            if (object->type() == cleanupNoticeType)
                callNoticeSlot(object);
        });
    }
    if (m_host != nullptr) {
        for (int typeId : {FCOasys::popupTypeId, FCOasys::layerViewportTypeId, FCOasys::viewportTypeId})
            releaseStep(m_host, [this, typeId] { removeWindowsOfType(typeId); });
    }
    m_objects.removeAll();
    m_nextDll.empty();
    m_nextEntry.empty();
}
