// The sample game's first scenario DLL: the prologue.

#include "../common/SampleGame.h"

#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"

#include <string>

SAMPLE_EXPORT void __cdecl prologue(FCScenario* scenario)
{
    FCOasys* host = scenario->m_host;
    int& runs = *scenario->m_registers.item(sample::regRunCount);
    ++runs;
    sample::trace(scenario, ("prologue run " + std::to_string(runs)).c_str());

    // The title screen until the player clicks, or for a second and a half.
    FCWindowRequest title(host);
    title.create("title screen", FCOasys::screenWindowTypeId, "", 1, FCRect(), nullptr, 0, 0);
    int input = host->waitInput(15, FCOasys::inputModeEnterEscape, 0);
    sample::trace(scenario, ("prologue input " + std::to_string(input)).c_str());
    scenario->removeWindow("title screen");

    *scenario->m_stringRegisters.item(sample::strChapter) = "プロローグ";
    scenario->setSystemReg(sample::sysPrologueSeen, *scenario->m_systemRegisters.item(sample::sysPrologueSeen) + 1,
        true);

    scenario->m_nextEntry = "chapter1";
    scenario->m_nextDll = "scene02.dll";
}
