// The sample game's pictures: the day passes over the place, each time of day in an 8-bit
// layer over the one before (a fade to dusk, night opening from the middle, the next day
// dissolving in, dusk again turning in by a flip), the heroine slides in, and a ball rolls
// over the meadow to the end of its script and clicks the game on by itself.

#include "demo/common/SampleScene.h"

#include "engine/layers/FCLayerViewport.h"

#include "graphics/surface/FCVSurface.h"

#include <string>

namespace {

const int dusk = 2, night = 3;   // the layers over the day's, below the heroine's
const int heroineX = 540, heroineY = 170;

// What the screen shows at the spot, as RRGGBB.
std::string spot(const FCLayerViewport& view)
{
    return sample::composedAt(view, sample::picturesSpot.x, sample::picturesSpot.y);
}

// The new picture of a layer effect: the view's effect work surface, over the whole layer,
// copied with the key.
void setEffectPicture(FCLayerViewport& view, const char* file, int key)
{
    FCVSurface* picture = new FCVSurface;
    picture->load(FCString(file), 0, 0);
    delete view.m_effectSurface;
    view.m_effectSurface = picture;
    view.m_effectRect = FCRect(0, 0, picture->width(), std::abs(picture->height()));
    view.m_effectSourceX = view.m_effectSourceY = 0;
    view.m_effectColorKey = key;
}

// The ball rolling over the meadow at dusk, and how it ended.
std::string rollOverTheMeadow(FCScenario* scenario)
{
    FCVSurface meadow;
    meadow.load(FCString("dusk.mcg"), 0, 0);
    int lastFrame = -1;
    const int input = sample::rollBall(scenario, "ball lane", sample::screenName, sample::ballLane, lastFrame, &meadow);
    if (lastFrame < 0)
        return "no lane";
    return "input " + std::to_string(input) + " at frame " + std::to_string(lastFrame);
}

} // namespace

SAMPLE_EXPORT void __cdecl pictures(FCScenario* scenario)
{
    FCLayerViewport* screen = sample::openScreen(scenario);
    if (screen == nullptr) {
        sample::trace(scenario, "pictures without a view");
        scenario->m_nextEntry = "naming";
        return;
    }
    FCLayerViewport& view = *screen;
    std::string shown = "pictures";
    sample::placePicture8(view, sample::pictureLayer, "day.mcg", 0, 0, FCLayerSurface::keyNone);
    view.showLayer(sample::pictureLayer, 0, -1);
    sample::placePicture8(view, dusk, "dusk.mcg", 0, 0, FCLayerSurface::keyNone);
    view.showLayer(dusk, 9, 0);     // faded in from level 0
    shown += " fade " + spot(view);
    sample::placePicture8(view, night, "night.mcg", 0, 0, FCLayerSurface::keyNone);
    view.showLayer(night, 20, 16);  // opening as a box from the middle
    shown += " wipe " + spot(view);
    sample::placePicture8(view, night, "day.mcg", 0, 0, FCLayerSurface::keyNone);
    view.showLayer(night, 40, 16);  // dissolved in, in blocks of 32 pixels
    shown += " dissolve " + spot(view);
    setEffectPicture(view, "dusk.mcg", FCLayerSurface::keyNone);
    view.showLayer(night, 61, 16);  // the old picture turns away, the new one turns in, with its colours
    shown += " flip " + spot(view);
    // She slides in from the left over the place: her layer starts as nothing but its key.
    sample::placePicture8(view, sample::heroineLayer, "heroine8.mcg", heroineX, heroineY, 0);
    view.m_layers[sample::heroineLayer].m_content.fill(0, nullptr, nullptr);
    setEffectPicture(view, "heroine8.mcg", 0);
    view.showLayer(sample::heroineLayer, 31, 16);
    shown += " slide " + sample::composedAt(view, heroineX + 120, heroineY + 300);
    sample::trace(scenario, shown.c_str());
    sample::trace(scenario, ("pictures ball " + rollOverTheMeadow(scenario)).c_str());
    delete view.m_effectSurface;   // made here: it goes with this DLL's other pictures
    view.m_effectSurface = nullptr;
    sample::clearScene(view);
    scenario->m_nextEntry = "naming";
}
