// The glyphs print areas keep: every layout mode prints the same pixels from the cache as
// from the system, for fonts that live side by side, for a font record changed without a
// new font and for the new font made from it, and for a font that the system makes under
// the handle of one deleted behind the cache's back, whatever field of the record tells
// them apart; the cache keeps within its budget and its limit of fonts, a font's glyphs go
// with the font, and a scenario DLL's own table goes with the DLL.

#include "engine/text/GlyphCache.h"
#include "engine/text/FCPrintArea.h"

#include "support/ModuleCycles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

const int surfaceWidth = 360, surfaceHeight = 160;
const uint8_t paper = 0;

// A page that repeats its characters: kana, kanji, full- and half-width letters and blanks.
const char* const page = "永あいう永あいう。Ｗg ｗ\nいう永。あＷ　gg永\n永永永あああ";

int answerAtOnce(FCHitretDataContainer*)
{
    return 13;
}

struct Mode {
    const char* name;
    DWORD layout;
};
const Mode modes[] = {{"plain", 0}, {"edge", FCPrintArea::layoutEdge}, {"cells", FCPrintArea::layoutCells},
    {"edge and cells", FCPrintArea::layoutEdge | FCPrintArea::layoutCells}};

// A print area with its own surface.
struct Printer {
    FCVSurface surface{surfaceWidth, surfaceHeight, paper};
    FCPrintArea area;

    Printer(int size, int weight, int style)
    {
        area.m_targetSurface = &surface;
        area.m_background = paper;
        area.m_glyphMode = 1;
        area.m_paletteBase = 0x20;
        area.m_lineStep = 40;
        area.m_hitret.m_procedure = answerAtOnce;
        area.setFont(size, weight, style, -1, -1, nullptr);
        area.setArea(0, 0, surfaceWidth, surfaceHeight);
    }
    std::string print(const char* text, DWORD layout)
    {
        area.m_layoutFlags = layout;
        area.clear(0);
        area.print(text, nullptr, nullptr, nullptr, 0);
        GdiFlush();
        return std::string(reinterpret_cast<const char*>(surface.bits()), size_t(surface.pitch()) * surfaceHeight);
    }
};

class GlyphCacheTest : public ::testing::Test {
protected:
    ~GlyphCacheTest() override { cache().setBudgetBytes(GlyphCache::defaultBudgetBytes); }
    static GlyphCache& cache() { return GlyphCache::shared(); }
    // What a printer prints with every glyph taken from the system.
    static std::string uncached(Printer& printer, const char* text, DWORD layout)
    {
        cache().setBudgetBytes(0);
        std::string pixels = printer.print(text, layout);
        cache().setBudgetBytes(GlyphCache::defaultBudgetBytes);
        return pixels;
    }
};

TEST_F(GlyphCacheTest, EveryLayoutModePrintsTheSamePixelsFromTheCacheAsFromTheSystem)
{
    // Two fonts in use at once, printed in every mode in turn, twice over, the second time
    // all from the cache.
    Printer regular(16, FW_NORMAL, 0), boldItalic(27, FW_BOLD, 4);
    std::vector<std::string> regularPages, boldPages;
    for (const Mode& mode : modes) {
        regularPages.push_back(uncached(regular, page, mode.layout));
        boldPages.push_back(uncached(boldItalic, page, mode.layout));
        ASSERT_NE(regularPages.back(), std::string(regularPages.back().size(), char(paper))) << mode.name;
    }
    for (int round = 0; round < 2; ++round) {
        for (size_t m = 0; m < std::size(modes); ++m) {
            EXPECT_EQ(regular.print(page, modes[m].layout), regularPages[m]) << modes[m].name << " regular, round " << round;
            EXPECT_EQ(boldItalic.print(page, modes[m].layout), boldPages[m]) << modes[m].name << " bold italic, round " << round;
        }
    }
    EXPECT_GT(cache().glyphCount(regular.area.m_font.handle()), 0u);
}

