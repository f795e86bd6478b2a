#pragma once
// The overlays of one layer: all of them (owned), and the two draw lists by ascending
// priority, behind the content (below 0) and in front of it (above 0). Every operation holds
// the collection's lock (recursive) for its whole run, drawing included; a layer viewport
// takes its compositor lock first. Scenario code reaches the fields, so their order is fixed.

#include "engine/layers/FCOverlaySurface.h"

#include "core/containers/FCXList.h"
#include "core/containers/FCXSortableList.h"
#include "core/threads/FCCriticalSection.h"
#include "core/LayoutCheck.h"

class FCRectSet;
class FCVSurface;
class FCVSurface24;
class UxLayerSurface;

class FCOverlayLayers {
public:
    // setProperties flags, applied in this order: 0x20, 0x02, 0x04, 0x08, 0x10, 0x100, 0x01.
    enum : unsigned {
        setVisible = 0x01,
        setLayerPalette = 0x02,     // 8-bit overlays over 8-bit layer content
        setGlyphMode = 0x04,        // 8-bit overlays only
        setIndexAlphaMode = 0x08,   // 8-bit overlays only
        setAdditive = 0x10,         // 8-bit overlays only
        setMove = 0x20,
        keepPriority = 0x40,
        setProperty = 0x100,
    };

    FCOverlayLayers();
    virtual ~FCOverlayLayers();
    FCOverlayLayers(const FCOverlayLayers&) = delete;
    FCOverlayLayers& operator=(const FCOverlayLayers&) = delete;

    // Replaces any overlay of that id by a new one (FCOverlaySurface::create); id -1 does
    // nothing.
    void add(int id, int priority, int flags, int x, int y, const FCVSurface& picture, int sx, int sy, int sw, int sh,
        int dx, int dy, int dw, int dh);
    // Deletes the overlay of that id; false when there was none. It leaves the draw lists
    // even without the rebuild, which only sorts them anew.
    bool remove(int id, bool rebuild);
    void clear();
    void rebuild();

    FCOverlaySurface* find(int id);
    void* findSurface(int id);   // an FCVSurface or an FCVSurface24 by the overlay's kind, or null
    int widthOf(int id);
    int heightOf(int id);        // absolute

    // layerContent: the layer's picture, whose colour table setLayerPalette takes when 8-bit.
    // (x, y): where setMove puts the destination. A priority of 0 is left as it is.
    void setProperties(int id, unsigned flags, int value, UxLayerSurface* layerContent, int x, int y, int priority);
    // Copies a block of source into the overlay's picture, opaque, of either depth.
    void drawOne(int id, const FCVSurface& source, int dx, int dy, int sx, int sy, int width, int height);

    // Every overlay of the list in list order; true when any of them drew. The planes are
    // not used.
    bool drawBack(FCVSurface24* target, int x, int y, int level, const FCRect& clip, FCRectSet* dirty,
        const FCVSurface* plane1, const FCVSurface* plane2);
    bool drawFront(FCVSurface24* target, int x, int y, int level, const FCRect& clip, FCRectSet* dirty,
        const FCVSurface* plane1, const FCVSurface* plane2);
    // Unites the places of every visible overlay with a picture, offset by (x, y), into rect.
    void dirtyRect(FCRect& rect, int x, int y);

    FCCriticalSection& lock() { return m_lock; }
    const FCXList<FCOverlaySurface>& all() const { return m_all; }
    const FCXSortableList<FCOverlaySurface>& back() const { return m_back; }
    const FCXSortableList<FCOverlaySurface>& front() const { return m_front; }

private:
    bool drawList(FCXSortableList<FCOverlaySurface>& list, FCVSurface24* target, int x, int y, int level,
        const FCRect& clip, FCRectSet* dirty);
    static void unlink(FCXList<FCOverlaySurface>& list, const FCOverlaySurface* overlay);

    FCCriticalSection m_lock;                  // guards the three lists and the overlays
    FCXList<FCOverlaySurface> m_all;           // owns the overlays
    FCXSortableList<FCOverlaySurface> m_back;  // borrowed from m_all: priority below 0
    FCXSortableList<FCOverlaySurface> m_front; // borrowed from m_all: priority above 0
    friend struct LayoutCheck<FCOverlayLayers>;
};
template<> struct LayoutCheck<FCOverlayLayers> {
    LAYOUT_SIZE(FCOverlayLayers, 72);
    LAYOUT_OFFSET(FCOverlayLayers, m_lock, 4);
    LAYOUT_OFFSET(FCOverlayLayers, m_all, 36);
    LAYOUT_OFFSET(FCOverlayLayers, m_back, 48);
    LAYOUT_OFFSET(FCOverlayLayers, m_front, 60);
};
