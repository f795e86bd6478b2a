// The soak loop's pictures: every file format the game ships, loaded into 32-bit layers and,
// where the format is 8-bit, into 8-bit layers too; overlays on a layer in front of and
// behind its content; a background under all; composed and shown, then released.

#include "soak/scenario/SoakScenes.h"

#include "engine/layers/FCLayerViewport.h"

#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/FCVSurface24.h"

#include <cstdlib>
#include <iterator>

namespace soak {

namespace {

const int firstLayer32 = 20;
const int firstLayer8 = 40;
const int overlayLayer = 60;
const int columns = 5;
const int cellWidth = viewWidth / columns;
const int cellHeight = 140;

FCPoint cellOf(int index)
{
    return FCPoint(index % columns * cellWidth, index / columns * cellHeight);
}

void show32(FCLayerViewport& stage, int layer, const char* file, FCPoint at)
{
    FCVSurface24 picture(false);
    picture.load(file, 0, 0);   // a GYU key of 0: the one in its header
    const int width = picture.width(), height = picture.height();
    stage.registerLayer(layer, width, height, 0, 0, width, height, at.m_x, at.m_y, width, height, 0, 0,
        FCLayerSurface::keyNone, FCLayerSurface::levelOpaque, -1, FCLayerViewport::register32Bit);
    stage.m_layers[layer].m_content.assign(picture);
    stage.showLayer(layer, 0, -1);
}

void show8(FCLayerViewport& stage, int layer, const char* file, FCPoint at)
{
    FCVSurface picture;
    picture.load(FCString(file), 0, 0);
    const int width = picture.width(), height = std::abs(picture.height());
    stage.registerLayer(layer, width, height, 0, 0, width, height, at.m_x, at.m_y + cellHeight / 2, width, height,
        0, 0, FCLayerSurface::keyNone, 12, -1, 0);
    stage.m_layers[layer].putSurface(picture, 0, 0, 0, 0, width, height, FCLayerSurface::keyNone);
    stage.showLayer(layer, 0, -1);
}

// A layer with an overlay behind its content and one in front, moved and made visible.
void showOverlays(FCLayerViewport& stage)
{
    FCVSurface mark(48, 32, 5);
    stage.registerLayer(overlayLayer, 160, 120, 0, 0, 160, 120, 600, 420, 160, 120, 0, 0, 0, 16, -1, 0);
    stage.m_layers[overlayLayer].m_content.fill(3, nullptr, nullptr);
    FCOverlayLayers& overlays = stage.m_layers[overlayLayer].m_overlays;
    const int visibleKind8 = 0x80, visibleKind32 = 0x81;
    overlays.add(1, -1, visibleKind8, 0, 0, mark, 0, 0, -1, -1, 10, 10, -1, -1);
    overlays.add(2, 1, visibleKind32, 0, 0, mark, 0, 0, -1, -1, 60, 40, 96, 64);
    overlays.setProperties(2, FCOverlayLayers::setMove | FCOverlayLayers::setVisible, 1, nullptr, 30, 50, 2);
    stage.showLayer(overlayLayer, 0, -1);
}

void setBackground(FCLayerViewport& stage)
{
    auto* background = new FCVSurface24(viewWidth + 64, viewHeight + 64);
    background->fill(RGB(20, 30, 60), nullptr);
    FCCriticalSectionLock lock(stage.m_compositorLock);
    delete stage.m_background;
    stage.m_background = background;
    stage.m_backgroundRect = FCRect(32, 32, 32 + viewWidth, 32 + viewHeight);
    stage.m_backgroundShown = 1;
}

} // namespace

void runPictures(Loop& loop, FCLayerViewport& stage)
{
    setBackground(stage);
    // Layer 0 made by the request covers the view opaque: out of the way, so that the
    // background shows under the pictures.
    stage.unregisterLayer(0, 0);
    int index = 0;
    for (const char* file : pictureFiles)
        show32(stage, firstLayer32 + index, file, cellOf(index)), ++index;
    index = 0;
    for (const char* file : pictureFiles8)
        show8(stage, firstLayer8 + index, file, cellOf(index)), ++index;
    showOverlays(stage);
    stage.redrawLayer(-1, 1);
    for (int i = 0; i < static_cast<int>(std::size(pictureFiles)); ++i)
        stage.unregisterLayer(firstLayer32 + i, 0);
    for (int i = 0; i < static_cast<int>(std::size(pictureFiles8)); ++i)
        stage.unregisterLayer(firstLayer8 + i, 0);
    stage.m_layers[overlayLayer].m_overlays.clear();
    stage.unregisterLayer(overlayLayer, 1);
    stage.deleteBackground();
    loop.note("pictures " + std::to_string(std::size(pictureFiles) + std::size(pictureFiles8)));
}

} // namespace soak
