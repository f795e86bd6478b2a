// The print area on an 8-bit surface with the game's Japanese face: line fitting and
// breaking with no-break characters, double-byte characters kept whole, line breaks, the
// layout flags, page waits, the colour ramp indices glyphs write, backgrounds, linked
// areas and substitutions. Widths are measured with the area's own font, so the tests
// hold for any face of fixed pitch.

#include "engine/text/FCPrintArea.h"

#include "engine/anim/FCAnimationArea.h"
#include "engine/anim/FCAnimationFrameSet.h"
#include "engine/anim/FCAnimationScript.h"

#include "support/DialogDriver.h"
#include "support/SystemGlyphs.h"
#include "support/TestPaths.h"

#include "sound/device/FCWaveDevice.h"

#include "core/Diagnostic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

namespace {

using testsupport::InkBox;

const int surfaceWidth = 320, surfaceHeight = 120;
const uint8_t paper = 0;   // the background index; no ramp lies there

// Page waits answered at once and counted; a runaway printer ends with an exception.
int g_waits = 0;
int countingWait(FCHitretDataContainer*)
{
    if (++g_waits > 8)
        throw ExitScenarioException();
    return 13;
}

int closingWait(FCHitretDataContainer*)
{
    throw ExitScenarioException();
}

class PrintAreaTest : public ::testing::Test {
protected:
    PrintAreaTest() : m_surface(surfaceWidth, surfaceHeight, paper)
    {
        g_waits = 0;
        m_area.m_targetSurface = &m_surface;
        m_area.m_background = paper;
        m_area.m_glyphMode = 1;
        m_area.m_paletteBase = 0x10;
        m_area.m_hitret.m_procedure = countingWait;
        m_area.m_noBreak = "、。";
        setArea(surfaceWidth, surfaceHeight);
        m_full = extent("あ");
        m_half = extent("a");
    }

    void setArea(int width, int height)
    {
        m_area.setArea(0, 0, width, height);
        m_area.home();
    }
    int extent(const char* text)
    {
        HDC dc = m_area.beginDraw();
        SIZE size = {};
        GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
        m_area.endDraw();
        return size.cx;
    }
    int print(const char* text, int flags = 0) { return m_area.print(text, nullptr, nullptr, nullptr, flags); }
    FCPoint position() const { return m_area.m_position; }
    // The rightmost column with ink in the rows of line n (-1: none).
    int inkRight(int line) const
    {
        int right = -1;
        const int step = m_area.m_lineStep;
        for (int y = line * step; y < (line + 1) * step && y < surfaceHeight; ++y) {
            for (int x = 0; x < surfaceWidth; ++x) {
                if (m_surface.getPixel(x, y) != paper)
                    right = std::max(right, x);
            }
        }
        return right;
    }
    std::set<int> indicesWritten() const
    {
        std::set<int> written;
        for (int y = 0; y < surfaceHeight; ++y) {
            for (int x = 0; x < surfaceWidth; ++x) {
                if (m_surface.getPixel(x, y) != paper)
                    written.insert(m_surface.getPixel(x, y));
            }
        }
        return written;
    }

