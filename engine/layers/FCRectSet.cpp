#include "engine/layers/FCRectSet.h"

#include <new>

namespace {

// A held rectangle and its list node in one block, one allocation for both: the node
// borrows the rectangle beside it, and destroying the node frees the block.
struct HeldRect : FCXListNode<FCRect> {
    explicit HeldRect(const FCRect& rect) : FCXListNode<FCRect>(&m_rect, FCOwnership::borrowed), m_rect(rect) {}
    FCRect m_rect;
};

} // namespace

FCRectSet::FCRectSet() : m_flags(0), m_reserved(0)
{
}

FCRectSet::~FCRectSet() = default;

void FCRectSet::setBounds(const FCRect& bounds)
{
    FCCriticalSectionLock guard(m_lock);
    m_bounds = bounds;
    m_flags &= ~flagBoundsCovered;
}

void FCRectSet::addRect(int x, int y, int width, int height)
{
    add(FCRect(x, y, x + width, y + height));
}

void FCRectSet::add(const FCRect& rect)
{
    FCCriticalSectionLock guard(m_lock);
    if (isBoundsCovered())
        return;
    const bool bounded = !m_bounds.isEmpty();
    FCRect c(rect);
    if (bounded && !c.intersect(m_bounds))
        return;
    // Every held rectangle lies inside the union: one that meets no part of it overlaps none.
    const bool mayOverlap = c.intersects(m_union);
    m_union.unite(c);
    if (!mayOverlap && !(bounded && c.contains(m_bounds))) {
        append(c);
        return;
    }
    for (;;) {
        const FCRect before(c);
        FCXListNode<FCRect>* merged = mergeFirstOverlap(c);
        // Checked also when nothing merged: one rectangle alone may cover the bounds.
        if (bounded && c.contains(m_bounds)) {
            collapseToBounds();
            return;
        }
        if (c == before) {
            append(c);
            return;
        }
        m_rects.removeNode(merged, FCRemoval::destroyNode);
    }
}

FCXListNode<FCRect>* FCRectSet::mergeFirstOverlap(FCRect& c) const
{
    FCXListIterator<FCRect> walk(m_rects);
    while (const FCRect* held = walk.next()) {
        if (held->intersects(c)) {
            c.unite(*held);
            return walk.node();
        }
    }
    return nullptr;
}

void FCRectSet::append(const FCRect& rect)
{
    // Without memory the rectangle is dropped, as the list drops what it cannot hold.
    m_rects.linkTail(new (std::nothrow) HeldRect(rect));
}

void FCRectSet::collapseToBounds()
{
    m_rects.removeAll();
    append(m_bounds);
    m_union = m_bounds;
    m_flags |= flagBoundsCovered;
}

void FCRectSet::addSet(FCRectSet& other)
{
    FCCriticalSectionLock guard(m_lock);
    FCCriticalSectionLock otherGuard(other.m_lock);
    FCXListIterator<FCRect> walk(other.m_rects);
    while (const FCRect* held = walk.next())
        add(*held);
}

FCRect FCRectSet::boundingRect(bool recompute)
{
    FCCriticalSectionLock guard(m_lock);
    FCRect result;
    if (recompute) {
        FCXListIterator<FCRect> walk(m_rects);
        while (const FCRect* held = walk.next())
            result.unite(*held);
    } else {
        result = m_union;
    }
    m_result = result;
    return result;
}

void FCRectSet::clear()
{
    FCCriticalSectionLock guard(m_lock);
    m_rects.removeAll();
    m_union = FCRect();
    m_flags = 0;
}
