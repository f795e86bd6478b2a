#pragma once
// A click map: an 8-bit region image laid over an 8-bit viewport, whose pixels' palette
// indexes are region ids. The viewport offers it the mouse moves and presses; a hit on a
// region other than the one last reported calls the scenario's callback. Scenario code
// builds, shows and waits on click maps and shares this declaration, so the field order is
// fixed. The map has no virtual table: the region image is its first word.

#include "core/containers/FCListEquality.h"
#include "core/containers/FCNList.h"
#include "core/threads/FCCriticalSection.h"
#include "core/threads/FCEvent.h"
#include "core/LayoutCheck.h"
#include "graphics/surface/FCVSurface.h"

#include "core/Win32.h"

class FCViewport;

class FCClickMap {
public:
    // Called on the viewport's window thread with the map that holds the hover state.
    using Callback = void (*)(FCClickMap* map, UINT message, int regionId);

    enum : int {
        noRegion = -1,
        hoverReset = -2,   // after a press, so that the next hit is reported whatever its id
    };

    // No picture shown, no callback, nothing hovered; the result event is made unsignalled
    // (manual reset).
    FCClickMap();
    ~FCClickMap();   // closes the result event
    FCClickMap(const FCClickMap&) = delete;
    FCClickMap& operator=(const FCClickMap&) = delete;

    // The region id under the viewport point (x, y), or noRegion outside the image.
    int hitTest(int x, int y) const;
    // WM_MOUSEMOVE, WM_LBUTTONDOWN and WM_RBUTTONDOWN; 1 when the map took the message.
    int onMouse(UINT message, WPARAM wParam, LPARAM lParam);
    // Puts back what the map covered, wakes whoever waits on it and leaves the viewport.
    // The event stays open: a waiter may still hold its handle. 1 when a backup was put back.
    int hide();
    // Hands a value to whoever waits on the map.
    void postResult(int value);

    // The map whose hover state and callback argument stand for this one.
    FCClickMap* holder() { return m_linked != nullptr ? m_linked : this; }

    FCVSurface m_image;             // palette index = region id; first in the layout
    int m_x;                        // the image's top-left in the viewport
    int m_y;
    FCViewport* m_viewport;         // borrowed; null while the map is not shown
    FCEvent m_resultEvent;          // set by hide and postResult; closed by the destructor
    int m_ignoreZero;               // non-zero: region 0 counts as no region
    Callback m_callback;            // may be null
    FCClickMap* m_linked;           // borrowed; holds the hover state when set
    int m_hoverId;                  // the region last reported; hoverReset after a press
    int m_backupValid;              // non-zero: m_backup holds what the map covers
    FCVSurface m_backup;            // the viewport's pixels under the map's picture
    int m_lastMouseX;               // from the last message (unsigned 16 bits)
    int m_lastMouseY;
    FCCriticalSection m_resultLock; // guards m_results
    FCNList<int> m_results;         // region ids and animation results for the waiter
};
template<> struct LayoutCheck<FCClickMap> {
    LAYOUT_SIZE(FCClickMap, 372);
    LAYOUT_OFFSET(FCClickMap, m_image, 0);
    LAYOUT_OFFSET(FCClickMap, m_x, 140);
    LAYOUT_OFFSET(FCClickMap, m_y, 144);
    LAYOUT_OFFSET(FCClickMap, m_viewport, 148);
    LAYOUT_OFFSET(FCClickMap, m_resultEvent, 152);
    LAYOUT_OFFSET(FCClickMap, m_ignoreZero, 160);
    LAYOUT_OFFSET(FCClickMap, m_callback, 164);
    LAYOUT_OFFSET(FCClickMap, m_linked, 168);
    LAYOUT_OFFSET(FCClickMap, m_hoverId, 172);
    LAYOUT_OFFSET(FCClickMap, m_backupValid, 176);
    LAYOUT_OFFSET(FCClickMap, m_backup, 180);
    LAYOUT_OFFSET(FCClickMap, m_lastMouseX, 320);
    LAYOUT_OFFSET(FCClickMap, m_lastMouseY, 324);
    LAYOUT_OFFSET(FCClickMap, m_resultLock, 328);
    LAYOUT_OFFSET(FCClickMap, m_results, 360);
};

// A viewport's list finds a click map by its first field, the region image: two maps are
// the same when they show the same picture.
template<> struct FCListEquality<FCClickMap> {
    static bool equal(const FCClickMap& element, const FCClickMap& given)
    {
        HBITMAP picture = element.m_image.bitmap();
        return &element == &given || (picture != nullptr && picture == given.m_image.bitmap());
    }
};
