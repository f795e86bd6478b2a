// Glyphs as the system renders them; see SystemGlyphs.h.

#include "support/SystemGlyphs.h"

#include <cstring>

namespace testsupport {

std::ostream& operator<<(std::ostream& out, const InkBox& box)
{
    return out << "(" << box.left << ", " << box.top << ") to (" << box.right << ", " << box.bottom << ")";
}

int SystemGlyph::coverageAt(int column, int row) const
{
    if (column < 0 || row < 0 || column >= width() || row >= height())
        return 0;
    // Each row is padded to a multiple of four bytes: a glyph 5 wide has a pitch of 8, so column 2
    // of row 1 is byte 10.
    const int pitch = (width() + 3) & ~3;
    return static_cast<unsigned char>(coverage[size_t(row * pitch + column)]);
}

int SystemGlyph::neighbourMax(int column, int row) const
{
    // Neighbours outside the black box count as 0 through coverageAt, so the column and row may
    // themselves lie just outside it, as those boxOf passes do.
    int most = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0)
                most = std::max(most, coverageAt(column + dx, row + dy));
    return most;
}

namespace {

bool isLeadByte(char byte)
{
    // Code page 932 is named outright, so the split into characters does not depend on the
    // system's locale.
    return IsDBCSLeadByteEx(932, static_cast<BYTE>(byte)) != 0;
}

} // namespace

SystemGlyph systemGlyph(HDC dc, const char* text)
{
    // A double-byte character's code has its lead byte on top: 0x82 then 0xA0 gives 0x82A0. The
    // BYTE casts keep a signed char from being sign-extended.
    const UINT code = isLeadByte(text[0]) ? static_cast<UINT>(static_cast<BYTE>(text[0]) << 8 | static_cast<BYTE>(text[1]))
                                          : static_cast<BYTE>(text[0]);
    // Each FIXED is {fraction, whole}, so {0, 1} is 1.0 and the glyph is neither scaled nor
    // turned.
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    SystemGlyph glyph;
    // Without a buffer the call returns the size needed and still fills in the metrics, so a blank
    // such as a space keeps its advance while its coverage stays empty.
    const DWORD bytes = GetGlyphOutlineA(dc, code, GGO_GRAY4_BITMAP, &glyph.metrics, 0, nullptr, &identity);
    if (bytes != GDI_ERROR && bytes > 0) {
        glyph.coverage.assign(bytes, '\0');
        GetGlyphOutlineA(dc, code, GGO_GRAY4_BITMAP, &glyph.metrics, bytes, &glyph.coverage[0], &identity);
    }
    return glyph;
}

PrintAreaFontDC::PrintAreaFontDC(int size, int weight) : m_dc(CreateCompatibleDC(nullptr))
{
    LOGFONTA font = {};
    // A negative height selects by character height; a positive one would be taken as the cell
    // height, internal leading included.
    font.lfHeight = -size;
    font.lfWeight = weight;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfQuality = PROOF_QUALITY;
    font.lfPitchAndFamily = FIXED_PITCH;
    std::strcpy(font.lfFaceName, "ＭＳ ゴシック");
    m_font = CreateFontIndirectA(&font);
    m_previous = SelectObject(m_dc, m_font);
}

PrintAreaFontDC::~PrintAreaFontDC()
{
    // The font has to be out of the DC before it is deleted, so the previous one goes back in
    // first.
    SelectObject(m_dc, m_previous);
    DeleteObject(m_font);
    DeleteDC(m_dc);
}

LineCoverage::LineCoverage(HDC dc, const char* text, int x, int y, int width, int height)
    : m_width(width), m_height(height), m_coverage(size_t(width) * size_t(height), 0)
{
    TEXTMETRICA font = {};
    GetTextMetricsA(dc, &font);
    // A lead byte right before the terminator steps by one only; a step of two would carry the
    // loop past the end of the text.
    for (const char* at = text; *at != '\0'; at += isLeadByte(*at) && at[1] != '\0' ? 2 : 1) {
        const SystemGlyph glyph = systemGlyph(dc, at);
        // With y 10, an ascent of 14 and an origin 12 above the baseline, the black box starts at
        // row 12.
        const int left = x + glyph.metrics.gmptGlyphOrigin.x, top = y + font.tmAscent - glyph.metrics.gmptGlyphOrigin.y;
        for (int row = 0; row < glyph.height(); ++row) {
            for (int column = 0; column < glyph.width(); ++column) {
                const int c = std::min(glyph.coverageAt(column, row), 16), px = left + column, py = top + row;
                // Skipping zero coverage keeps a glyph's blank pixels from erasing ink of an
                // earlier one that they overlap. Pixels outside the picture are left out of the
                // ink box as well.
                if (c == 0 || px < 0 || py < 0 || px >= width || py >= height)
                    continue;
                m_coverage[size_t(py) * size_t(width) + size_t(px)] = static_cast<unsigned char>(c);
                m_ink.add(px, py);
            }
        }
        x += glyph.metrics.gmCellIncX;
    }
}

int LineCoverage::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_coverage[size_t(y) * size_t(m_width) + size_t(x)];
}

} // namespace testsupport
