// Outline glyphs drawn per second by a print area into an 8-bit picture, plain, edged and
// shadowed (into a layer, whose shadow overlay is brought up to date after every line, as a
// print of each line does), at 16 and 32 pixels, a page of lines that repeat their
// characters, beside two baselines of the same run: the system drawing the same text itself
// (TextOutA, anti-aliased, into the same picture), and the system's glyph fetch alone
// (GetGlyphOutlineA of every character), which bounded the print before its glyphs were
// kept; the print without its glyph cache is timed against the fetch too. Baseline and work
// are timed in turn, best of many rounds.

#include "BenchTiming.h"

#include "engine/layers/FCLayerViewport.h"
#include "engine/text/FCPrintArea.h"
#include "engine/text/GlyphCache.h"
#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/UxLayerVSurface.h"

#include "core/Win32.h"
#include "tests/support/RunResult.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Twenty-four full-width characters of running text: kana, kanji and punctuation.
const char* const line = "吾輩は猫である。名前はまだ無い。どこで生れたか";

struct Mode {
    const char* name;
    DWORD layout;
    bool shadowed;
};

const int pictureWidth = 640, pictureHeight = 480;

int characters(const char* text)
{
    int count = 0;
    for (const char* p = text; *p != '\0'; p = CharNextA(p))
        ++count;
    return count;
}

void measure(const bench::Options& options, bench::CacheFlusher& flusher, int size, const Mode& mode)
{
    // The text layer of a layer viewport that has no window: updates only mark it dirty.
    FCLayerViewport view(nullptr, "bench", 0, 0, pictureWidth, pictureHeight);
    view.registerLayer(1, pictureWidth, pictureHeight, 0, 0, pictureWidth, pictureHeight, 0, 0, pictureWidth,
        pictureHeight, 0, 0, 0, 16, -1, 0);
    view.showLayer(1, 255, 16);
    FCVSurface* picture = view.m_layers[1].m_content.surface8();
    picture->setPixelMode(FCVSurface::modeGlyph);
    FCPrintArea area;
    area.m_targetSurface = picture;
    if (mode.shadowed) {
        area.m_targetLayer = &view.m_layers[1];
        area.m_flags |= FCPrintArea::flagShadow;
    }
    area.m_glyphMode = 1;
    area.m_paletteBase = 0x10;
    area.m_layoutFlags = mode.layout;
    area.setArea(0, 0, pictureWidth, pictureHeight);
    area.setFont(size, FW_NORMAL, 0, -1, -1, nullptr);
    area.setupColors();
    const int length = static_cast<int>(std::strlen(line)), glyphs = characters(line);
    const int lines = options.quick ? 1 : pictureHeight / size - 1;
    auto printAll = [&] {
        for (int i = 0; i < lines; ++i) {
            area.textOut(0, i * size, line, length);
            if (mode.shadowed)
                area.update();
        }
    };

    HDC dc = area.beginDraw();
    auto systemText = [&] {
        for (int i = 0; i < lines; ++i)
            TextOutA(dc, 0, i * size, line, length);
    };
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    std::vector<uint8_t> buffer(64 * 1024);
    auto fetchGlyphs = [&] {
        for (int i = 0; i < lines; ++i) {
            for (const char* p = line; *p != '\0'; p = CharNextA(p)) {
                const UINT code = static_cast<BYTE>(p[0]) << 8 | static_cast<BYTE>(p[1]);
                GLYPHMETRICS metrics;
                GetGlyphOutlineA(dc, code, GGO_GRAY4_BITMAP, &metrics, static_cast<DWORD>(buffer.size()), buffer.data(),
                    &identity);
            }
        }
    };
    GlyphCache::shared().setBudgetBytes(0);
    const bench::Timing uncached = bench::interleaved(options, false, flusher, fetchGlyphs, printAll);
    GlyphCache::shared().setBudgetBytes(GlyphCache::defaultBudgetBytes);
    const bench::Timing againstText = bench::interleaved(options, false, flusher, systemText, printAll);
    const bench::Timing againstFetch = bench::interleaved(options, false, flusher, fetchGlyphs, printAll);
    area.endDraw();

    const double drawn = double(glyphs) * lines;
    std::printf("%-8s %2d px  %9.0f glyphs/s   x%.2f of TextOutA (%.0f glyphs/s)   x%.2f of the glyph fetch alone "
                "(%.0f glyphs/s), x%.2f without the cache\n",
        mode.name, size, drawn / againstFetch.work, againstText.ratio(), drawn / againstText.baseline,
        againstFetch.ratio(), drawn / againstFetch.baseline, uncached.ratio());
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Options options = bench::parseOptions(argc, argv);
    bench::CacheFlusher flusher;
    const Mode modes[] = {{"plain", 0, false}, {"edged", FCPrintArea::layoutEdge, false}, {"shadowed", 0, true}};
    for (int size : {16, 32}) {
        for (const Mode& mode : modes)
            measure(options, flusher, size, mode);
    }
    return testsupport::reportRunResult(0);
}
