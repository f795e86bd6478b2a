// The soak game's scenario DLLs (soak1.dll and soak2.dll, built from the same sources): the
// entry "loop" runs one loop of every scene on a stage of its own and hands over to the same
// entry in the other DLL, until the resident DLL says at a loop boundary that the run's time
// is up.

#include "soak/scenario/SoakScenes.h"

#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"
#include "engine/layers/FCLayerViewport.h"

#include "core/threads/SharedWord.h"

#ifndef SOAK_DLL_INDEX
#error "SOAK_DLL_INDEX names which of the two scenario DLLs this is"
#endif

namespace {

const char* const stageName = "soak stage";

// Runs a scene when the settings' scene mask holds its bit, and notes how long it took.
template<class Scene> void timed(soak::Loop& loop, soak::SceneBit bit, Scene scene)
{
    if ((soak::setting(soak::keyScenes, -1) & bit) == 0)
        return;
    const DWORD start = GetTickCount();
    scene();
    loop.noteTime(start);
}

void runStage(soak::Loop& loop)
{
    FCWindowRequest request(loop.host);
    request.create(stageName, FCOasys::layerViewportTypeId, "", 1, FCRect(0, 0, soak::viewWidth, soak::viewHeight),
        nullptr, 0, 0);
    if (request.m_created == nullptr || request.m_created->getTypeId() != FCOasys::layerViewportTypeId) {
        loop.note("no stage");
        return;
    }
    auto& stage = *static_cast<FCLayerViewport*>(request.m_created);
    shared::store(loop.host->getLaunchInfo()->m_mainLayerViewport, &stage);
    timed(loop, soak::sceneScaled, [&] { soak::showScaled(loop, stage); });
    timed(loop, soak::scenePictures, [&] { soak::runPictures(loop, stage); });
    timed(loop, soak::sceneEffects, [&] { soak::runEffects(loop, stage); });
    timed(loop, soak::sceneText, [&] { soak::runText(loop, stage); });
    timed(loop, soak::sceneSprite, [&] { soak::runSprite(loop); });
    timed(loop, soak::sceneMovies, [&] { soak::runMovies(loop); });
    timed(loop, soak::sceneInput, [&] { soak::runInput(loop, stage); });
    shared::store(loop.host->getLaunchInfo()->m_mainLayerViewport, static_cast<FCLayerViewport*>(nullptr));
    loop.scenario->removeWindow(stageName);
}

} // namespace

namespace soak {

void runRegisters(Loop& loop)
{
    FCScenario* scenario = loop.scenario;
    for (int i = 0; i < checkedRegisters; ++i)
        *scenario->m_registers.item(regFirstChecked + i) = loop.number * (i + 1);
    scenario->m_stringRegisters.item(strLoopText)->create("loop %d", loop.number);
    scenario->setSystemReg(sysLoops, loop.number, true);
    loop.note("registers");
}

} // namespace soak

SOAK_EXPORT void __cdecl loop(FCScenario* scenario)
{
    int& loops = *scenario->m_registers.item(soak::regLoops);
    if (scenario->callProc(soak::boundaryExport, loops, 0, 0, 0) == soak::timeIsUp) {
        scenario->m_nextEntry = soak::setting(soak::keyLoadSeconds, 0) > 0 ? soak::fullLoadEntry : "";
        return;
    }
    soak::Loop loop = {scenario, scenario->m_host, ++loops, "loop " + std::to_string(loops)};
    loop.note(soak::scenarioDlls[SOAK_DLL_INDEX]);
    timed(loop, soak::sceneWindows, [&] { soak::runWindows(loop); });
    runStage(loop);
    timed(loop, soak::sceneSounds, [&] { soak::runSounds(loop); });
    soak::runRegisters(loop);
    sample::appendLine(scenario, soak::traceFile, loop.trace.c_str());
    scenario->m_nextEntry = soak::loopEntry;
    scenario->m_nextDll = soak::scenarioDlls[1 - SOAK_DLL_INDEX];
}
