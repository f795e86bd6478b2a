// The effects of a layer viewport: reveals of the composed picture, fades of a layer's
// level, and slides, splits and flips of its 8-bit content from the effect work surface,
// each checked by what the window is asked to paint (its redraw and invalidate slots) and by
// the pictures between the steps, never by time.

#include "engine/effects/SineTable.h"
#include "engine/layers/FCLayerViewport.h"

#include "graphics/surface/FCVSurface.h"
#include "support/HostTestWindows.h"
#include "support/LayerTestViews.h"
#include "support/RedrawRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using layertest::pixelOf;

const int width = 64, height = 48;
const FCRect whole(0, 0, width, height);

// A layer viewport whose paints are recorded; a probe, when set, looks at the layers each
// time composing asks the window to paint.
class RecordingView : public RedrawRecorder<FCLayerViewport> {
public:
    explicit RecordingView(HWND parent) : RedrawRecorder<FCLayerViewport>(parent, "effects", 0, 0, width, height) {}
    void invalidate(const RECT* rect, BOOL erase) override
    {
        if (m_probe && rect != nullptr)
            m_probe();
        RedrawRecorder<FCLayerViewport>::invalidate(rect, erase);
    }
    std::function<void()> m_probe;
};

class LayerEffects : public ::testing::Test {
protected:
    LayerEffects() : m_windows(hosttest::HostWindows::notActivated), m_view(new RecordingView(m_windows.client()))
    {
        m_view->create(SW_SHOWNOACTIVATE);
    }

    // A registered, shown layer of width x height: 8-bit of one index (its colour the index
    // times 0x010101), or 32-bit of one colour.
    FCLayerSurface& layer(int index, bool deep, uint32_t fill, int level = 16)
    {
        m_view->registerLayer(index, width, height, 0, 0, width, height, 0, 0, width, height, 0, 0,
            FCLayerSurface::keyNone, level, -1, deep ? unsigned(FCLayerViewport::register32Bit) : 0u);
        FCLayerSurface& made = m_view->m_layers[index];
        if (!deep)
            made.m_content.setPaletteEntries(greys().colorTable(), 0, 256);
        made.m_content.fill(fill, nullptr, nullptr);
        m_view->showLayer(index, 255, -1);
        m_view->invalidateLayer(-1);
        m_view->compose(0);
        m_view->clearRecords();
        return made;
    }
    static const FCVSurface& greys()
    {
        static FCVSurface table = [] {
            FCVSurface picture(1, 1, 0);
            for (int i = 0; i < 256; ++i)
                picture.setPaletteEntry(i, i, i, i);
            return picture;
        }();
        return table;
    }
    // The effect work surface: pixel (x, y) is f(x, y), on the grey table.
    void workSurface(const std::function<int(int, int)>& f, int w = width, int h = height)
    {
        auto* work = new FCVSurface(w, h, 0);
        work->setPalette(&greys());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                *work->pixelAddress(x, y) = static_cast<BYTE>(f(x, y));
        delete m_view->m_effectSurface;
        m_view->m_effectSurface = work;
        m_view->m_effectRect = whole;
        m_view->m_effectSourceX = m_view->m_effectSourceY = 0;
    }
    uint32_t viewPixel(int x, int y) const { return pixelOf(m_view->m_surface, x, y); }
    static uint32_t grey(int i) { return static_cast<uint32_t>(i) * 0x010101u; }

    hosttest::HostWindows m_windows;
    std::unique_ptr<RecordingView> m_view;
};

