#pragma once
// One of a layer viewport's 200 layers: a picture (its content, 8-bit or 32-bit) placed in
// the layer's source space, of which a source rectangle shows at a destination rectangle of
// the view, with an opacity level and a colour key. A layer may repeat its picture with a
// wrap period, show a resampled copy of a kept picture (the transition surface), draw
// through a protect plane and its group's mask, carry overlays behind and in front of its
// content and 256 slots of animations. Scenario code reads and writes the fields directly,
// so their order is fixed.
//
// The owning viewport's compositor lock guards everything but the animation slots (the
// layer's own lock) and the overlays (their own lock, taken after the compositor's).
//
// Section index:
//   FCLayerSurface.cpp            life, registration, pictures and palettes, dirty areas
//   FCLayerSurfaceDraw.cpp        drawing a dirty rectangle, wrap-around pieces
//   FCLayerSurfaceTransition.cpp  the transition surface and the animation slots

#include "engine/anim/FCAnimationArea.h"
#include "engine/layers/FCOverlayLayers.h"
#include "engine/layers/scobjPalette.h"

#include "graphics/surface/UxLayerSurface.h"

#include "core/containers/FCXList.h"
#include "core/containers/FCXSortableList.h"
#include "core/threads/FCCriticalSection.h"
#include "core/values/FCRect.h"
#include "core/LayoutCheck.h"

class FCLayerAnimation;
class FCLayerViewport;
class FCVSurface;
class FCVSurface24;

// What scenario code hangs on a layer; the layer deletes it when it is reset.
class FCLayerAttachment {
public:
    virtual ~FCLayerAttachment() {}
};

class FCLayerSurface {
public:
    enum : int {
        layerCount = 200,
        slotCount = 256,
        keyNone = -2,                  // colour key: nothing skipped
        keyTopLeft = -1,               // colour key: the content's pixel (0, 0)
        levelOpaque = 16,
        transitionFiltered = 0x800000, // transition flags: scaled, not stretched
    };

    FCLayerSurface();
    virtual ~FCLayerSurface();
    FCLayerSurface(const FCLayerSurface&) = delete;
    FCLayerSurface& operator=(const FCLayerSurface&) = delete;

    // Registration and life.
    void reset();
    bool attach(FCLayerViewport* owner, int index, int priority, int dx, int dy, int width, int height, int sx, int sy);
    void setRects(int dx, int dy, int width, int height, int sx, int sy);
    // kind 1: 8-bit content, 2: 32-bit. The content is width x height at (x, y) of source
    // space; a key of -1 becomes the content's pixel (0, 0).
    void create(int kind, int wrapWidth, int wrapHeight, int x, int y, int width, int height, int key, int level,
        int flag);
    void release();
    void detach();

    // Pictures and palettes. A key of -2 first gives an 8-bit content the picture's whole
    // colour table.
    void putSurface(const FCVSurface& picture, int dx, int dy, int sx, int sy, int width, int height, int key);
    // The entries start .. start + count - 1 that lie within 0..255.
    void setSurfacePalette(const FCVSurface& picture, int start, int count);

    // A changed rectangle of the content (null: the whole destination) goes to the owner's
    // dirty set, when the layer is shown at a level above 0.
    void invalidate(const FCRect* rect);
    int colorKey(bool raw) const;
    FCVSurface* groupValue() const;
    // The destination, with the places of the visible overlays.
    void boundingRect(FCRect& out);
    // Content coordinates to view coordinates, clipped to the destination.
    bool mapToDest(FCRect& rect) const;

    // Drawing one dirty rectangle (view coordinates) into the view; true when anything was
    // drawn. The last argument is not used.
    bool draw(FCVSurface24* target, const FCRect& dirty, int unused);
    // The same for a dirty rectangle already cut to the owner's window, which a compositor
    // reads once for all its rectangles rather than once a layer.
    bool drawWithinWindow(FCVSurface24* target, const FCRect& dirty);

    void releaseTransition();
    void updateTransition();
    void clearSlot(int slot);
    void clearSlots();

    bool hasOverlays() const { return m_overlays.all().count() != 0; }

