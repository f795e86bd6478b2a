// The sample game's second scenario DLL: the first chapter on its stage (a layer viewport
// with a sky and a keyed sprite drawn here, and a voiced line of text that waits for the
// click); the pictures after it live in ScenePictures.cpp, the naming in Naming.cpp, the
// choice in SceneChoice.cpp and the ending in SceneEnding.cpp.

#include "demo/common/SampleScene.h"

#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"
#include "engine/layers/FCLayerViewport.h"

#include "graphics/surface/UxLayerVSurface.h"

#include "core/threads/SharedWord.h"

#include <string>

namespace {

// The sky, band by band, into layer 0, which the request made 8-bit at the stage's size.
void drawSky(FCLayerViewport& stage)
{
    UxLayerVSurface8* sky = stage.m_layers[0].m_content.surface8();
    RGBQUAD table[256] = {};
    for (int band = 0; band < sample::skyBands; ++band)
        table[band] = sample::skyColour(band);
    sky->setPaletteEntries(table, 0, sample::skyBands);
    stage.m_layers[0].m_palette.fillFrom(stage.m_layers[0].m_content);
    for (int y = 0; y < sample::stageHeight; ++y) {
        const FCRect row(0, y, sample::stageWidth, y + 1);
        sky->fill(static_cast<unsigned>(sample::skyBandAt(y)), &row);
    }
    sky->invalidate(nullptr);
}

// The sprite in layer 1: an 8-bit picture keyed on index 0.
void drawSprite(FCLayerViewport& stage)
{
    const int size = sample::spriteSize;
    stage.registerLayer(1, size, size, 0, 0, size, size, sample::spriteX, sample::spriteY, size, size, 0, 0,
        sample::spriteKey, 16, -1, 0);
    UxLayerVSurface8* sprite = stage.m_layers[1].m_content.surface8();
    const RGBQUAD table[3] = {
        {0, 0, 0, 0}, sample::spriteColour(sample::spriteRed), sample::spriteColour(sample::spriteWhite)};
    sprite->setPaletteEntries(table, 0, 3);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            *sprite->pixelAddress(x, y) = static_cast<BYTE>(sample::spriteIndexAt(x, y));
    }
}

// The stage's spot pixels as composed in its view and as its window shows them.
std::string readBack(FCLayerViewport& stage)
{
    std::string composed, shown;
    for (const sample::StageSpot& spot : sample::stageSpots) {
        composed += " " + sample::composedAt(stage, spot.x, spot.y);
        shown += " " + sample::shownAt(stage, spot.x, spot.y);
    }
    return "composed" + composed + " shown" + shown;
}

// The chapter's line, printed into a text layer over the whole stage above its message
// window, composed and read back; then its voice to the end and the click wait with its
// mark. The wait's input code in input, and whether the voice ended in spoken.
std::string printLine(FCScenario* scenario, FCLayerViewport& stage, int& input, bool& spoken)
{
    // The message window, a PNG whose alpha lets the stage show through.
    sample::showPicture(stage, sample::windowLayer, "window.png", sample::windowX, sample::windowY);
    sample::openTextLayer(stage, sample::textLayer);
    FCPrintArea area;
    sample::setUpLayerText(area, scenario, stage, sample::textLayer, sample::textX, sample::textY,
        sample::stageWidth - 2 * sample::textX, sample::textHeight, sample::textSize);
    area.print(sample::textLine, nullptr, nullptr, nullptr, FCPrintArea::printUpdate);
    stage.compose(1);
    const std::string shown = sample::pixelsAt(stage, sample::textSpotX, sample::textSpotY) + " window "
        + sample::pixelsAt(stage, sample::windowSpot.x, sample::windowSpot.y) + sample::textShown(stage, area);
    spoken = sample::speak(scenario, "voice01.wav");
    input = sample::waitClick(area, stage);
    return shown;
}

} // namespace

SAMPLE_EXPORT void __cdecl chapter1(FCScenario* scenario)
{
    std::string line = "chapter1 after ";
    line += scenario->m_stringRegisters.item(sample::strChapter)->text();
    sample::trace(scenario, line.c_str());

    // The stage: a layer viewport over the whole view, its sky composed and painted whole,
    // then the sprite shown over it.
    FCOasys* host = scenario->m_host;
    FCWindowRequest request(host);
    request.create("stage", FCOasys::layerViewportTypeId, "", 1, FCRect(0, 0, sample::stageWidth, sample::stageHeight),
        nullptr, 0, 0);
    FCVWin* made = request.m_created;
    if (made != nullptr && made->getTypeId() == FCOasys::layerViewportTypeId) {
        auto& stage = *static_cast<FCLayerViewport*>(made);
        shared::store(host->getLaunchInfo()->m_mainLayerViewport, &stage);
        drawSky(stage);
        stage.compose(1);
        drawSprite(stage);
        stage.showLayer(1, 11, -1);   // wiped in from the left
        sample::trace(scenario, ("chapter1 stage " + readBack(stage)).c_str());
        int input = 0;
        bool spoken = false;
        sample::trace(scenario, ("chapter1 text " + printLine(scenario, stage, input, spoken)).c_str());
        sample::trace(scenario, spoken ? "chapter1 voice ended" : "chapter1 voice silent");
        sample::trace(scenario, ("chapter1 text input " + std::to_string(input)).c_str());
        shared::store(host->getLaunchInfo()->m_mainLayerViewport, static_cast<FCLayerViewport*>(nullptr));
        scenario->removeWindow("stage");
    } else {
        sample::trace(scenario, "chapter1 no stage");
    }
    *scenario->m_stringRegisters.item(sample::strChapter) = "第一章";
    scenario->m_nextEntry = "pictures";
}
