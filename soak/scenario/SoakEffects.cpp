// The soak loop's effects: a layer of bands shown through one reveal of every family, and
// one layer effect of every family with a new picture in the effect work surface; the loop
// number picks the member of each family, so that every code runs over the loops.

#include "soak/scenario/SoakScenes.h"

#include "engine/layers/FCLayerViewport.h"

#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/UxLayerVSurface.h"

#include <vector>

namespace soak {

namespace {

const int effectLayer = 5;
const int left = 300, top = 225, width = 200, height = 150;

struct Family {
    const char* name;
    std::vector<int> codes;
};

// The reveals of a layer viewport, then the effects of one layer.
const Family reveals[] = {
    {"wipe", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
    {"cascade", {38, 39}},
    {"dissolve", {40, 41, 42, 43, 44, 45, 46, 47}},
    {"random", {48, 49}},
    {"sweep", {50, 51, 52}},
};
const Family layerEffects[] = {
    {"fade", {9}},
    {"split", {26, 27, 28, 29}},
    {"slide", {30, 31, 32, 33, 34, 35, 36, 37}},
    {"flip", {60, 61, 62, 63}},
};

void paintBands(FCVSurface& picture, BYTE colour, int loopNumber)
{
    const RGBQUAD colours[] = {{0, 0, 0, 0}, {192, 0, 0, 0}, {0, 160, 0, 0}, {0, 0, 192, 0}, {255, 255, 255, 0}};
    picture.setPaletteEntries(colours, 0, 5);
    for (int band = 0; band < 10; ++band) {
        const FCRect rect(0, band * height / 10, width, (band + 1) * height / 10);
        picture.fill((band + loopNumber) % 2 == 0 ? colour : BYTE(4), &rect);
    }
}

void registerBands(FCLayerViewport& stage, BYTE colour, int loopNumber)
{
    stage.registerLayer(effectLayer, width, height, 0, 0, width, height, left, top, width, height, 0, 0,
        FCLayerSurface::keyNone, 0, -1, 0);
    paintBands(*stage.m_layers[effectLayer].m_content.surface8(), colour, loopNumber);
    stage.m_layers[effectLayer].m_palette.fillFrom(stage.m_layers[effectLayer].m_content);
}

// The new picture of a layer effect, over the whole layer.
void setEffectPicture(FCLayerViewport& stage, BYTE colour, int loopNumber)
{
    auto* picture = new FCVSurface(width, height, 0);
    paintBands(*picture, colour, loopNumber + 1);
    delete stage.m_effectSurface;
    stage.m_effectSurface = picture;
    stage.m_effectRect = FCRect(0, 0, width, height);
    stage.m_effectSourceX = stage.m_effectSourceY = 0;
    stage.m_effectColorKey = FCLayerSurface::keyNone;
}

} // namespace

void runEffects(Loop& loop, FCLayerViewport& stage)
{
    std::string codes;
    BYTE colour = 1;
    for (const Family& family : reveals) {
        const int code = family.codes[loop.variant(static_cast<int>(family.codes.size()))];
        stage.unregisterLayer(effectLayer, 0);
        registerBands(stage, colour, loop.number);
        stage.showLayer(effectLayer, code, 16);
        codes += " " + std::to_string(code);
        colour = static_cast<BYTE>(colour % 3 + 1);
    }
    for (const Family& family : layerEffects) {
        const int code = family.codes[loop.variant(static_cast<int>(family.codes.size()))];
        if (code == 9) {
            // A fade starts from the level the layer is shown at.
            stage.unregisterLayer(effectLayer, 0);
            registerBands(stage, colour, loop.number);
            stage.showLayer(effectLayer, code, 4);
        } else {
            setEffectPicture(stage, colour, loop.number);
            stage.showLayer(effectLayer, code, 16);
        }
        codes += " " + std::to_string(code);
        colour = static_cast<BYTE>(colour % 3 + 1);
    }
    delete stage.m_effectSurface;
    stage.m_effectSurface = nullptr;
    stage.unregisterLayer(effectLayer, 1);
    loop.note("effects" + codes);
}

} // namespace soak