TEST_F(LayerEffects, ARevealComposesFirstAndPaintsPieceByPieceThenTheWholeRectangle)
{
    layer(0, true, 0x000000);
    layer(1, true, 0x0000C0, 0);   // composed while invisible at level 0, then made opaque
    m_view->m_layers[1].m_level = 16;
    const FCRect rect(0, 0, 32, 24);
    struct Case {
        int code;
        size_t pieces;   // the final paint among them
        bool finalPaint;
    };
    for (const Case& c : {Case{10, 9, true}, Case{5, 1, true}, Case{255, 0, false}, Case{40, 2, true}}) {
        m_view->m_surface.fill(0, nullptr);
        m_view->clearRecords();
        m_view->revealEffect(rect, c.code);
        EXPECT_EQ(viewPixel(3, 3), 0x0000C0u) << "code " << c.code;   // composed in every case
        EXPECT_EQ(viewPixel(40, 30), 0u) << "code " << c.code;        // and only the rectangle
        EXPECT_EQ(m_view->pieces().size(), c.pieces) << "code " << c.code;
        if (c.finalPaint) {
            ASSERT_FALSE(m_view->pieces().empty()) << "code " << c.code;
            EXPECT_EQ(m_view->pieces().back(), rect) << "code " << c.code;
            ASSERT_FALSE(m_view->updates().empty()) << "code " << c.code;
            EXPECT_EQ(m_view->updates().back(), c.pieces) << "code " << c.code;
        }
    }

    // Shown through a layer effect of a reveal code, the layer's bounding rectangle is revealed.
    m_view->clearRecords();
    m_view->layerEffect(1, 17);
    ASSERT_EQ(m_view->painted().size(), 8u);
    EXPECT_EQ(m_view->painted()[0], FCRect(0, 0, 64, 6));
    EXPECT_EQ(m_view->invalidated(), std::vector<FCRect>{whole});

    // While composing is held back, nothing is revealed and the old picture is painted.
    m_view->m_compositionHold = -1;
    m_view->m_surface.fill(0, nullptr);
    m_view->clearRecords();
    m_view->revealEffect(rect, 10);
    EXPECT_TRUE(m_view->painted().empty());
    EXPECT_EQ(viewPixel(3, 3), 0u);
    m_view->m_compositionHold = 0;
}

TEST_F(LayerEffects, FadesStepTheLevelAndRedrawEachStep)
{
    FCLayerSurface& faded = layer(0, true, 0x808080, 4);
    std::vector<int> levels;
    m_view->m_probe = [&] { levels.push_back(faded.m_level); };
    struct Case {
        int from, to, step;
        std::vector<int> levels;
    };
    const Case cases[] = {
        {0, 16, 5, {0, 5, 10, 15, 16}},
        {16, 3, 6, {16, 10, 4, 3}},
        {16, 16, 2, {16}},     // already there: one redraw
        {17, 0, 2, {}},        // levels above 16, non-positive steps: nothing
        {0, 16, 0, {}},
    };
    for (const Case& c : cases) {
        levels.clear();
        m_view->fadeLayer(0, c.from, c.to, c.step, 1);
        EXPECT_EQ(levels, c.levels) << c.from << " to " << c.to << " by " << c.step;
    }
    levels.clear();
    faded.m_level = 12;
    m_view->layerEffect(0, 9);   // fade in: by 2 from where it stands
    EXPECT_EQ(levels, (std::vector<int>{12, 14, 16}));
    levels.clear();
    m_view->fadeLayer(7, 0, 16, 4, 1);   // not registered
    EXPECT_TRUE(levels.empty());
}

TEST_F(LayerEffects, ASlideBringsTheNewPictureInFromItsSideStepByStep)
{
    FCLayerSurface& slid = layer(0, false, 9);
    workSurface([](int x, int) { return 100 + x; });
    m_view->m_effectColorKey = FCLayerSurface::keyNone;
    std::vector<int> leftColumn;   // what the content's column 0 shows at each paint
    m_view->m_probe = [&] { leftColumn.push_back(static_cast<int>(slid.m_content.getPixel(0, 0))); };
    m_view->showLayer(0, 31, -1);
    // Left to right: step i shows the picture's last 8 i columns in the first 8 i.
    std::vector<FCRect> expected;
    for (int i = 1; i < 8; ++i)
        expected.push_back(FCRect(0, 0, 8 * i, height));
    expected.push_back(whole);
    EXPECT_EQ(m_view->invalidated(), expected);
    EXPECT_EQ(leftColumn, (std::vector<int>{156, 148, 140, 132, 124, 116, 108, 100}));
    EXPECT_EQ(viewPixel(63, 47), grey(163));

    // With a key, the keyed picture moves over the old one, which stays where it is not.
    layer(0, false, 9);
    workSurface([](int x, int y) { return y < 8 ? 0 : 50; });
    m_view->m_effectColorKey = 0;
    std::vector<int> underKey;
    m_view->m_probe = [&] { underKey.push_back(static_cast<int>(slid.m_content.getPixel(40, 2))); };
    m_view->showLayer(0, 35, -1);
    EXPECT_EQ(m_view->invalidated().size(), 8u);
    EXPECT_EQ(underKey, std::vector<int>(8, 9));
    EXPECT_EQ(slid.m_content.getPixel(40, 20), 50u);
}

