#pragma once
// One overlay of a layer: a small picture with an id and a priority, drawn behind the layer's
// content (priority below 0) or in front of it (above 0), placed by an animated area and
// drawn at an animated opacity level. Scenario code creates and changes overlays through
// these fields, so their order is fixed.

#include "engine/anim/UxAreaData.h"
#include "engine/anim/UxCalcData.h"

#include "core/containers/FCListEquality.h"
#include "core/containers/FCXSortableList.h"
#include "core/values/FCRect.h"
#include "core/LayoutCheck.h"

class FCRectSet;
class FCVSurface;
class FCVSurface24;

class FCOverlaySurface {
public:
    enum : int {
        kindMask = 0xF,
        kind8 = 0,        // an 8-bit picture
        kind32 = 1,       // a 32-bit picture
        flagVisible = 0x80,
        flagProperty = 0x100,   // scenario code's own; the engine never reads it
    };

    FCOverlaySurface();    // empty: id -1
    virtual ~FCOverlaySurface();
    FCOverlaySurface(const FCOverlaySurface&) = delete;
    FCOverlaySurface& operator=(const FCOverlaySurface&) = delete;

    // A copy of picture, 32-bit when flags has bit 0; sw, sh below 0 mean the picture's size,
    // dw, dh below 0 the source's. The level starts at 16. Without memory for the copy the
    // overlay is left without a picture.
    void create(int id, int priority, int flags, int x, int y, const FCVSurface& picture, int sx, int sy, int sw,
        int sh, int dx, int dy, int dw, int dh);
    void release();
    void reset();

    // Draws into the 32-bit target at (x, y), cut to clip, at level (below 0: the overlay's
    // own), and adds what changed to the dirty set. False when it has no picture or is hidden.
    bool drawFrame(FCVSurface24* target, int x, int y, int level, const FCRect& clip, FCRectSet* dirty);
    void unionDirty(FCRect& rect, int x, int y) const;

    int kind() const { return m_flags & kindMask; }
    bool isVisible() const { return (m_flags & flagVisible) != 0; }
    bool hasPicture() const { return m_picture != nullptr; }
    FCVSurface* picture8() const;     // null unless an 8-bit picture is held
    FCVSurface24* picture24() const;  // null unless a 32-bit picture is held
    int pictureWidth() const;
    int pictureHeight() const;        // absolute

    int m_id;                  // -1 when empty
    int m_priority;            // the draw lists' sort key; 0 is drawn nowhere
    void* m_picture;           // owned FCVSurface (kind8) or FCVSurface24 (kind32)
    FCVSurface24* m_cache;     // owned scaled picture, when the area scales
    UxAreaData m_area;
    UxIntData m_level;         // 0..16
    int m_flags;               // kind, flagVisible, flagProperty
};
template<> struct LayoutCheck<FCOverlaySurface> {
    LAYOUT_SIZE(FCOverlaySurface, 276);
    LAYOUT_OFFSET(FCOverlaySurface, m_id, 4);
    LAYOUT_OFFSET(FCOverlaySurface, m_priority, 8);
    LAYOUT_OFFSET(FCOverlaySurface, m_picture, 12);
    LAYOUT_OFFSET(FCOverlaySurface, m_cache, 16);
    LAYOUT_OFFSET(FCOverlaySurface, m_area, 20);
    LAYOUT_OFFSET(FCOverlaySurface, m_level, 248);
    LAYOUT_OFFSET(FCOverlaySurface, m_flags, 272);
};

// Overlay lists find an overlay by its id and sort by priority.
template<> struct FCListEquality<FCOverlaySurface> {
    static bool equal(const FCOverlaySurface& element, const FCOverlaySurface& given)
    {
        return element.m_id == given.m_id;
    }
};
template<> struct FCListSortKey<FCOverlaySurface> {
    static int key(const FCOverlaySurface& element) { return element.m_priority; }
};
