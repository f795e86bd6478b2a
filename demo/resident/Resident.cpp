// The sample game's resident DLL: sets up the scenario, offers the player the system sound
// effects' settings, loads the player's save data at the start and writes it back at the end.

#include "../common/SampleGame.h"
#include "../common/SampleSaveData.h"

#include "shell/frame/DesertMessages.h"
#include "shell/settings/SystemSeTable.h"

#include "engine/host/FCOasys.h"

#include "core/files/FCPathName.h"
#include "core/threads/SharedWord.h"

namespace {

// The game's system sound effects: which sounds each event may have (the engine's dialog
// lets the player choose among them and mute any), the first of them chosen.
SystemSeTable* makeSoundEffects()
{
    auto* table = new SystemSeTable;
    const FCIdString bell("ベル", 1), chime("チャイム", 2), pop("ポップ", 3);
    struct Event {
        int slot;
        const char* name;   // null: the engine's name for the slot
        FCIdString first, second;
    };
    const Event events[] = {{sample::seSettingsSlot, nullptr, bell, chime},
        {sample::seStartSlot, sample::seStartName, chime, pop}, {sample::seChoiceSlot, sample::seChoiceName, pop, {}}};
    for (const Event& event : events) {
        SystemSeSlot& slot = table->m_slots[event.slot];
        slot.m_soundId = event.first.id();
        slot.m_candidates.addTail(event.first);
        if (event.second.id() >= 0)
            slot.m_candidates.addTail(event.second);
        if (event.name != nullptr)
            slot.m_name = event.name;
    }
    return table;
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
    sample::loadSaveData(scenario);

    // The host keeps the table for the settings dialog; the frame fills it with what the
    // player chose before, from the per-user settings.
    FCOasysLaunchInfo* launch = scenario->m_host->getLaunchInfo();
    SystemSeTable* effects = makeSoundEffects();
    shared::store(launch->m_systemSeTable, effects);
    SendMessageA(launch->m_mainWindow, desertEditorRequest, editorLoadSoundEffects, reinterpret_cast<LPARAM>(effects));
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
    FCOasysLaunchInfo* launch = scenario->m_host->getLaunchInfo();
    SystemSeTable* effects = shared::load(launch->m_systemSeTable);
    {
        // The dialog takes the table under the scenario's lock.
        FCCriticalSectionLock lock(scenario->m_lock);
        shared::store(launch->m_systemSeTable, static_cast<SystemSeTable*>(nullptr));
    }
    delete effects;
    sample::trace(scenario, "EXIT_ENTRY");
    return 0;
}
