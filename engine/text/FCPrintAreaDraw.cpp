// FCPrintArea: the target surface's device context, text output, outline glyphs and the
// colour ramp they are drawn in.

#include "engine/text/FCPrintArea.h"

#include "core/forms/CodePage932.h"
#include "graphics/kernels/Glyph8.h"

#include <algorithm>
#include <cstring>

namespace {

// Draws text into the target surface, either through GDI or by writing outline glyphs straight
// into its 8-bit pixels. textOut opens drawing for its scope, and m_glyphMode picks the path;
// calls between beginDraw and endDraw share one device context through a nesting count. Glyph
// pixels are palette entries, so their visible colours come from setupColors, which drawing does
// not call itself: run it after changing the colours, the base or the edge and cell flags.
void channels(COLORREF colour, uint8_t out[3])
{
    // Blue comes first, as in RGBQUAD: 0x0080FF, which is red 255 and green 128, gives 0, 128,
    // 255.
    out[0] = GetBValue(colour);
    out[1] = GetGValue(colour);
    out[2] = GetRValue(colour);
}

// Leaves the glyph loop: the piece, the character and the system's error to the debugger.
void traceGlyphFailure(const char* text, int length, UINT code)
{
    // Read before any string work, which could replace the thread's last error.
    const DWORD error = GetLastError();
    FCString trace("error - textOut: <");
    trace.append(text, length);
    trace.append(">\nuChar is ");
    trace.appendUnsigned(code);
    trace.append(" / error code is ");
    trace.appendUnsigned(error);
    OutputDebugStringA(trace.text());
}

} // namespace

// Only the outermost call fetches the context and makes the selections; inner calls just raise the
// count. A null answer leaves the count alone and must not be paired with endDraw.
HDC FCPrintArea::beginDraw()
{
    FCCriticalSectionLock lock(m_lock);
    if (m_targetSurface == nullptr)
        return nullptr;
    if (m_drawNesting == 0) {
        FCDeviceContext* dc = m_targetSurface->getDC();
        m_dc = dc->hdc();
        HFONT font = m_font.handle() != nullptr ? m_font.handle() : m_font.createFont();
        dc->select(reinterpret_cast<ULONG_PTR>(font), FCDeviceContext::selectFont);
        dc->select(TRANSPARENT, FCDeviceContext::selectBackgroundMode);
        dc->select(m_textColours[0], FCDeviceContext::selectTextColor);
    }
    ++m_drawNesting;
    return m_dc;
}

// Answers the depth still open, or 0 when nothing was open. The target surface must be the one
// beginDraw used, since the context is restored and released through it.
int FCPrintArea::endDraw()
{
    FCCriticalSectionLock lock(m_lock);
    if (m_targetSurface == nullptr || m_drawNesting <= 0)
        return 0;
    if (--m_drawNesting == 0) {
        // The holder that beginDraw locked, asked for once more to put its selections back.
        FCDeviceContext* dc = m_targetSurface->getDC();
        dc->restore(FCDeviceContext::selectTextColor);
        dc->restore(FCDeviceContext::selectBackgroundMode);
        dc->restore(FCDeviceContext::selectFont);
        // Two releases for two getDC calls: the one above and the one in beginDraw. The selections
        // have to be put back before them.
        m_targetSurface->releaseDC();
        m_targetSurface->releaseDC();
        m_dc = nullptr;
    }
    return m_drawNesting;
}

void FCPrintArea::textOut(int x, int y, const char* text, int length)
{
    FCCriticalSectionLock lock(m_lock);
    if (text == nullptr || length <= 0)
        return;
    // When the caller has already opened drawing, this only nests and the context stays open
    // afterwards.
    DrawScope drawing(*this);
    if (drawing.dc() == nullptr)
        return;
    if (m_glyphMode == 0)
        TextOutA(m_dc, x, y, text, length);
    else
        drawGlyphs(x, y, text, length);
}