// The glyphs are those of the font the DC draws with, not of the record beside it.
TEST_F(GlyphCacheTest, ARecordChangedWithoutANewFontPrintsInTheFontItHasAndTheNewFontInItsOwn)
{
    Printer printer(16, FW_NORMAL, 0);
    printer.print(page, 0);   // the 16-pixel glyphs in the cache
    printer.area.m_font.record().lfHeight = -30;
    EXPECT_EQ(printer.print(page, 0), uncached(printer, page, 0));
    printer.area.setFont(-1, -1, -1, -1, -1, nullptr);   // the 30-pixel font at last
    const std::string large = uncached(printer, page, FCPrintArea::layoutEdge);
    printer.print(page, FCPrintArea::layoutEdge);
    EXPECT_EQ(printer.print(page, FCPrintArea::layoutEdge), large);
}

// What a font draws of a text in glyph mode, selected into the printer's DC as scenario code
// selects a font of its own.
std::string drawnWith(Printer& printer, HFONT font, const char* text)
{
    printer.area.clear(0);
    HDC dc = printer.area.beginDraw();
    HGDIOBJ own = SelectObject(dc, font);
    printer.area.textOut(4, 4, text, int(std::strlen(text)));
    SelectObject(dc, own);
    printer.area.endDraw();
    GdiFlush();
    return std::string(reinterpret_cast<const char*>(printer.surface.bits()), size_t(printer.surface.pitch()) * surfaceHeight);
}

// A font of the record under the handle given: the system hands a handle out again once its
// slot has been used a number of times (a few hundred on this system); false when it did not
// within many more.
bool makeUnderHandle(const LOGFONTA& record, HFONT handle)
{
    for (int tries = 0; tries < 100000; ++tries) {
        HFONT made = CreateFontIndirectA(&record);
        if (made == handle)
            return true;
        DeleteObject(made);
    }
    return false;
}

// Scenario code deletes its fonts with its own copy of the class library, which tells its own
// table alone; the program's table still holds their glyphs when the system makes another
// font under the same handle. The font and its record are the key together: a field left out
// of it gives the new font the old one's glyphs.
TEST_F(GlyphCacheTest, AFontMadeUnderTheHandleOfOneDeletedBehindTheCachesBackDrawsItsOwnGlyphs)
{
    struct Change {
        const char* field;
        void (*apply)(LOGFONTA& record);
    } const changes[] = {
        {"face", [](LOGFONTA& record) { std::strcpy(record.lfFaceName, "ＭＳ 明朝"); }},
        {"height", [](LOGFONTA& record) { record.lfHeight = -30; }},
        {"width", [](LOGFONTA& record) { record.lfWidth = 10; }},
        {"weight", [](LOGFONTA& record) { record.lfWeight = FW_BOLD; }},
        {"italic", [](LOGFONTA& record) { record.lfItalic = 1; }},
    };
    const char* const text = "永あ";
    Printer printer(24, FW_NORMAL, 0);
    const LOGFONTA gothic = printer.area.m_font.record();   // "ＭＳ ゴシック", as the area's defaults make it
    for (const Change& change : changes) {
        LOGFONTA changed = gothic;
        change.apply(changed);
        HFONT probe = CreateFontIndirectA(&changed);
        cache().setBudgetBytes(0);
        const std::string own = drawnWith(printer, probe, text);
        cache().setBudgetBytes(GlyphCache::defaultBudgetBytes);
        DeleteObject(probe);

        HFONT old = CreateFontIndirectA(&gothic);
        const std::string before = drawnWith(printer, old, text);
        ASSERT_TRUE(before != own) << "the " << change.field << " changes what is drawn";
        ASSERT_GT(cache().glyphCount(old), 0u);
        DeleteObject(old);   // not told to the program's table
        ASSERT_TRUE(makeUnderHandle(changed, old)) << change.field;
        EXPECT_TRUE(drawnWith(printer, old, text) == own) << "a font of another " << change.field;
        GlyphCache::forgetSharedFont(old);
        DeleteObject(old);
    }
}

