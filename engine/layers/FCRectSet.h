#pragma once
// The rectangles a layer viewport must redraw. Overlapping rectangles are merged where that
// is cheap to see (a held rectangle lying inside a new one is kept beside it); the union of
// everything added is tracked; with bounds, rectangles are clipped to them and the set
// collapses to the one bounds rectangle once they are covered, after which additions cost
// nothing until clear. Scenario code reaches the fields, so their order is fixed.
//
// Every operation holds the set's own lock (recursive). The layer viewport reads the count
// and walks the list while it holds the lock itself, after its compositor lock.

#include "core/containers/FCXList.h"
#include "core/threads/FCCriticalSection.h"
#include "core/values/FCRect.h"
#include "core/LayoutCheck.h"

class FCRectSet {
public:
    enum : int { flagBoundsCovered = 0x1 };

    FCRectSet();
    virtual ~FCRectSet();
    FCRectSet(const FCRectSet&) = delete;
    FCRectSet& operator=(const FCRectSet&) = delete;

    // An empty rectangle (no width or no height) leaves the set unbounded. The rectangles
    // held stay; the set collects again.
    void setBounds(const FCRect& bounds);
    void add(const FCRect& rect);
    void addRect(int x, int y, int width, int height);
    // Locks this set, then the other.
    void addSet(FCRectSet& other);
    // The union of everything added since clear, or, recomputed, of the rectangles held now.
    // A copy: the set may change as soon as it is returned.
    FCRect boundingRect(bool recompute);
    // Empties the list, the union and the flags; the bounds stay.
    void clear();

    FCCriticalSection& lock() { return m_lock; }
    // Read under lock().
    const FCXList<FCRect>& rects() const { return m_rects; }
    int count() const { return m_rects.count(); }
    bool isBoundsCovered() const { return (m_flags & flagBoundsCovered) != 0; }
    const FCRect& bounds() const { return m_bounds; }

private:
    // c grown by the first held rectangle that overlaps it; that rectangle's node, or null.
    FCXListNode<FCRect>* mergeFirstOverlap(FCRect& c) const;
    void append(const FCRect& rect);
    void collapseToBounds();

    FCXList<FCRect> m_rects;   // owns its rectangles (each node's block holds its rectangle)
    int m_flags;               // flagBoundsCovered
    FCCriticalSection m_lock;  // guards every field
    int m_reserved;            // 0; not used by the engine
    FCRect m_result;           // the last answer of boundingRect
    FCRect m_bounds;           // empty: unbounded
    FCRect m_union;            // of everything added since clear
    friend struct LayoutCheck<FCRectSet>;
};
template<> struct LayoutCheck<FCRectSet> {
    LAYOUT_SIZE(FCRectSet, 116);
    LAYOUT_OFFSET(FCRectSet, m_rects, 4);
    LAYOUT_OFFSET(FCRectSet, m_flags, 16);
    LAYOUT_OFFSET(FCRectSet, m_lock, 20);
    LAYOUT_OFFSET(FCRectSet, m_reserved, 52);
    LAYOUT_OFFSET(FCRectSet, m_result, 56);
    LAYOUT_OFFSET(FCRectSet, m_bounds, 76);
    LAYOUT_OFFSET(FCRectSet, m_union, 96);
};
