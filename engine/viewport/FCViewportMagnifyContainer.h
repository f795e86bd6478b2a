#pragma once
// One magnify record of an 8-bit viewport: an enlarged copy of a block of that viewport's
// picture into the top-left of another viewport. Scenario code fills these 28-byte records
// into the viewport's list, so the seven words keep their order.

#include "core/LayoutCheck.h"

class FCViewport;
class FCVSurface;

struct FCViewportMagnifyContainer {
    // Copies the block of source, scaled by the two factors (-1, 0 and 1 copy as they are,
    // above 1 repeats pixels, below -1 skips them), into the target's picture at (0, 0). The
    // target window is not repainted here: the caller does that once its lock is released.
    void draw(FCVSurface* source) const;

    FCViewport* m_target;   // borrowed; dropped from every record when that viewport goes
    int m_sourceX;
    int m_sourceY;
    int m_width;
    int m_height;
    int m_zoomX;
    int m_zoomY;
};
template<> struct LayoutCheck<FCViewportMagnifyContainer> {
    LAYOUT_SIZE(FCViewportMagnifyContainer, 28);
    LAYOUT_OFFSET(FCViewportMagnifyContainer, m_target, 0);
    LAYOUT_OFFSET(FCViewportMagnifyContainer, m_zoomY, 24);
};
