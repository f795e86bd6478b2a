/*
 * Turns the region being painted into rectangles in client coordinates, and cuts drawing on a DC
 * to such rectangles. piecesOf copies the system region of the paint DC, shifts it where needed
 * and has rectsOf read it out; ClipToRects goes the other way and joins rectangles into one clip
 * region.
 */
#include "engine/layers/PaintRegion.h"

#include "core/system/UxOsVersion.h"

namespace paintregion {

namespace {

// A region handle for the time of a call.
class Region {
public:
    Region() : m_handle(CreateRectRgn(0, 0, 0, 0)) {}
    ~Region()
    {
        if (m_handle != nullptr)
            DeleteObject(m_handle);
    }
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;
    HRGN get() const { return m_handle; }

private:
    HRGN m_handle;   // owned
};

} // namespace

bool rectsOf(HRGN region, const FCRect& bounds, std::vector<FCRect>& rects)
{
    const DWORD bytes = GetRegionData(region, 0, nullptr);
    // DWORD units keep the buffer aligned for RGNDATA, with the size rounded up: 33 bytes would
    // take 9 units. A failed size query gives 0 bytes, which the next test rejects before the
    // buffer is read.
    std::vector<DWORD> data((bytes + sizeof(DWORD) - 1) / sizeof(DWORD));
    auto* read = reinterpret_cast<RGNDATA*>(data.data());
    if (bytes < sizeof(RGNDATAHEADER) || GetRegionData(region, bytes, read) != bytes)
        return false;
    const auto* held = reinterpret_cast<const RECT*>(read->Buffer);
    for (DWORD i = 0; i < read->rdh.nCount; ++i) {
        FCRect piece(held[i]);
        if (piece.intersect(bounds))
            rects.push_back(piece);
    }
    return true;
}

std::vector<FCRect> piecesOf(HWND window, const PAINTSTRUCT& paint, const FCRect& bounds)
{
    std::vector<FCRect> pieces;
    Region region;
    if (region.get() != nullptr && GetRandomRgn(paint.hdc, region.get(), SYSRGN) == 1) {
        // The system region is in screen coordinates on NT, in the window's on Windows 9x.
        static const bool windowsNT = UxOsVersion().isAtLeast(-1, 0);
        if (windowsNT) {
            POINT origin = {0, 0};
            MapWindowPoints(window, nullptr, &origin, 1);
            // With the client area at (100, 50) on the screen, a piece at (110, 60) moves to (10,
            // 10).
            OffsetRgn(region.get(), -origin.x, -origin.y);
        }
        // rectsOf adds nothing when it fails, so the fallback below starts from an empty list.
        if (rectsOf(region.get(), bounds, pieces))
            return pieces;
    }
    FCRect painted(paint.rcPaint);
    if (painted.intersect(bounds))
        pieces.push_back(painted);
    return pieces;
}

ClipToRects::ClipToRects(HDC dc, const std::vector<FCRect>& rects) : m_dc(dc)
{
    Region clip, rect;
    for (const FCRect& r : rects) {
        SetRectRgn(rect.get(), r.left(), r.top(), r.right(), r.bottom());
        CombineRgn(clip.get(), clip.get(), rect.get(), RGN_OR);
    }
    // The DC takes a copy, so both regions may be deleted on return. An empty list gives an empty
    // clip, and nothing is drawn.
    SelectClipRgn(m_dc, clip.get());
}

ClipToRects::~ClipToRects()
{
    SelectClipRgn(m_dc, nullptr);
}

} // namespace paintregion
