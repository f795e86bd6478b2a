// Printing into an 8-bit layer of a layer viewport: the layer's dirty rectangles follow the
// text, glyph codes compose with their weights, the shadow overlay lies behind the text by
// its offset in the shadow colour, and a page that fills the area is marked in the layer
// before its click wait, so that a wait that composes shows it.

#include "engine/text/FCPrintArea.h"

#include "support/LayerTestViews.h"

#include <gtest/gtest.h>

namespace {

const int width = 320, height = 80;
const uint8_t paper = 0;   // the text layer's background, and its colour key
const int fullCoverage = 0x10 + 15;   // the code of full coverage in the ramp of base 0x10

// A black picture under an 8-bit glyph layer of the whole view, and an area printing white
// glyphs of 32 pixels into it.
class TextOnLayers : public ::testing::Test {
public:
    TextOnLayers() : m_view(SW_HIDE, width, height)
    {
        m_view.solid(0, FCRect(0, 0, width, height), 0x000000);
        m_view->registerLayer(1, width, height, 0, 0, width, height, 0, 0, width, height, 0, 0, paper, 16, -1, 0);
        m_layer = &m_view->m_layers[1];
        m_content = m_layer->m_content.surface8();
        m_content->setPixelMode(FCVSurface::modeGlyph);
        m_content->fill(paper, nullptr);
        m_view->showLayer(1, 255, 16);
        m_view.composeAll();

        m_area.m_targetLayer = m_layer;
        m_area.m_targetSurface = m_content;
        m_area.m_background = paper;
        m_area.m_glyphMode = 1;
        m_area.m_paletteBase = 0x10;
        m_area.m_textColours[1] = 0xFFFFFF;   // the pair of base 0x10
        m_area.setFont(32, -1, -1, -1, -1, nullptr);
    }

    // Pixels of full coverage in the layer, and of those the ones the view shows white.
    void countInk(int& inked, int& shown)
    {
        inked = shown = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (m_content->getPixel(x, y) == fullCoverage) {
                    ++inked;
                    shown += m_view.pixel(x, y) == 0xFFFFFFu;
                }
            }
        }
    }

protected:
    layertest::LayerView m_view;
    FCLayerSurface* m_layer = nullptr;
    FCVSurface* m_content = nullptr;
    FCPrintArea m_area;
};

TEST_F(TextOnLayers, TextComposesOverTheLayersBelowWithItsShadowBehind)
{
    EXPECT_TRUE(m_area.hasLayerTarget());
    m_area.m_flags |= FCPrintArea::flagShadow;
    m_area.m_shadowColour = 0x0000FF;   // red
    m_area.setArea(8, 8, 300, 60);
    m_area.home();
    m_area.print("■", nullptr, nullptr, nullptr, FCPrintArea::printUpdate);
    m_view->compose(0);

    // A pixel of full coverage in white; two right and two down from the square's last one,
    // the shadow at full weight.
    int lastX = -1, lastY = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (m_content->getPixel(x, y) == fullCoverage) {
                EXPECT_EQ(m_view.pixel(x, y), 0xFFFFFFu) << x << ", " << y;
                lastX = x;
                lastY = y;
            }
        }
    }
    ASSERT_GE(lastX, 0);
    ASSERT_EQ(m_content->getPixel(lastX + 2, lastY + 2), paper);
    EXPECT_EQ(m_view.pixel(lastX + 2, lastY + 2), 0xFF0000u);
    EXPECT_EQ(m_view.pixel(width - 1, 0), 0x000000u);

    // A 32-bit layer is no layer target of text.
    m_area.m_targetLayer = &m_view->m_layers[0];
    EXPECT_FALSE(m_area.hasLayerTarget());
}

// What the page wait found: the page's ink in the layer, and how much of it the view showed
// once the wait had composed it.
TextOnLayers* g_printing = nullptr;
int g_pageWaits = 0, g_pageInked = 0, g_pageShown = 0;

int composeThenLook(FCHitretDataContainer* data)
{
    static_cast<FCLayerViewport*>(data->m_window)->compose(1);
    ++g_pageWaits;
    g_printing->countInk(g_pageInked, g_pageShown);
    return 13;
}

TEST_F(TextOnLayers, APageIsMarkedInItsLayerBeforeItsWaitSoThatAWaitThatComposesShowsIt)
{
    // Two lines of 40 pixels; the text needs a third, on a page of its own.
    m_area.m_lineStep = 40;
    m_area.setArea(0, 0, width, height);
    m_area.home();
    m_area.m_hitret.m_data.m_window = &m_view.view();
    m_area.m_hitret.m_procedure = composeThenLook;
    g_printing = this;
    g_pageWaits = 0;
    m_area.print("あいうえおかきくけこさしすせそたちつてとなにぬねの", nullptr, nullptr, nullptr, FCPrintArea::printUpdate);
    g_printing = nullptr;
    EXPECT_EQ(g_pageWaits, 1);
    EXPECT_GT(g_pageInked, 0);
    EXPECT_EQ(g_pageShown, g_pageInked) << "the first page while its wait runs";
}

} // namespace
