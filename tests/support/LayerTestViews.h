#pragma once
// Layer viewports for tests, made on the test's thread inside the host test windows, with
// layers of one colour and the composed view read back pixel by pixel.

#include "engine/layers/FCLayerViewport.h"

#include "graphics/surface/FCVSurface24.h"
#include "graphics/surface/UxLayerVSurface.h"

#include "support/HostTestWindows.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace layertest {

const int viewWidth = 64;
const int viewHeight = 48;

// 0x00RRGGBB of a pixel of a 32-bit surface.
inline uint32_t pixelOf(const FCVSurface24& surface, int x, int y)
{
    uint32_t value = 0;
    std::memcpy(&value, surface.pixelAddress(x, y), 4);
    return value & 0x00FFFFFF;
}

// Every channel within 2 of the other's: blends through an alpha plane and filtered scalers
// may round.
inline bool nearColour(uint32_t a, uint32_t b)
{
    for (int shift : {0, 8, 16}) {
        const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (d > 2 || d < -2)
            return false;
    }
    return true;
}

// A picture of one colour (0x00RRGGBB) for a layer's transition: at 8 bits, index 1 of a
// colour table otherwise black.
inline UxLayerSurface* onePicture(int kind, int width, int height, uint32_t colour)
{
    auto* picture = new UxLayerSurface;
    picture->create(kind, width, height, nullptr);
    if (kind == UxLayerSurface::kind8) {
        RGBQUAD table[256] = {};
        table[1] = RGBQUAD{BYTE(colour), BYTE(colour >> 8), BYTE(colour >> 16), 0};
        picture->setPaletteEntries(table, 0, 256);
        picture->fill(1, nullptr, nullptr);
    } else {
        picture->fill(colour, nullptr, nullptr);
    }
    return picture;
}

class LayerView {
public:
    explicit LayerView(int showCommand = SW_HIDE, int width = viewWidth, int height = viewHeight)
        : m_windows(hosttest::HostWindows::notActivated),
          m_view(new FCLayerViewport(m_windows.client(), "layers", 0, 0, width, height))
    {
        m_view->create(showCommand);
    }
    FCLayerViewport& view() { return *m_view; }
    FCLayerViewport* operator->() { return m_view.get(); }
    uint32_t pixel(int x, int y) const { return pixelOf(m_view->m_surface, x, y); }
    // Deletes the viewport now (its window with it).
    void destroy() { m_view.reset(); }
    hosttest::HostWindows& windows() { return m_windows; }

    // A registered, shown 32-bit layer of one colour (0x00RRGGBB) at rect, at the level and
    // priority given (-1: the index).
    FCLayerSurface& solid(int index, const FCRect& rect, uint32_t colour, int level = 16, int priority = -1)
    {
        m_view->registerLayer(index, rect.width(), rect.height(), 0, 0, rect.width(), rect.height(), rect.left(),
            rect.top(), rect.width(), rect.height(), 0, 0, FCLayerSurface::keyNone, level, priority,
            FCLayerViewport::register32Bit);
        FCLayerSurface& layer = m_view->m_layers[index];
        layer.m_content.fill(colour, nullptr, nullptr);
        m_view->showLayer(index, 255, -1);
        return layer;
    }

    // Marks the whole view dirty and composes it without painting.
    void composeAll()
    {
        m_view->invalidateLayer(-1);
        m_view->compose(0);
    }

private:
    hosttest::HostWindows m_windows;
    std::unique_ptr<FCLayerViewport> m_view;
};

} // namespace layertest
