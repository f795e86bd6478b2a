/*
 * Builds GDI palettes from colour tables and owns the resulting handle. The DIB and surface entry
 * points both go through createFromTable, which fills a temporary LOGPALETTE, and then create,
 * which swaps the new palette for the held one.
 */
#include "graphics/gdi/FCPalette.h"

#include "core/FCHeap.h"
#include "graphics/gdi/FCDib.h"
#include "graphics/surface/FCVSurface.h"

FCPalette::FCPalette() : m_palette(nullptr) {}

FCPalette::~FCPalette()
{
    release();
}

BOOL FCPalette::create(const LOGPALETTE* description)
{
    // Made before the old palette is touched, so a failure loses nothing. A first success also
    // returns 0, since there is no old palette to delete.
    const HPALETTE made = CreatePalette(description);
    if (made == nullptr)
        return 0;
    const BOOL deleted = m_palette != nullptr ? DeleteObject(m_palette) : 0;
    m_palette = made;
    return deleted;
}

BOOL FCPalette::createFromTable(const RGBQUAD* table, int count, int shift)
{
    // LOGPALETTE already contains one entry, so 256 colours need room for 255 more.
    const size_t bytes = sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (count > 0 ? count - 1 : 0);
    auto* description = static_cast<LOGPALETTE*>(FCHeap::malloc(bytes, FCHeap::throwOnFailure | FCHeap::zeroMemory));
    description->palVersion = 0x300;
    description->palNumEntries = static_cast<WORD>(count);
    for (int i = 0; i < count; ++i) {
        PALETTEENTRY& entry = description->palPalEntry[i];
        // Shift 2 turns a channel of 255 into 63.
        entry.peRed = static_cast<BYTE>(table[i].rgbRed >> shift);
        entry.peGreen = static_cast<BYTE>(table[i].rgbGreen >> shift);
        entry.peBlue = static_cast<BYTE>(table[i].rgbBlue >> shift);
        entry.peFlags = 0;
    }
    const BOOL result = create(description);
    FCHeap::free(description, 0);
    return result;
}

BOOL FCPalette::createFromDib(const FCDib& dib)
{
    if (!dib.hasColorTable() || dib.colorTable() == nullptr)
        return 0;
    return createFromTable(dib.colorTable(), dib.colorCount() > 256 ? 256 : dib.colorCount(), 0);
}

BOOL FCPalette::createFromSurface(const FCVSurface& surface, int shift)
{
    return createFromTable(surface.colorTable(), 256, shift);
}

void FCPalette::release()
{
    if (m_palette != nullptr)
        DeleteObject(m_palette);
    // Cleared so that a second release, or the destructor after one, deletes nothing.
    m_palette = nullptr;
}