std::string distinctKanji(int count)
{
    // Level-one kanji from lead byte 0x89 on: trail bytes 0x40 to 0xFC but 0x7F.
    std::string text;
    for (int lead = 0x89; count > 0; ++lead) {
        for (int trail = 0x40; trail <= 0xFC && count > 0; ++trail) {
            if (trail == 0x7F)
                continue;
            text += char(lead);
            text += char(trail);
            --count;
        }
    }
    return text;
}

TEST_F(GlyphCacheTest, TheCacheKeepsWithinItsBudgetAndItsFontsAndAFontsGlyphsGoWithIt)
{
    const size_t budget = 48 * 1024;
    cache().setBudgetBytes(budget);
    Printer printer(24, FW_NORMAL, 0);
    printer.area.setArea(0, 0, surfaceWidth, 40);
    const std::string kanji = distinctKanji(300);
    for (size_t at = 0; at < kanji.size(); at += 28) {
        // Fourteen characters to a line, in turn plain and edged.
        const std::string line = kanji.substr(at, 28);
        printer.print(line.c_str(), at % 56 == 0 ? DWORD(0) : DWORD(FCPrintArea::layoutEdge));
        EXPECT_LE(cache().bytesHeld(), budget) << "after character " << at / 2;
    }
    const HFONT first = printer.area.m_font.handle();
    EXPECT_GT(cache().glyphCount(first), 20u);
    printer.area.setFont(20, -1, -1, -1, -1, nullptr);
    EXPECT_EQ(cache().glyphCount(first), 0u);

    // More fonts drawn with at once than the cache keeps, each selected into the DC.
    std::vector<std::unique_ptr<FCFont>> fonts;
    std::vector<HFONT> handles;
    for (size_t i = 0; i < GlyphCache::fontLimit + 6; ++i) {
        fonts.emplace_back(new FCFont);
        fonts.back()->setHeight(10 + int(i), 0);
        handles.push_back(fonts.back()->createFont());
        HDC dc = printer.area.beginDraw();
        HGDIOBJ own = SelectObject(dc, handles.back());
        printer.area.textOut(0, 0, "永", 2);
        SelectObject(dc, own);
        printer.area.endDraw();
        EXPECT_LE(cache().fontCount(), size_t(GlyphCache::fontLimit));
    }
    EXPECT_EQ(cache().glyphCount(handles.front()), 0u);   // the least recently drawn went first
    EXPECT_EQ(cache().glyphCount(handles.back()), 1u);
    fonts.clear();
    for (HFONT handle : handles)
        EXPECT_EQ(cache().glyphCount(handle), 0u);
    EXPECT_LE(cache().bytesHeld(), budget);
}

// A scenario DLL carries its own copy of the class library, glyph cache included; the entry
// chain frees it when the next entry lies in another DLL. Its table, its glyphs and its
// buffers must go with it, or every DLL switch of a long game leaves them behind.
TEST(GlyphCacheModule, AFreedDllTakesItsTableAlong)
{
    const int cycles = 10;
    const uint64_t left = testsupport::heapBytesLeftByCycles("glyph_cache_module.dll", cycles, [](HMODULE module) {
        auto cacheGlyphs = reinterpret_cast<unsigned (*)()>(reinterpret_cast<void*>(GetProcAddress(module, "cacheGlyphs")));
        ASSERT_NE(cacheGlyphs, nullptr);
        EXPECT_GT(cacheGlyphs(), 8u * 1024) << "the DLL's table holds the page's glyphs";
    });
    EXPECT_LT(left, 1024u * cycles / 4) << "bytes left in use by " << cycles << " cycles";
}

} // namespace
