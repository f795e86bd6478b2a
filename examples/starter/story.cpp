// The starter game's story, two entries: the opening dissolves a picture in, prints a line
// under it and waits for the player's click; the closing fades it all out and ends the game.

#include "Starter.h"

#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"
#include "engine/layers/FCLayerViewport.h"
#include "engine/scenario/FCScenario.h"
#include "engine/text/FCPrintArea.h"

#include "graphics/surface/UxLayerVSurface.h"

#include <cmath>
#include <string>

namespace {

const int viewWidth = 800, viewHeight = 600;
const int pictureLayer = 1, textLayer = 2;
enum : BYTE { sky, ground, sun };   // the picture's palette indexes

// The stage over the whole view: made by the first entry that asks, found by the others.
FCLayerViewport* stageOf(FCScenario* scenario)
{
    FCWindowRequest request(scenario->m_host);
    request.create("stage", FCOasys::layerViewportTypeId, "", 1, FCRect(0, 0, viewWidth, viewHeight), nullptr, 0, 0);
    FCVWin* made = request.m_created;
    return made != nullptr && made->getTypeId() == FCOasys::layerViewportTypeId ? static_cast<FCLayerViewport*>(made)
                                                                                : nullptr;
}

// A sky over a field with the sun in it, painted into an 8-bit layer; not shown yet.
void paintPicture(FCLayerViewport& stage)
{
    stage.registerLayer(pictureLayer, viewWidth, viewHeight, 0, 0, viewWidth, viewHeight, 0, 0, viewWidth, viewHeight,
        0, 0, FCLayerSurface::keyNone, 16, -1, 0);
    FCVSurface& picture = *stage.m_layers[pictureLayer].m_content.surface8();
    const RGBQUAD colours[] = {{0xF0, 0xC8, 0x90, 0}, {0x40, 0x90, 0x50, 0}, {0x60, 0xE0, 0xFF, 0}};   // blue, green, red
    picture.setPaletteEntries(colours, 0, 3);
    picture.fill(sky, nullptr);
    const FCRect field(0, 400, viewWidth, viewHeight);
    picture.fill(ground, &field);
    const int sunX = 610, sunY = 130, radius = 50;
    for (int dy = -radius; dy < radius; ++dy) {
        const int half = static_cast<int>(std::sqrt(double(radius * radius - dy * dy)));
        const FCRect row(sunX - half, sunY + dy, sunX + half, sunY + dy + 1);
        picture.fill(sun, &row);
    }
    stage.m_layers[pictureLayer].m_palette.fillFrom(stage.m_layers[pictureLayer].m_content);
}

// An 8-bit layer over the whole view for glyphs, keyed on its background; an area prints
// into it in light yellow, 32 pixels high, and waits under the click mark.
void setUpText(FCPrintArea& area, FCScenario* scenario, FCLayerViewport& stage)
{
    const int background = 0;
    stage.registerLayer(textLayer, viewWidth, viewHeight, 0, 0, viewWidth, viewHeight, 0, 0, viewWidth, viewHeight, 0,
        0, background, 16, -1, 0);
    FCLayerSurface& target = stage.m_layers[textLayer];
    target.m_content.surface8()->setPixelMode(FCVSurface::modeGlyph);
    target.m_content.surface8()->fill(background, nullptr);
    stage.showLayer(textLayer, 255, 16);
    area.m_targetLayer = &target;
    area.m_targetSurface = target.m_content.surface8();
    area.m_background = background;
    area.m_glyphMode = 1;
    area.m_paletteBase = 0x10;                    // colour pair 1
    area.m_textColours[1] = RGB(0xFF, 0xFF, 0xC0);   // a COLORREF: 0x00BBGGRR
    area.setFont(32, FW_NORMAL, 0, -1, -1, nullptr);
    area.setArea(40, 460, viewWidth - 80, 100);
    area.home();
    area.m_hitret.m_data.m_host = scenario->m_host;
    area.m_hitret.m_data.m_window = &stage;
}

} // namespace

STARTER_EXPORT void __cdecl opening(FCScenario* scenario)
{
    // Written at once: the count is kept however the game ends.
    const int runs = *scenario->m_systemRegisters.item(starter::sysRuns) + 1;
    scenario->setSystemReg(starter::sysRuns, runs, true);
    scenario->m_nextEntry = "closing";

    FCLayerViewport* stage = stageOf(scenario);
    if (stage == nullptr)
        return;
    paintPicture(*stage);
    stage->showLayer(pictureLayer, 40, 16);   // dissolved in, in blocks of 32 pixels
    FCPrintArea area;
    setUpText(area, scenario, *stage);
    const std::string line = "はじめてのゲームへ、ようこそ。（" + std::to_string(runs) + "回目）";
    area.print(line.c_str(), nullptr, nullptr, nullptr, FCPrintArea::printUpdate);
    stage->compose(1);
    area.m_hitret.wait(area.m_area, stage, -1);   // until the player clicks
}

STARTER_EXPORT void __cdecl closing(FCScenario* scenario)
{
    if (FCLayerViewport* stage = stageOf(scenario)) {
        stage->unregisterLayer(textLayer, 1);
        stage->fadeLayer(pictureLayer, 16, 0, 1, 40);   // to black in 16 steps of 40 ms
        scenario->removeWindow("stage");
    }
    scenario->m_nextEntry = "";   // the end of the game
}