TEST_F(LayerEffects, SplitsGrowFromTheCentreLineOrCloseIntoIt)
{
    FCLayerSurface& split = layer(0, false, 9);
    workSurface([](int, int) { return 70; });
    m_view->m_effectColorKey = FCLayerSurface::keyNone;
    m_view->showLayer(0, 27, -1);
    // e = 5, centre column 32; the band of step 0 is empty and not painted.
    EXPECT_EQ(m_view->invalidated(), (std::vector<FCRect>{FCRect(27, 0, 37, 48), FCRect(22, 0, 42, 48),
                                         FCRect(17, 0, 47, 48), FCRect(12, 0, 52, 48), whole}));
    EXPECT_EQ(split.m_content.getPixel(0, 0), 70u);

    layer(0, false, 9);
    std::vector<int> edge;   // the old picture's last row above the centre line, then the new
    m_view->m_probe = [&] { edge.push_back(static_cast<int>(split.m_content.getPixel(10, 23))); };
    m_view->showLayer(0, 28, -1);
    EXPECT_EQ(m_view->invalidated().size(), 6u);   // five steps and the end
    EXPECT_EQ(edge, (std::vector<int>{9, 9, 9, 9, 9, 70}));
    EXPECT_EQ(split.m_content.getPixel(10, 0), 70u);
}

TEST_F(LayerEffects, TheSineSquashMovesRowsAndColumnsAboutTheMiddleAndMirrorsNegativeSines)
{
    FCVSurface rows(3, 8, 0), columns(8, 3, 0);
    for (int i = 0; i < 8; ++i) {
        for (int x = 0; x < 3; ++x)
            *rows.pixelAddress(x, i) = static_cast<BYTE>(10 + i);
        for (int y = 0; y < 3; ++y)
            *columns.pixelAddress(i, y) = static_cast<BYTE>(10 + i);
    }
    struct Case {
        int angle;
        std::vector<int> lines;   // what each line of the squash holds; 1 the background
    };
    const Case cases[] = {
        {30, {1, 1, 10, 11, 13, 16, 1, 1}},
        {210, {1, 1, 1, 16, 13, 11, 10, 1}},
        {90, {1, 10, 11, 12, 13, 16, 17, 1}},   // 65535, not 65536: the ends fall one line in
        {180, {1, 1, 1, 1, 10, 1, 1, 1}},
        {450, {1, 10, 11, 12, 13, 16, 17, 1}},
    };
    const UxFlipBackground background = {nullptr, 1};
    for (const Case& c : cases) {
        FCVSurface squashedRows(3, 8, 0), squashedColumns(8, 3, 0);
        FCLayerViewport::scaleRowsBySine(squashedRows, rows, c.angle, background, FCVSurface::keyNone);
        FCLayerViewport::scaleColumnsBySine(squashedColumns, columns, c.angle, background, FCVSurface::keyNone);
        std::vector<int> byRow, byColumn;
        for (int i = 0; i < 8; ++i) {
            byRow.push_back(squashedRows.getPixel(1, i));
            byColumn.push_back(squashedColumns.getPixel(i, 1));
        }
        EXPECT_EQ(byRow, c.lines) << c.angle << " degrees";
        EXPECT_EQ(byColumn, c.lines) << c.angle << " degrees";
    }

    // A picture as background, and a key that leaves its pixels through.
    FCVSurface under(8, 3, 4), squashed(8, 3, 0);
    FCLayerViewport::scaleColumnsBySine(squashed, columns, 90, UxFlipBackground{&under, 0}, 13);
    EXPECT_EQ(squashed.getPixel(0, 0), 4u);
    EXPECT_EQ(squashed.getPixel(3, 0), 12u);
    EXPECT_EQ(squashed.getPixel(4, 0), 4u);   // column 13 is the key
}

