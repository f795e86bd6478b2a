// The sample game's second scenario DLL: the first chapter and the epilogue.

#include "../common/SampleGame.h"

#include "engine/host/FCOasys.h"

#include <string>

SAMPLE_EXPORT void __cdecl chapter1(FCScenario* scenario)
{
    std::string line = "chapter1 after ";
    line += scenario->m_stringRegisters.item(sample::strChapter)->text();
    sample::trace(scenario, line.c_str());
    scenario->m_host->waitInput(5, FCOasys::inputModeEnterEscape, 0);
    *scenario->m_stringRegisters.item(sample::strChapter) = "第一章";
    scenario->m_nextEntry = "epilogue";
}

SAMPLE_EXPORT void __cdecl epilogue(FCScenario* scenario)
{
    sample::trace(scenario, "epilogue");
    scenario->m_nextEntry = "";   // the end of the game
}
