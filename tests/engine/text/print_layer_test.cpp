// Printing into an 8-bit layer of a layer viewport: the layer's dirty rectangles follow the
// text, glyph codes compose with their weights, and the shadow overlay lies behind the text
// by its offset in the shadow colour.

#include "engine/text/FCPrintArea.h"

#include "support/LayerTestViews.h"

#include <gtest/gtest.h>

namespace {

const int width = 320, height = 80;
const uint8_t paper = 0;   // the text layer's background, and its colour key

TEST(PrintLayer, TextComposesOverTheLayersBelowWithItsShadowBehind)
{
    layertest::LayerView view(SW_HIDE, width, height);
    view.solid(0, FCRect(0, 0, width, height), 0x000000);
    view->registerLayer(1, width, height, 0, 0, width, height, 0, 0, width, height, 0, 0, paper, 16, -1, 0);
    FCLayerSurface& layer = view->m_layers[1];
    FCVSurface* content = layer.m_content.surface8();
    content->setPixelMode(FCVSurface::modeGlyph);
    content->fill(paper, nullptr);
    view->showLayer(1, 255, 16);
    view.composeAll();

    FCPrintArea area;
    area.m_targetLayer = &layer;
    area.m_targetSurface = content;
    EXPECT_TRUE(area.hasLayerTarget());
    area.m_background = paper;
    area.m_glyphMode = 1;
    area.m_paletteBase = 0x10;
    area.m_textColours[1] = 0xFFFFFF;   // the pair of base 0x10
    area.m_flags |= FCPrintArea::flagShadow;
    area.m_shadowColour = 0x0000FF;   // red
    area.setFont(32, -1, -1, -1, -1, nullptr);
    area.setArea(8, 8, 300, 60);
    area.home();
    area.print("■", nullptr, nullptr, nullptr, FCPrintArea::printUpdate);
    view->compose(0);

    // A pixel of full coverage in white; two right and two down from the square's last one,
    // the shadow at full weight.
    int lastX = -1, lastY = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (content->getPixel(x, y) == 0x10 + 15) {
                EXPECT_EQ(view.pixel(x, y), 0xFFFFFFu) << x << ", " << y;
                lastX = x;
                lastY = y;
            }
        }
    }
    ASSERT_GE(lastX, 0);
    ASSERT_EQ(content->getPixel(lastX + 2, lastY + 2), paper);
    EXPECT_EQ(view.pixel(lastX + 2, lastY + 2), 0xFF0000u);
    EXPECT_EQ(view.pixel(width - 1, 0), 0x000000u);

    // A 32-bit layer is no layer target of text.
    area.m_targetLayer = &view->m_layers[0];
    EXPECT_FALSE(area.hasLayerTarget());
}

} // namespace
