// The sample game's pictures: three pictures shown over each other in a layer viewport
// through a wipe, a fade and a dissolve, two more brought into the last layer by a slide and
// a flip, then a sprite that runs its script to the end and clicks the game on by itself.

#include "demo/common/SampleScene.h"

#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"
#include "engine/layers/FCLayerViewport.h"

#include "graphics/surface/UxLayerVSurface.h"

#include <string>

namespace {

const int viewWidth = 800, viewHeight = 600;

// The pictures' and the sprite's colours by palette index.
enum : BYTE { black, blue, green, red, white, yellow };

void setColours(FCVSurface& picture)
{
    const RGBQUAD colours[] = {{0, 0, 0, 0}, {192, 0, 0, 0}, {0, 160, 0, 0}, {0, 0, 192, 0}, {255, 255, 255, 0},
        {0, 220, 240, 0}};
    picture.setPaletteEntries(colours, 0, 6);
}

// Bands of the colour and white over a picture of the view's size, across or down.
void paintBands(FCVSurface& picture, BYTE colour, bool across)
{
    setColours(picture);
    for (int band = 0; band < 10; ++band) {
        const FCRect rect = across ? FCRect(0, band * 60, viewWidth, band * 60 + 60)
                                   : FCRect(band * 80, 0, band * 80 + 80, viewHeight);
        picture.fill(band % 2 == 0 ? colour : BYTE(white), &rect);
    }
}

// An 8-bit layer over the whole view, painted in bands.
void paintLayer(FCLayerViewport& view, int index, BYTE colour, bool across)
{
    view.registerLayer(index, viewWidth, viewHeight, 0, 0, viewWidth, viewHeight, 0, 0, viewWidth, viewHeight, 0, 0,
        FCLayerSurface::keyNone, 0, -1, 0);
    paintBands(*view.m_layers[index].m_content.surface8(), colour, across);
    view.m_layers[index].m_palette.fillFrom(view.m_layers[index].m_content);
}

// The new picture of a layer effect: the view's effect work surface, over the whole layer,
// copied opaque.
void setEffectPicture(FCLayerViewport& view, BYTE colour, bool across)
{
    FCVSurface* picture = new FCVSurface(viewWidth, viewHeight, black);
    paintBands(*picture, colour, across);
    delete view.m_effectSurface;
    view.m_effectSurface = picture;
    view.m_effectRect = FCRect(0, 0, viewWidth, viewHeight);
    view.m_effectSourceX = view.m_effectSourceY = 0;
    view.m_effectColorKey = FCLayerSurface::keyNone;
}

// What the view shows at its centre, as RRGGBB.
std::string centre(const FCLayerViewport& view)
{
    return sample::composedAt(view, viewWidth / 2 - 40, viewHeight / 2 - 30);
}

// A ball rolling right across a small viewport inside the pictures.
std::string runSprite(FCScenario* scenario)
{
    int lastFrame = -1;
    const int input = sample::rollBall(scenario, "sprite stage", "picture view", FCRect(336, 268, 464, 332), lastFrame);
    if (lastFrame < 0)
        return "no stage";
    return "input " + std::to_string(input) + " at frame " + std::to_string(lastFrame);
}

} // namespace

SAMPLE_EXPORT void __cdecl pictures(FCScenario* scenario)
{
    FCWindowRequest request(scenario->m_host);
    request.create("picture view", FCOasys::layerViewportTypeId, "", 1, FCRect(0, 0, viewWidth, viewHeight), "", 0,
        0);
    FCLayerViewport* view = static_cast<FCLayerViewport*>(request.m_created);
    if (view == nullptr || view->getTypeId() != FCOasys::layerViewportTypeId) {
        sample::trace(scenario, "pictures without a view");
    } else {
        std::string shown = "pictures";
        paintLayer(*view, 1, blue, false);
        view->showLayer(1, 20, 16);   // wiped in as a box opening from the centre
        shown += " wipe " + centre(*view);
        paintLayer(*view, 2, green, true);
        view->showLayer(2, 9, 0);     // faded in from level 0
        shown += " fade " + centre(*view);
        paintLayer(*view, 3, red, false);
        view->showLayer(3, 40, 16);   // dissolved in blocks of 32 pixels
        shown += " dissolve " + centre(*view);
        setEffectPicture(*view, yellow, true);
        view->showLayer(3, 31, 16);   // slid in from the left
        shown += " slide " + centre(*view);
        setEffectPicture(*view, green, false);
        view->showLayer(3, 61, 16);   // the old picture turns away, the new one turns in
        shown += " flip " + centre(*view);
        sample::trace(scenario, shown.c_str());
        sample::trace(scenario, ("pictures sprite " + runSprite(scenario)).c_str());
        scenario->removeWindow("picture view");
    }
    scenario->m_nextEntry = "naming";
}