void FCPrintArea::drawGlyphs(int x, int y, const char* text, int length)
{
    // Carries the error out of the session's scope. With no metrics and an error of 0, nothing is
    // drawn and no box appears.
    DWORD metricsError = 0;
    {
        GlyphCache::Session glyphs(GlyphCache::shared(), m_dc);
        if (glyphs.metrics() != nullptr)
            drawGlyphs(glyphs, x, y, text, length);
        else
            metricsError = glyphs.metricsError();
    }
    // Shown once the cache's lock is given back: the box waits for the player.
    if (metricsError != 0) {
        FCString box("error - can't get outline text metrics: ");
        box.appendUnsigned(metricsError);
        MessageBoxA(nullptr, box.text(), "FCString class", MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
    }
}

void FCPrintArea::drawGlyphs(GlyphCache::Session& glyphs, int x, int y, const char* text, int length)
{
    const OUTLINETEXTMETRICA& font = *glyphs.metrics();
    SIZE halfBlank = {}, fullBlank = {};
    // Blanks have no outline to draw, so their advance comes from the font selected in the
    // context: one for the ASCII space, one for the full-width space 0x8140.
    GetTextExtentPoint32A(m_dc, " ", 1, &halfBlank);
    GetTextExtentPoint32A(m_dc, "\x81\x40", 2, &fullBlank);
    if (!m_targetSurface->hasPicture())
        return;
    // GDI may still hold batched drawing for this bitmap; it has to be finished before the pixels
    // are written directly.
    GdiFlush();
    const glyph8::Picture picture = {m_targetSurface->bits(), m_targetSurface->width(), m_targetSurface->height(),
        m_targetSurface->pitch()};
    const bool edge = (m_layoutFlags & layoutEdge) != 0, cells = (m_layoutFlags & layoutCells) != 0;
    const GlyphCache::Form form = edge ? GlyphCache::Form::edgeShape : GlyphCache::Form::coverage;
    const int ascent = font.otmTextMetrics.tmAscent, lineHeight = font.otmTextMetrics.tmHeight;
    const char* end = text + length;
    for (const char* at = text; at < end;) {
        // Steps by whole characters. The bytes 0x82 0xA0 become code 0x82A0; the BYTE casts keep
        // bytes above 0x7F from being sign-extended.
        const char* following = cp932::next(at, end);
        const UINT code = following - at == 2 ? static_cast<UINT>(static_cast<BYTE>(at[0]) << 8 | static_cast<BYTE>(at[1]))
                                              : static_cast<BYTE>(at[0]);
        at = following;
        // Both blanks skip the cell fill below, so they leave the background as it is even with
        // opaque cells.
        if (code == 0x20) {
            x += halfBlank.cx;
            continue;
        }
        if (code == 0x8140) {
            x += fullBlank.cx;
            continue;
        }
        const GlyphCache::Glyph* glyph = glyphs.glyph(code, form);
        if (glyph == nullptr) {
            traceGlyphFailure(text, length, code);
            return;
        }
        const GLYPHMETRICS& metrics = glyph->metrics;
        // Moves x from the pen position to the glyph's left edge; the end of the loop takes this
        // back. With x 100, origin 1 and advance 16, the glyph is drawn at 101 and the next
        // character starts at 116.
        x += metrics.gmptGlyphOrigin.x;
        // Puts glyphs on a common baseline: y 10, ascent 14 and origin 12 give top 12.
        const int top = y + ascent - metrics.gmptGlyphOrigin.y;
        // Filled before the glyph so that the glyph lies on top. It starts at the pen position;
        // advance 16 and origin 1 make it 19 pixels wide, 3 into the next character's place.
        if (cells)
            glyph8::fillRect(picture, x - metrics.gmptGlyphOrigin.x, y, metrics.gmCellIncX + metrics.gmptGlyphOrigin.x + 2,
                lineHeight + 2, static_cast<uint8_t>(glyph8::cellBase + m_cellIndex));
        if (!glyph->pixels.empty()) {
            if (edge)
                glyph8::drawEdged(picture, glyph->image(), x, top, m_paletteBase, cells, m_cellIndex);
            else if (cells)
                glyph8::drawCells(picture, glyph->image(), x, top, m_paletteBase, m_cellIndex);
            else
                glyph8::drawPlain(picture, glyph->image(), x, top, m_paletteBase);
        }
        x += metrics.gmCellIncX - metrics.gmptGlyphOrigin.x;
    }
}

// Base 32 picks pair 2 and base 100 pair 6, while base 128 falls back to pair 0.
void FCPrintArea::setupColors()
{
    if (m_glyphMode == 0 || m_targetSurface == nullptr || !m_targetSurface->hasPicture())
        return;
    // The pair is chosen by the base's sixteenth; any base whose sixteenth is not a pair
    // takes the first.
    const int pair = m_paletteBase >= 0 && m_paletteBase / 16 < 8 ? m_paletteBase / 16 : 0;
    glyph8::RampColours colours;
    channels(m_textColours[pair], colours.text);
    channels(m_edgeColours[pair], colours.edge);
    channels(m_cellColour, colours.cell);
    RGBQUAD table[256];
    // The whole table is copied, changed and set again, so entries that writeRamp does not touch
    // keep their colours.
    std::memcpy(table, m_targetSurface->colorTable(), sizeof table);
    glyph8::writeRamp(reinterpret_cast<uint8_t*>(table), m_paletteBase, (m_layoutFlags & layoutEdge) != 0,
        (m_layoutFlags & layoutCells) != 0, m_cellIndex, colours);
    m_targetSurface->setPaletteEntries(table, 0, 256);
}
