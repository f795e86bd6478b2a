// The sample game's first scenario DLL: the prologue, its title screen with music.

#include "demo/common/SampleScene.h"

#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"
#include "engine/layers/FCLayerViewport.h"

#include <string>

namespace {

// The title screen's spots as composed and shown, the layer its composing starts from, and
// what its text shows.
std::string readBack(FCLayerViewport& stage, const FCPrintArea& title)
{
    std::string line;
    for (const sample::StageSpot& spot : sample::titleSpots)
        line += " " + sample::pixelsAt(stage, spot.x, spot.y);
    return line + " start " + std::to_string(stage.firstCoveringLayer(false)) + sample::textShown(stage, title);
}

} // namespace

SAMPLE_EXPORT void __cdecl prologue(FCScenario* scenario)
{
    FCOasys* host = scenario->m_host;
    int& runs = *scenario->m_registers.item(sample::regRunCount);
    const int seen = *scenario->m_systemRegisters.item(sample::sysPrologueSeen);
    // What the save data and the system registers brought from the last run.
    std::string brought = "prologue run " + std::to_string(runs + 1) + " seen " + std::to_string(seen) + " answer "
        + std::to_string(*scenario->m_registers.item(sample::regAnswer));
    if (scenario->m_stringRegisters.item(sample::strAnswer)->length() != 0)
        brought += std::string(" ") + scenario->m_stringRegisters.item(sample::strAnswer)->text();
    sample::trace(scenario, brought.c_str());
    ++runs;

    // The title screen until the player clicks: its picture, the heroine over it, the title
    // and the music.
    FCWindowRequest request(host);
    request.create("title", FCOasys::layerViewportTypeId, "", 1, FCRect(0, 0, sample::stageWidth, sample::stageHeight),
        nullptr, 0, 0);
    FCVWin* made = request.m_created;
    if (made != nullptr && made->getTypeId() == FCOasys::layerViewportTypeId) {
        auto& stage = *static_cast<FCLayerViewport*>(made);
        sample::startMusic(scenario, "music.v");
        sample::showPicture(stage, sample::titlePictureLayer, "title.mcg", 0, 0);
        sample::showPicture(stage, sample::titleHeroineLayer, "heroine.gyu", sample::heroineX, sample::heroineY);
        sample::openTextLayer(stage, sample::titleTextLayer);
        FCPrintArea area;
        sample::setUpLayerText(area, scenario, stage, sample::titleTextLayer, sample::titleX, sample::titleY,
            sample::stageWidth - 2 * sample::titleX, sample::titleHeight, sample::titleSize);
        area.m_flags |= FCPrintArea::flagShadow;
        area.m_shadowX = area.m_shadowY = sample::titleShadowOffset;
        area.m_shadowColour = sample::colorRef(sample::titleShadowColour);
        area.print(sample::titleText, nullptr, nullptr, nullptr, FCPrintArea::printUpdate);
        stage.compose(1);
        sample::trace(scenario, ("prologue title" + readBack(stage, area)).c_str());
        const int input = sample::waitClick(area, stage);
        sample::trace(scenario, ("prologue input " + std::to_string(input)).c_str());
        sample::stopMusic(scenario);
        scenario->removeWindow("title");
    } else {
        sample::trace(scenario, "prologue no title");
    }

    *scenario->m_stringRegisters.item(sample::strChapter) = "プロローグ";
    scenario->setSystemReg(sample::sysPrologueSeen, seen + 1, true);

    scenario->m_nextEntry = "chapter1";
    scenario->m_nextDll = "scene02.dll";
}
