// The sample game's first scenario DLL: the prologue, which makes the screen and shows the
// title on it with music until the player clicks; a right click opens the sound-effect
// settings.

#include "demo/common/SampleScene.h"

#include "engine/host/FCOasys.h"
#include "engine/layers/FCLayerViewport.h"

#include <string>

namespace {

// The title screen's spots as composed and shown, and what its text shows.
std::string readBack(FCLayerViewport& stage, const FCPrintArea& title)
{
    std::string line;
    for (const sample::StageSpot& spot : sample::titleSpots)
        line += " " + sample::pixelsAt(stage, spot.x, spot.y);
    return line + sample::textShown(stage, title);
}

// The title as the screen shows it now, at the size it is shown at.
std::string shownNow(FCLayerViewport& stage)
{
    std::string line = sample::shownSize(stage);
    for (const sample::StageSpot& spot : sample::settingsSpots)
        line += " " + sample::pixelsAt(stage, spot.x, spot.y);
    return line;
}

// The title's waits: a click starts the game, a right click (or Escape) opens the
// sound-effect settings and waits again.
void waitToStart(FCScenario* scenario, FCLayerViewport& stage, FCPrintArea& hint)
{
    const int settings = 27;
    for (;;) {
        const int input = sample::waitClick(hint, stage, sample::hintSize);
        sample::trace(scenario, ("prologue input " + std::to_string(input)).c_str());
        if (input != settings)
            break;
        const std::string shown = shownNow(stage);
        sample::trace(scenario, ("prologue settings " + shown + " se "
            + sample::playSystemSound(scenario, sample::seSettingsSlot)).c_str());
        sample::openSoundSettings(scenario);
    }
    sample::trace(scenario, ("prologue start se " + sample::playSystemSound(scenario, sample::seStartSlot)).c_str());
}

} // namespace

SAMPLE_EXPORT void __cdecl prologue(FCScenario* scenario)
{
    int& runs = *scenario->m_registers.item(sample::regRunCount);
    const int seen = *scenario->m_systemRegisters.item(sample::sysPrologueSeen);
    // What the save data and the system registers brought from the last run.
    std::string brought = "prologue run " + std::to_string(runs + 1) + " seen " + std::to_string(seen) + " answer "
        + std::to_string(*scenario->m_registers.item(sample::regAnswer));
    if (scenario->m_stringRegisters.item(sample::strAnswer)->length() != 0)
        brought += std::string(" ") + scenario->m_stringRegisters.item(sample::strAnswer)->text();
    sample::trace(scenario, brought.c_str());
    ++runs;

    // The screen, which every scene after this one draws on too, goes to the frame; then the
    // title until the player clicks: over the layer of its text, the place at dusk, the
    // heroine before it, the title, the line under it and the music.
    if (FCLayerViewport* screen = sample::openScreen(scenario)) {
        sample::handOverScreen(scenario);
        FCLayerViewport& stage = *screen;
        sample::startMusic(scenario, "music.v");
        sample::openTextLayer(stage, sample::textLayer);
        sample::showPicture(stage, sample::pictureLayer, "dusk.mcg", 0, 0);
        sample::showPicture(stage, sample::heroineLayer, "heroine.gyu", sample::heroineX, sample::heroineY);
        FCPrintArea area;
        sample::setUpLayerText(area, scenario, stage, sample::textLayer, sample::titleX, sample::titleY,
            sample::stageWidth - 2 * sample::titleX, sample::titleHeight, sample::titleSize);
        area.m_flags |= FCPrintArea::flagShadow;
        area.m_shadowX = area.m_shadowY = sample::titleShadowOffset;
        area.m_shadowColour = sample::colorRef(sample::titleShadowColour);
        area.print(sample::titleText, nullptr, nullptr, nullptr, FCPrintArea::printUpdate);
        FCPrintArea hint;
        sample::setUpLayerText(hint, scenario, stage, sample::textLayer, sample::hintX, sample::hintY,
            sample::stageWidth - 2 * sample::hintX, 2 * sample::hintSize, sample::hintSize);
        hint.print(sample::hintText, nullptr, nullptr, nullptr, FCPrintArea::printUpdate);
        stage.compose(1);
        sample::trace(scenario, ("prologue title" + readBack(stage, area)).c_str());
        waitToStart(scenario, stage, hint);
        sample::stopMusic(scenario);
        sample::clearScene(stage);
    } else {
        sample::trace(scenario, "prologue no title");
    }

    *scenario->m_stringRegisters.item(sample::strChapter) = "プロローグ";
    scenario->setSystemReg(sample::sysPrologueSeen, seen + 1, true);

    scenario->m_nextEntry = "chapter1";
    scenario->m_nextDll = "scene02.dll";
}