    // clang-format off
    FCLayerViewport* m_owner;             // borrowed; null while the layer is not registered
    int m_index;                          // 0..199; -1 while not registered
    FCRect m_dest;                        // where the layer shows in the view
    int m_level;                          // opacity 0..16
    FCRect m_source;                      // shown part of source space; the destination's size
    int m_wrapWidth;                      // repeat period in source space
    int m_wrapHeight;
    scobjPalette m_palette;               // for scenario code, from the content
    int m_spare;                          // 100; kept for scenario code
    UxLayerSurface m_content;             // the picture; its surface's owner is this layer
    FCRect m_contentRect;                 // the content's place in source space
    int m_colorKey;                       // -2 none, -1 pixel (0, 0), else index or colour
    int m_visible;
    int m_priority;                       // the priority list's sort key
    int m_wrapEnabled;
    int m_scenarioWordsA[2];              // neither set nor read by the engine
    int m_scenarioWordsB[2];              // 0
    int m_wrapFlags;                      // bit 0 or 1: wrap-around while enabled
    int m_scenarioWordsC[3];              // 0; kept for scenario code
    FCXList<FCAnimationArea> m_areas;     // the layer's animation areas
    int m_scenarioWordD;                  // 0
    FCCriticalSection m_lock;             // guards the animation slots
    FCVSurface* m_canvas;                 // owned 8-bit animation canvas; null when none
    int m_createFlag;                     // bit 0 of the registration flags; kept for scenario code
    FCLayerAnimation* m_slots[slotCount]; // borrowed from scenario code; null when empty
    int m_transitionFlags;                // transitionFiltered
    UxLayerSurface* m_transition;         // owned; null when none
    FCRect m_lastSource;                  // of the last content draw without a group mask
    FCRect m_lastDest;
    FCVSurface* m_protect;                // owned 8-bit plane over source space; null when none
    int m_group;                          // 0..7; -1 none
    FCOverlayLayers m_overlays;
    FCLayerAttachment* m_attached;        // owned; null when none
    // clang-format on

private:
    // Content-space offset to view space.
    int viewOffsetX() const { return m_contentRect.left() + m_dest.left() - m_source.left(); }
    int viewOffsetY() const { return m_contentRect.top() + m_dest.top() - m_source.top(); }
    bool drawWrapped(FCVSurface24* target, const FCRect& clip);
    // Back overlays, the content (when drawContent) of size c at view c's corner from content
    // pixel (px, py), front overlays; overlays cut to clip.
    void drawPiece(FCVSurface24* target, const FCRect& clip, bool drawContent, const FCRect& c, int px, int py);
    void drawContentPiece(FCVSurface24* target, const FCRect& c, int px, int py, bool keepLast);
    void refillPalette() { m_palette.fillFrom(m_content); }
    friend struct LayoutCheck<FCLayerSurface>;
};
template<> struct LayoutCheck<FCLayerSurface> {
    LAYOUT_SIZE(FCLayerSurface, 2392);
    LAYOUT_OFFSET(FCLayerSurface, m_owner, 4);
    LAYOUT_OFFSET(FCLayerSurface, m_index, 8);
    LAYOUT_OFFSET(FCLayerSurface, m_dest, 12);
    LAYOUT_OFFSET(FCLayerSurface, m_level, 32);
    LAYOUT_OFFSET(FCLayerSurface, m_source, 36);
    LAYOUT_OFFSET(FCLayerSurface, m_wrapWidth, 56);
    LAYOUT_OFFSET(FCLayerSurface, m_wrapHeight, 60);
    LAYOUT_OFFSET(FCLayerSurface, m_palette, 64);
    LAYOUT_OFFSET(FCLayerSurface, m_spare, 1096);
    LAYOUT_OFFSET(FCLayerSurface, m_content, 1100);
    LAYOUT_OFFSET(FCLayerSurface, m_contentRect, 1112);
    LAYOUT_OFFSET(FCLayerSurface, m_colorKey, 1132);
    LAYOUT_OFFSET(FCLayerSurface, m_visible, 1136);
    LAYOUT_OFFSET(FCLayerSurface, m_priority, 1140);
    LAYOUT_OFFSET(FCLayerSurface, m_wrapEnabled, 1144);
    LAYOUT_OFFSET(FCLayerSurface, m_scenarioWordsA, 1148);
    LAYOUT_OFFSET(FCLayerSurface, m_scenarioWordsB, 1156);
    LAYOUT_OFFSET(FCLayerSurface, m_wrapFlags, 1164);
    LAYOUT_OFFSET(FCLayerSurface, m_scenarioWordsC, 1168);
    LAYOUT_OFFSET(FCLayerSurface, m_areas, 1180);
    LAYOUT_OFFSET(FCLayerSurface, m_scenarioWordD, 1192);
    LAYOUT_OFFSET(FCLayerSurface, m_lock, 1196);
    LAYOUT_OFFSET(FCLayerSurface, m_canvas, 1228);
    LAYOUT_OFFSET(FCLayerSurface, m_createFlag, 1232);
    LAYOUT_OFFSET(FCLayerSurface, m_slots, 1236);
    LAYOUT_OFFSET(FCLayerSurface, m_transitionFlags, 2260);
    LAYOUT_OFFSET(FCLayerSurface, m_transition, 2264);
    LAYOUT_OFFSET(FCLayerSurface, m_lastSource, 2268);
    LAYOUT_OFFSET(FCLayerSurface, m_lastDest, 2288);
    LAYOUT_OFFSET(FCLayerSurface, m_protect, 2308);
    LAYOUT_OFFSET(FCLayerSurface, m_group, 2312);
    LAYOUT_OFFSET(FCLayerSurface, m_overlays, 2316);
    LAYOUT_OFFSET(FCLayerSurface, m_attached, 2388);
};

// The priority list sorts layers by priority; equal priorities keep their order.
template<> struct FCListSortKey<FCLayerSurface> {
    static int key(const FCLayerSurface& element) { return element.m_priority; }
};
