// FCVSurface: the colour table, its runs and copies, and the palette fades. Ranges are cut
// to the 256 entries, so no caller can write outside the table.
#include "graphics/surface/FCVSurface.h"

#include "graphics/gdi/FCDib.h"
#include "graphics/kernels/PaletteFade.h"
#include "graphics/surface/UxLayerSurface.h"
#include "graphics/surface/UxLayerVSurface.h"

#include <algorithm>
#include <cstring>

namespace {

// The fade kernels work on raw bytes, four to an entry.
const uint8_t* tableBytes(const RGBQUAD* table) { return reinterpret_cast<const uint8_t*>(table); }
uint8_t* tableBytes(RGBQUAD* table) { return reinterpret_cast<uint8_t*>(table); }

} // namespace

void FCVSurface::showColorTable(const RGBQUAD* table, int count)
{
    if (m_bitmap == nullptr)
        return;
    // This changes only the table of the bitmap, not the one in m_info. fadePaletteTo relies on
    // that to show intermediate colours without losing the stored ones.
    FCDeviceContext* dc = getDC();
    SetDIBColorTable(dc->hdc(), 0, count, table);
    releaseDC();
}

void FCVSurface::showColorTable(int count)
{
    if (m_info != nullptr)
        showColorTable(m_info->bmiColors, count);
}

void FCVSurface::setPaletteEntry(int index, int red, int green, int blue)
{
    if (m_info == nullptr || index < 0 || index >= 256)
        return;
    // Only the stored table changes. The bitmap shows the new colour after showColorTable, so a
    // caller can set many entries and show them once.
    m_info->bmiColors[index] = RGBQUAD{BYTE(blue), BYTE(green), BYTE(red), 0};
}

void FCVSurface::fillPaletteEntries(COLORREF colour, int start, int count)
{
    if (m_info == nullptr)
        return;
    // The part below entry 0 is cut off: start -3 with count 10 becomes start 0 with count 7. A
    // start past the table makes the count negative, and the loop does not run. As with
    // setPaletteEntry, nothing is shown yet.
    if (start < 0) {
        count += start;
        start = 0;
    }
    count = std::min(count, 256 - start);
    for (int i = start; i < start + count; ++i)
        m_info->bmiColors[i] = RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
}

void FCVSurface::setPaletteEntries(const RGBQUAD* table, int start, int count)
{
    if (table == nullptr || m_info == nullptr)
        return;
    // A negative start moves to 0 without shortening the count, unlike in fillPaletteEntries. At
    // the upper end, start 250 with count 20 copies 6 entries.
    start = std::clamp(start, 0, 255);
    count = std::min(count, 256 - start);
    // start applies to both tables: entry i comes from table[i], so the caller's table must reach
    // that far and is not a packed run.
    if (count > 0)
        std::memcpy(m_info->bmiColors + start, table + start, count * sizeof(RGBQUAD));
    showColorTable(256);
}

void FCVSurface::copyPaletteEntries(const RGBQUAD* table, int destination, int source, int count)
{
    if (table == nullptr || m_info == nullptr || destination < 0 || destination > 255 || source < 0 || source > 255)
        return;
    // A count below 1 still copies one entry. The larger of the two positions sets the limit, so
    // that neither table is overrun: destination 250, source 10 and count 20 give 6.
    count = std::min(std::max(count, 1), 256 - std::max(destination, source));
    // The source may be this surface's own table, with the two runs overlapping, hence memmove.
    std::memmove(m_info->bmiColors + destination, table + source, count * sizeof(RGBQUAD));
    showColorTable(256);
}

void FCVSurface::setPalette(const FCVSurface* other)
{
    if (other == nullptr || other->m_info == nullptr || m_info == nullptr)
        return;
    std::memmove(m_info->bmiColors, other->m_info->bmiColors, 256 * sizeof(RGBQUAD));
    showColorTable(256);
}

void FCVSurface::setPalette(const FCDib* dib)
{
    if (dib == nullptr || dib->header() == nullptr || dib->bits() == nullptr || dib->depth() != 8
        || dib->colorTable() == nullptr || m_info == nullptr)
        return;
    // Its colours only: a bit-fields table counts its three masks, which lie before them.
    const int count = std::min(dib->colorCount(), 256);
    std::memcpy(m_info->bmiColors, dib->colorTable(), count * sizeof(RGBQUAD));
    showColorTable(256);
}

void FCVSurface::setPalette(UxLayerSurface* holder)
{
    if (holder != nullptr && holder->kind() == UxLayerSurface::kind8)
        setPalette(static_cast<const FCVSurface*>(holder->surface8()));
}

void FCVSurface::fadePalette(const RGBQUAD* from, const RGBQUAD* to, int step, int steps)
{
    if (steps <= 0 || from == nullptr || to == nullptr)
        return;
    // The last step takes the target's colours exactly, with no interpolation.
    if (step >= steps) {
        setPaletteEntries(to, 0, 256);
        return;
    }
    RGBQUAD result[256];
    palette::fadeLinear(tableBytes(from), tableBytes(to), step, steps, 256, tableBytes(result));
    // Each step overwrites the stored table, so the caller has to keep the starting colours and
    // pass them again in from.
    setPaletteEntries(result, 0, 256);
}

void FCVSurface::fadePaletteTo(const RGBQUAD* target, int step, int steps, int linear)
{
    if (target == nullptr || m_info == nullptr)
        return;
    RGBQUAD* stored = m_info->bmiColors;
    // Within the fade only the bitmap's table changes and the stored colours remain the starting
    // point, so step 5 of 10 is reckoned from the same colours as step 4. Any step outside
    // 0..steps-1, or steps below 1, finishes the fade and stores the target.
    const bool between = step >= 0 && step < steps && steps >= 1;
    if (linear) {
        const int used = static_cast<int>(m_info->bmiHeader.biClrUsed);
        if (used < 0)
            return;
        // Zero in biClrUsed stands for the full table. With 16 used colours the linear fade
        // touches entries 0..15 and leaves the rest.
        const int count = (used == 0 || used > 256) ? 256 : used;
        if (between) {
            RGBQUAD shown[256];
            palette::fadeLinear(tableBytes(stored), tableBytes(target), step, steps, count, tableBytes(shown));
            showColorTable(shown, count);
            return;
        }
        std::memcpy(stored, target, count * sizeof(RGBQUAD));
        showColorTable(count);
        return;
    }
    // The eased fade takes no count and always covers the 256 entries.
    if (between) {
        RGBQUAD shown[256];
        palette::fadeEased(tableBytes(stored), tableBytes(target), step, steps, tableBytes(shown));
        showColorTable(shown, 256);
        return;
    }
    std::memcpy(stored, target, 256 * sizeof(RGBQUAD));
    showColorTable(256);
}
