// The starter game's story, two entries: the opening dissolves its picture in (the sky and
// the sun, which its build made from the studio's PNG files), prints a line under it with a
// chime and waits for the player's click; the closing takes the line and the sun away,
// fades the sky to black and ends the game.

#include "Starter.h"

#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"
#include "engine/layers/FCLayerViewport.h"
#include "engine/scenario/FCScenario.h"
#include "engine/text/FCPrintArea.h"

#include "graphics/surface/FCVSurface24.h"
#include "graphics/surface/UxLayerVSurface.h"

#include "sound/device/FCWaveDevice.h"

#include <string>

namespace {

const int viewWidth = 800, viewHeight = 600;
const int pictureLayer = 1, sunLayer = 2, textLayer = 3;
const int chimeChannel = 0;

// The stage over the whole view: made by the first entry that asks, found by the others.
FCLayerViewport* stageOf(FCScenario* scenario)
{
    FCWindowRequest request(scenario->m_host);
    request.create("stage", FCOasys::layerViewportTypeId, "", 1, FCRect(0, 0, viewWidth, viewHeight), nullptr, 0, 0);
    FCVWin* made = request.m_created;
    return made != nullptr && made->getTypeId() == FCOasys::layerViewportTypeId ? static_cast<FCLayerViewport*>(made)
                                                                                : nullptr;
}

// A picture file of the game's folder in a 32-bit layer at (x, y), with its alpha plane when
// it has one; not shown yet.
void placePicture(FCLayerViewport& stage, int layer, const char* file, int x, int y)
{
    FCVSurface24 picture(false);
    picture.load(file, 0, 0);
    const int width = picture.width(), height = picture.height();
    stage.registerLayer(layer, width, height, 0, 0, width, height, x, y, width, height, 0, 0, FCLayerSurface::keyNone,
        FCLayerSurface::levelOpaque, -1, FCLayerViewport::register32Bit);
    stage.m_layers[layer].m_content.assign(picture);
}

void playChime(FCScenario* scenario)
{
    FCWaveDevice& device = scenario->m_waveDevice;
    if (!device.m_devicePresent)
        return;
    device.load(chimeChannel, "chime.v", 0, 0, -1, 20, nullptr, 0, 0, 0, 0);
    device.play(chimeChannel, true);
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
    placePicture(*stage, pictureLayer, "sky.mcg", 0, 0);
    placePicture(*stage, sunLayer, "sun.gyu", 560, 80);
    stage->showLayer(pictureLayer, 40, 16);   // dissolved in, in blocks of 32 pixels
    stage->showLayer(sunLayer, 0, -1);        // at once
    FCPrintArea area;
    setUpText(area, scenario, *stage);
    const std::string line = "はじめてのゲームへ、ようこそ。（" + std::to_string(runs) + "回目）";
    area.print(line.c_str(), nullptr, nullptr, nullptr, FCPrintArea::printUpdate);
    playChime(scenario);
    // The debugger output: under Wine, game-run --traces shows it.
    OutputDebugStringA((line + "\n").c_str());
    stage->compose(1);
    area.m_hitret.wait(area.m_area, stage, -1);   // until the player clicks
}

STARTER_EXPORT void __cdecl closing(FCScenario* scenario)
{
    if (FCLayerViewport* stage = stageOf(scenario)) {
        stage->unregisterLayer(textLayer, 1);
        stage->unregisterLayer(sunLayer, 1);
        stage->fadeLayer(pictureLayer, 16, 0, 1, 40);   // to black in 16 steps of 40 ms
        scenario->removeWindow("stage");
    }
    scenario->m_nextEntry = "";   // the end of the game
}
