#pragma once
// A paint's region as rectangles, and drawing cut to rectangles: pieces invalidated one by
// one before the window painted them (a reveal's blocks) are each painted in their own place,
// never in the box around them, where the view may already hold what is not to show yet.

#include "core/values/FCRect.h"

#include "core/Win32.h"

#include <vector>

namespace paintregion {

// The rectangles of the region the paint's DC covers, in the window's client coordinates and
// each cut to bounds; the paint rectangle cut to bounds when the region cannot be read.
std::vector<FCRect> piecesOf(HWND window, const PAINTSTRUCT& paint, const FCRect& bounds);

// The rectangles of a region, each cut to bounds; false when the region cannot be read.
bool rectsOf(HRGN region, const FCRect& bounds, std::vector<FCRect>& rects);

// Drawing into the DC cut to the rectangles while this lives; no cut after it.
class ClipToRects {
public:
    ClipToRects(HDC dc, const std::vector<FCRect>& rects);
    ~ClipToRects();
    ClipToRects(const ClipToRects&) = delete;
    ClipToRects& operator=(const ClipToRects&) = delete;

private:
    HDC m_dc;   // borrowed from the caller
};

} // namespace paintregion