    FCVSurface m_surface;
    FCPrintArea m_area;
    int m_full = 0;   // pixels of a full-width character
    int m_half = 0;
};

TEST_F(PrintAreaTest, TheCharacterBeforeANoBreakCharacterGoesToTheNextLineWithIt)
{
    ASSERT_GT(m_full, 0);
    setArea(5 * m_full, surfaceHeight);
    EXPECT_EQ(print("あいうえお、かき"), 0);
    EXPECT_LT(inkRight(0), 4 * m_full);
    EXPECT_GT(inkRight(0), 3 * m_full);
    EXPECT_EQ(position(), FCPoint(4 * m_full, 20));

    // Nothing but no-break characters from the second character to the break: it stays.
    m_area.clear(0);
    EXPECT_EQ(print("あ、、、、、い"), 0);
    EXPECT_GT(inkRight(0), 4 * m_full);
    EXPECT_EQ(position(), FCPoint(2 * m_full, 20));
}

TEST_F(PrintAreaTest, DoubleByteCharactersAreNeverSplit)
{
    setArea(m_half + m_full + m_full / 2, surfaceHeight);
    print("aあいう");
    EXPECT_EQ(position(), FCPoint(2 * m_full, 20));
    EXPECT_LT(inkRight(0), m_half + m_full);
    EXPECT_EQ(FCPrintArea::charCountFit("aあ", 2), 1);
    EXPECT_EQ(FCPrintArea::charCountFit("ぁい", 2), 2);
    EXPECT_TRUE(m_area.isKinsoku("、です"));
    EXPECT_FALSE(m_area.isKinsoku("で、"));
}

TEST_F(PrintAreaTest, LeadingBreaksFeedEachAndARunOfBreaksFeedsOnce)
{
    print("\n\nあ");
    EXPECT_EQ(m_area.m_firstPrinted, FCPoint(0, 40));
    m_area.clear(0);
    print("あ\n\n\nい");
    EXPECT_EQ(position(), FCPoint(m_full, 20));
    EXPECT_EQ(inkRight(2), -1);
}

TEST_F(PrintAreaTest, LayoutFlagsCutCentreEdgeAndReturn)
{
    struct Case {
        const char* name;
        DWORD layout;
        int width;   // in full-width characters, plus extra pixels below
        int extra;
        const char* text;
        FCPoint after;          // in full-width characters and lines
        int firstPrintedX;      // in full-width characters
    } cases[] = {
        {"cut", FCPrintArea::layoutCut, 5, 0, "あいうえおかき", {5, 0}, 0},
        {"centre", FCPrintArea::layoutCentre, 10, 0, "あい", {6, 0}, 4},
        {"edge keeps 4 pixels", FCPrintArea::layoutEdge, 5, 3, "あいうえお", {1, 1}, 0},
        {"edge with 4 pixels", FCPrintArea::layoutEdge, 5, 4, "あいうえお", {5, 0}, 0},
        {"home after print", FCPrintArea::layoutHomeAfterPrint, 5, 0, "あいうえおか", {0, 0}, 0},
    };
    for (const Case& c : cases) {
        m_area.m_layoutFlags = c.layout;
        setArea(c.width * m_full + c.extra, surfaceHeight);
        m_area.clear(0);
        EXPECT_EQ(print(c.text), 0) << c.name;
        EXPECT_EQ(position(), FCPoint(c.after.m_x * m_full, c.after.m_y * 20)) << c.name;
        EXPECT_EQ(m_area.m_firstPrinted.m_x, c.firstPrintedX * m_full) << c.name;
    }
    EXPECT_EQ(g_waits, 0);
}

TEST_F(PrintAreaTest, AFullAreaWaitsClearsAndGoesOnOrAnswersTwo)
{
    // Two whole lines of 20 pixels; the third would not fit completely.
    setArea(5 * m_full, 50);
    EXPECT_EQ(print("あいうえおかきくけこさしす"), 0);
    EXPECT_EQ(g_waits, 1);
    EXPECT_EQ(position(), FCPoint(3 * m_full, 0));
    EXPECT_EQ(inkRight(1), -1);   // the first page was cleared

    m_area.clear(0);
    m_area.m_layoutFlags = FCPrintArea::layoutReturnWhenFull;
    EXPECT_EQ(print("あいうえおかきくけこさしす"), FCPrintArea::areaFull);
    EXPECT_EQ(g_waits, 1);
    EXPECT_EQ(position(), FCPoint(0, 40));
    EXPECT_GT(inkRight(1), 4 * m_full);

    // A wait at the end asks for a target window.
    m_area.m_layoutFlags = 0;
    m_area.clear(0);
    EXPECT_EQ(print("あ", FCPrintArea::printWait), 0);
    EXPECT_EQ(g_waits, 1);
}

TEST_F(PrintAreaTest, AnAreaOfWholeLinesIsFullAfterItsLastLine)
{
    // The next line would start on the area's far edge: the page waits, rather than a warning
    // and the text going on over its first line.
    setArea(5 * m_full, 40);
    {
        testsupport::DialogDriver noBox(testsupport::DialogDriver::press(IDOK), 1000);
        EXPECT_EQ(print("あいうえおかきくけこさしす"), 0);
        EXPECT_FALSE(noBox.sawDialog()) << noBox.text();
    }
    EXPECT_EQ(g_waits, 1);
    EXPECT_EQ(position(), FCPoint(3 * m_full, 0));
    // With the area's answer instead of a wait, the position stays on the line past the last.
    m_area.clear(0);
    m_area.m_layoutFlags = FCPrintArea::layoutReturnWhenFull;
    EXPECT_EQ(print("あいうえおかきくけこさしす"), FCPrintArea::areaFull);
    EXPECT_EQ(position(), FCPoint(0, 40));

    // Columns at x 39 and 19, then past the left edge: a character wider than both is placed
    // after two pages, as in an area with room to spare.
    g_waits = 0;
    m_area.m_layoutFlags = 0;
    m_area.m_flags |= FCPrintArea::flagVertical;
    m_area.setFont(48, -1, -1, -1, -1, nullptr);
    setArea(40, 40);
    {
        testsupport::DialogDriver noBox(testsupport::DialogDriver::press(IDOK), 1000);
        EXPECT_EQ(print("あ"), 0);
        EXPECT_FALSE(noBox.sawDialog()) << noBox.text();
    }
    EXPECT_EQ(g_waits, 2);
    EXPECT_EQ(m_area.m_firstPrinted, FCPoint(39, 0));
}

TEST_F(PrintAreaTest, ACharacterWiderThanTheLineGetsALineOfItsOwn)
{
    setArea(m_full / 2, 70);
    EXPECT_EQ(print("あいう"), 0);
    EXPECT_EQ(g_waits, 0);
    EXPECT_EQ(position(), FCPoint(m_full, 40));
    EXPECT_GE(inkRight(2), 0);
}

TEST_F(PrintAreaTest, InVerticalModeACharacterWiderThanEveryColumnIsPlacedAfterAPage)
{
    // Columns at x 44 and 24; moving on to x 4 fills the page.
    m_area.m_flags |= FCPrintArea::flagVertical;
    m_area.setFont(48, -1, -1, -1, -1, nullptr);
    setArea(45, 40);
    EXPECT_EQ(position(), FCPoint(44, 0));
    EXPECT_EQ(print("あ"), 0);
    EXPECT_EQ(g_waits, 2);
    EXPECT_EQ(m_area.m_firstPrinted, FCPoint(44, 0));
}

TEST_F(PrintAreaTest, AnAnimationPlaysOnAfterThePrintAndStopsWhenItsWaitThrows)
{
    FCAnimationFrameSet frames;
    frames.setFrame(0, FCVSurface(4, 4, 1), -2);
    FCAnimationScript script("a(0,0)", 0);
    FCAnimationContainer sprite(&frames, &script, 0, 0);
    FCAnimationArea animation(nullptr, &m_surface, FCRect(300, 100, 310, 110));
    animation.m_sprites.addTail(&sprite, FCOwnership::borrowed);
    EXPECT_EQ(m_area.print("あ", nullptr, nullptr, &animation, 0), 0);
    EXPECT_TRUE(animation.isRunning());
    animation.stop(0);

    // The game closes during a page wait: the exception stops the animation on its way.
    setArea(5 * m_full, 50);
    m_area.m_hitret.m_procedure = closingWait;
    EXPECT_THROW(m_area.print("あいうえおかきくけこさ", nullptr, nullptr, &animation, 0), ExitScenarioException);
    EXPECT_FALSE(animation.isRunning());
    EXPECT_EQ(m_area.m_drawNesting, 0);
    EXPECT_EQ(m_area.m_dc, nullptr);
}

TEST_F(PrintAreaTest, AVoiceThatCannotBePlayedHasEndedWhenThePrintReturns)
{
    FCWaveDevice device;
    ASSERT_TRUE(device.m_devicePresent);
    m_area.m_waveDevice = &device;
    {
        testsupport::DialogDriver ok(testsupport::DialogDriver::press(IDOK));
        const std::string voice = testsupport::scratchDir() + "\\gone.wav";
        EXPECT_EQ(m_area.print("あ", nullptr, voice.c_str(), nullptr, 0), 0);
        EXPECT_TRUE(ok.sawDialog());
    }
    m_area.m_waveDevice = nullptr;
    // A scenario that waits for the voice after the print finds it ended, not still to come.
    EXPECT_EQ(device.m_channels[0].m_flags & (FCWaveChannel::endedFlag | FCWaveChannel::playingFlag),
        FCWaveChannel::endedFlag);
}

TEST_F(PrintAreaTest, GlyphsWriteOnlyTheirRampsIndices)
{
    const int base = 0x30;
    m_area.m_paletteBase = base;
    m_area.m_textColours[3] = 0x0000FF;
    m_area.m_edgeColours[3] = 0x00FF00;
    m_area.m_cellColour = 0xFF0000;
    struct Case {
        const char* name;
        DWORD layout;
        std::set<int> allowed;
        int full;   // the index of full coverage
    } cases[] = {
        {"plain", 0, {}, base + 15},
        {"edge", FCPrintArea::layoutEdge, {}, base + 143},
        {"cells", FCPrintArea::layoutCells, {}, 127},
        {"edge and cells", FCPrintArea::layoutEdge | FCPrintArea::layoutCells, {}, base + 143},
    };
    for (int i = 0; i < 16; ++i) {
        cases[0].allowed.insert(base + i);
        cases[1].allowed.insert(base + i);
        cases[1].allowed.insert(base + 128 + i);
        cases[2].allowed.insert(112 + i);
        cases[3].allowed.insert(base + i);
        cases[3].allowed.insert(base + 128 + i);
        cases[3].allowed.insert(112 + m_area.m_cellIndex);
    }
    for (int i = 2; i <= 6; ++i)
        cases[2].allowed.insert(base + 127 + i);
    for (Case& c : cases) {
        m_area.m_layoutFlags = c.layout;
        m_area.clear(0);
        print("永あWg");
        const std::set<int> written = indicesWritten();
        ASSERT_FALSE(written.empty()) << c.name;
        for (int index : written)
            EXPECT_TRUE(c.allowed.count(index)) << c.name << ": index " << index;
        EXPECT_TRUE(written.count(c.full)) << c.name;
    }
    // The ramp's colours: pair 3 for a base of 0x30, pair 0 for 0x90.
    const RGBQUAD* table = m_surface.colorTable();
    // Step 15 of 16 from the edge colour (green) to the text colour (red), toward zero.
    EXPECT_EQ(table[base + 143].rgbRed, 15 * 255 / 16);
    EXPECT_EQ(table[base + 143].rgbGreen, 255 - 15 * 255 / 16);
    EXPECT_EQ(table[112 + m_area.m_cellIndex].rgbBlue, 255);
    m_area.m_layoutFlags = 0;
    m_area.m_paletteBase = 0x90;
    m_area.m_textColours[0] = 0x123456;
    m_area.setupColors();
    EXPECT_EQ(table[0x90].rgbRed, 0x56);
    EXPECT_EQ(table[0x9F].rgbBlue, 0x12);
}

// Where a glyph's ink falls in each layout mode: its black box lands at the pen's x plus the
// glyph's origin and at the line's top plus the font's ascent less the origin's height (one
// row lower and two columns further right with an edge); the edge rings what has coverage
// above 1 (above the cell index in cells), and a cell spans the advance and two pixels more.
TEST_F(PrintAreaTest, EachLayoutModePutsAGlyphsInkWhereTheSystemsMetricsPlaceIt)
{
    const int base = 0x10, left = 7, top = 5;
    const int cellBackground = 112 + m_area.m_cellIndex;
    const struct Mode {
        const char* name;
        DWORD layout;
    } modes[] = {{"plain", 0}, {"edge", FCPrintArea::layoutEdge}, {"cells", FCPrintArea::layoutCells},
        {"edge and cells", FCPrintArea::layoutEdge | FCPrintArea::layoutCells}};
    for (const char* character : {"永", "g", "。"}) {
        HDC dc = m_area.beginDraw();
        TEXTMETRICA font = {};
        GetTextMetricsA(dc, &font);
        const testsupport::SystemGlyph glyph = testsupport::systemGlyph(dc, character);
        m_area.endDraw();
        ASSERT_FALSE(glyph.coverage.empty()) << character;
        const int glyphX = left + glyph.metrics.gmptGlyphOrigin.x;
        const int glyphY = top + font.tmAscent - glyph.metrics.gmptGlyphOrigin.y;
        auto inked = [&](int column, int row) { return glyph.coverageAt(column, row) > 0; };
        auto inkedInCells = [&](int column, int row) { return glyph.coverageAt(column, row) >= 2; };
        auto edged = [&](int column, int row) { return inked(column, row) || glyph.neighbourMax(column, row) > 1; };
        auto edgedInCells = [&](int column, int row) {
            return inked(column, row) || glyph.neighbourMax(column, row) > m_area.m_cellIndex;
        };
        const InkBox ink = glyph.boxOf(inked).moved(glyphX, glyphY);
        const InkBox edgedInk = ink.moved(2, 1);
        const InkBox edgedBox = glyph.boxOf(edged).moved(glyphX + 2, glyphY + 1);
        const InkBox inkInCells = glyph.boxOf(inkedInCells).moved(glyphX, glyphY);
        InkBox cell;
        cell.add(left, top);
        cell.add(left + glyph.metrics.gmCellIncX + glyph.metrics.gmptGlyphOrigin.x + 1, top + font.tmHeight + 1);
        // Cells write every pixel of the black box; an edge, every pixel of its block.
        const int columns = glyph.width(), rows = glyph.height();
        InkBox cellAndBlackBox = cell;
        cellAndBlackBox.add(InkBox{glyphX, glyphY, glyphX + columns - 1, glyphY + rows - 1});
        InkBox cellAndEdgeBlock = cell;
        cellAndEdgeBlock.add(InkBox{glyphX, glyphY, glyphX + columns + 3, glyphY + rows + 1});
        const struct Expected {
            InkBox glyph;     // the glyph's own indices: all ink in plain, the blend ramp with an edge, not the cell
            InkBox written;   // every index but the paper
            InkBox marked;    // every index but the paper and the cell's background
        } expected[] = {
            {ink, ink, ink},
            {edgedInk, edgedBox, edgedBox},
            {inkInCells, cellAndBlackBox, inkInCells},
            {edgedInk, cellAndEdgeBlock, glyph.boxOf(edgedInCells).moved(glyphX + 2, glyphY + 1)},
        };
        for (size_t m = 0; m < 4; ++m) {
            const bool edge = (modes[m].layout & FCPrintArea::layoutEdge) != 0;
            m_area.m_layoutFlags = modes[m].layout;
            m_surface.fill(paper, nullptr);
            m_area.setArea(left, top, 200, 100);
            m_area.home();
            print(character);
            InkBox own, written, marked;
            for (int y = 0; y < surfaceHeight; ++y) {
                for (int x = 0; x < surfaceWidth; ++x) {
                    const int index = m_surface.getPixel(x, y);
                    if (index == paper)
                        continue;
                    written.add(x, y);
                    if (index != cellBackground)
                        marked.add(x, y);
                    const bool ownIndex = edge ? index >= base + 128 : index != cellBackground;
                    if (ownIndex)
                        own.add(x, y);
                }
            }
            EXPECT_EQ(own, expected[m].glyph) << character << " " << modes[m].name << ": the glyph";
            EXPECT_EQ(written, expected[m].written) << character << " " << modes[m].name << ": all it wrote";
            EXPECT_EQ(marked, expected[m].marked) << character << " " << modes[m].name << ": all but the cell";
        }
    }
}

// Each glyph's buffer is sized by the glyph's own outline query, not by the font's widest
// character: a large bold italic glyph lands whole, one pixel for every pixel it covers.
TEST_F(PrintAreaTest, ALargeBoldItalicGlyphIsDrawnWhole)
{
    m_area.setFont(48, FW_BOLD, 4, -1, -1, nullptr);
    const char* text = "Ｗ";
    HDC dc = m_area.beginDraw();
    const std::string coverage = testsupport::systemGlyph(dc, text).coverage;
    m_area.endDraw();
    const int covered = static_cast<int>(std::count_if(coverage.begin(), coverage.end(), [](char c) { return c != 0; }));
    ASSERT_GT(covered, 200);
    print(text);
    int inked = 0;
    for (int y = 0; y < surfaceHeight; ++y)
        for (int x = 0; x < surfaceWidth; ++x)
            inked += m_surface.getPixel(x, y) != paper;
    EXPECT_EQ(inked, covered);
}

TEST_F(PrintAreaTest, ClearsFillTheBackgroundOrRestoreTheSavedPicture)
{
    m_area.setArea(10, 10, 50, 30);
    m_area.m_background = 8;
    m_area.clear(0);
    EXPECT_EQ(m_surface.getPixel(10, 10), 8);
    EXPECT_EQ(m_surface.getPixel(59, 39), 8);
    EXPECT_EQ(m_surface.getPixel(60, 40), paper);
    EXPECT_EQ(position(), FCPoint(10, 10));

    FCRect stripe(10, 20, 60, 25);
    m_surface.fill(9, &stripe);
    EXPECT_EQ(m_area.saveBackground(), 0);
    EXPECT_EQ(m_area.m_savedRect, FCRect(0, 0, 50, 30));
    print("あいう");
    m_area.clear(0);
    for (int y = 10; y < 40; ++y)
        EXPECT_EQ(m_surface.getPixel(30, y), y >= 20 && y < 25 ? 9 : 8) << y;
}

TEST_F(PrintAreaTest, LinkedAreasInARingAreEachClearedOnce)
{
    FCPrintArea other;
    other.m_targetSurface = &m_surface;
    other.setArea(200, 0, 50, 50);
    other.m_background = 3;
    m_area.setArea(0, 0, 50, 50);
    m_area.m_background = 4;
    m_area.m_linkedArea = &other;
    other.m_linkedArea = &m_area;
    m_area.redraw(1, 0);
    EXPECT_EQ(m_surface.getPixel(0, 0), 4);
    EXPECT_EQ(m_surface.getPixel(200, 0), 3);
}

TEST_F(PrintAreaTest, SubstitutionsApplyInListOrder)
{
    auto* name = new FCPAConvertContainer;
    name->m_find = "{name}";
    name->m_replacement = "太郎";
    auto* title = new FCPAConvertContainer;
    title->m_find = "太郎";
    title->m_replacement = "太郎様";
    m_area.m_conversions.addTail(name, FCOwnership::owned);
    m_area.m_conversions.addTail(title, FCOwnership::owned);
    print("{name}");
    EXPECT_EQ(position().m_x, extent("太郎様"));
}

TEST_F(PrintAreaTest, APositionOutsideTheAreaIsWarnedOfAndTakesItsStart)
{
    m_area.setArea(10, 10, 50, 30);
    {
        testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDOK));
        m_area.setPosition(5, 5);
        ASSERT_TRUE(driver.sawDialog());
        EXPECT_EQ(driver.title(), "FCPrintArea manager");
        EXPECT_NE(driver.text().find("表示許可領域外"), std::string::npos);
    }
    EXPECT_EQ(position(), FCPoint(10, 10));
    m_area.m_flags |= FCPrintArea::flagVertical;
    {
        testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDOK));
        m_area.setPosition(100, 5);
    }
    EXPECT_EQ(position(), FCPoint(59, 10));
}

} // namespace