TEST_F(LayerEffects, AFlipTurnsTheOldPictureAwayAndTheNewOneIn)
{
    FCLayerSurface& flipped = layer(0, false, 9);
    workSurface([](int, int) { return 60; });
    m_view->m_effectColorKey = FCLayerSurface::keyNone;
    std::vector<int> centre;
    m_view->m_probe = [&] { centre.push_back(static_cast<int>(flipped.m_content.getPixel(32, 24))); };
    m_view->showLayer(0, 61, -1);
    // 90 down to 10 the old picture, 0 up to 80 the new one, then the new picture whole.
    ASSERT_EQ(centre.size(), 19u);
    EXPECT_EQ(std::vector<int>(centre.begin(), centre.begin() + 9), std::vector<int>(9, 9));
    EXPECT_EQ(std::vector<int>(centre.begin() + 9, centre.end()), std::vector<int>(10, 60));
    EXPECT_EQ(flipped.m_content.getPixel(0, 0), 60u);
    EXPECT_EQ(viewPixel(0, 0), grey(60));

    // With a key and no turns the keyed picture opens out over the old one, which stays.
    layer(0, false, 9);
    workSurface([](int x, int) { return x < 32 ? 0 : 61; });
    m_view->m_effectColorKey = 0;
    m_view->showLayer(0, 61, -1);
    EXPECT_EQ(m_view->invalidated().size(), 10u);
    EXPECT_EQ(flipped.m_content.getPixel(10, 10), 9u);
    EXPECT_EQ(flipped.m_content.getPixel(50, 10), 61u);
}

TEST_F(LayerEffects, EffectsWithoutWhatTheyNeedShowTheLayerAtOnce)
{
    // A 32-bit content cannot keep the old picture for a split, a flip or a keyed slide: the
    // layer is shown as it is at once. No work surface, no slide.
    FCLayerSurface& deep = layer(0, true, 0x202020);
    workSurface([](int, int) { return 1; });
    for (int key : {int(FCLayerSurface::keyNone), 0}) {
        m_view->m_effectColorKey = key;
        const std::vector<int> codes = key == 0 ? std::vector<int>{33} : std::vector<int>{27, 28, 60, 61, 62, 63};
        for (int code : codes) {
            m_view->clearRecords();
            m_view->layerEffect(0, code);
            EXPECT_EQ(m_view->invalidated(), std::vector<FCRect>{whole}) << "code " << code;
            EXPECT_EQ(deep.m_content.getPixel(10, 10), 0x202020u) << "code " << code;
        }
    }
    layer(1, false, 3);
    delete m_view->m_effectSurface;
    m_view->m_effectSurface = nullptr;
    m_view->m_effectColorKey = FCLayerSurface::keyNone;
    for (int code : {31, 26, 29, 60}) {
        m_view->clearRecords();
        m_view->showLayer(1, code, -1);
        EXPECT_EQ(m_view->invalidated(), std::vector<FCRect>{whole}) << "code " << code;
    }

    // A slide needs a live window: without one the content keeps its old picture.
    RecordingView unmade(m_windows.client());
    unmade.registerLayer(0, width, height, 0, 0, width, height, 0, 0, width, height, 0, 0, FCLayerSurface::keyNone,
        16, -1, 0);
    unmade.m_layers[0].m_content.fill(3, nullptr, nullptr);
    unmade.m_effectSurface = new FCVSurface(width, height, 70);
    unmade.m_effectRect = whole;
    for (int key : {int(FCLayerSurface::keyNone), 0}) {
        unmade.m_effectColorKey = key;
        unmade.wipeLayer(0, 31);
        EXPECT_EQ(unmade.m_layers[0].m_content.getPixel(10, 10), 3u) << "key " << key;
        EXPECT_TRUE(unmade.invalidated().empty()) << "key " << key;
    }
}

} // namespace
