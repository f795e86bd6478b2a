/*
 * Keeps a set of overlay pictures, found by id, and draws them into a 24-bit surface in two
 * passes, back and front. One list, m_all, owns the overlays; m_back and m_front only borrow from
 * it and are refilled by rebuild whenever membership or a priority changes. An overlay therefore
 * has to leave the two draw lists before m_all lets go of it. The methods that touch the lists
 * hold m_lock and call each other while holding it, so the lock must allow the same thread to
 * enter again.
 */
#include "engine/layers/FCOverlayLayers.h"

#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/FCVSurface24.h"

#include <memory>
#include <new>

FCOverlayLayers::FCOverlayLayers() = default;

FCOverlayLayers::~FCOverlayLayers()
{
    clear();
}

// Adding an id that is in use replaces the old overlay, which is gone even if the new one then
// cannot be made. The id -1 is refused because find treats it as no overlay.
void FCOverlayLayers::add(int id, int priority, int flags, int x, int y, const FCVSurface& picture, int sx, int sy,
    int sw, int sh, int dx, int dy, int dw, int dh)
{
    if (id == -1)
        return;
    FCCriticalSectionLock lock(m_lock);
    bool removed = false;
    // Loops until find has no match left, so no second overlay with this id survives. The lists
    // are rebuilt once afterwards instead of on each pass.
    while (remove(id, false))
        removed = true;
    if (removed)
        rebuild();
    std::unique_ptr<FCOverlaySurface> overlay(new (std::nothrow) FCOverlaySurface);
    if (overlay == nullptr)
        return;
    overlay->create(id, priority, flags, x, y, picture, sx, sy, sw, sh, dx, dy, dw, dh);
    // Until the list has accepted the overlay the unique_ptr still owns it, so either failure here
    // deletes it on return.
    if (!overlay->hasPicture() || m_all.addTail(overlay.get(), FCOwnership::owned) == nullptr)
        return;
    overlay.release();
    rebuild();
}

// Compares addresses only and stops at the first match. An overlay that is not in the list is no
// error, which lets remove try both draw lists without knowing which one holds it.
void FCOverlayLayers::unlink(FCXList<FCOverlaySurface>& list, const FCOverlaySurface* overlay)
{
    FCXListIterator<FCOverlaySurface> walk(list);
    while (FCOverlaySurface* element = walk.next()) {
        if (element == overlay) {
            list.removeNode(walk.node(), FCRemoval::destroyNode);
            return;
        }
    }
}

// Returns whether an overlay with this id was there. Passing false for rebuildLists suits a caller
// that removes several and then rebuilds itself, as add does.
bool FCOverlayLayers::remove(int id, bool rebuildLists)
{
    FCCriticalSectionLock lock(m_lock);
    FCOverlaySurface* overlay = find(id);
    if (overlay == nullptr)
        return false;
    // The draw lists never keep an overlay that is gone, rebuilt or not.
    unlink(m_back, overlay);
    unlink(m_front, overlay);
    // Last, because m_all owns the overlay: the pointer must not be used after this.
    unlink(m_all, overlay);
    if (rebuildLists)
        rebuild();
    return true;
}

void FCOverlayLayers::clear()
{
    FCCriticalSectionLock lock(m_lock);
    // The borrowing lists are emptied before the owning one, so they never hold pointers to
    // deleted overlays.
    m_back.removeAll();
    m_front.removeAll();
    m_all.removeAll();
}

void FCOverlayLayers::rebuild()
{
    FCCriticalSectionLock lock(m_lock);
    m_back.removeAll();
    m_front.removeAll();
    FCXListIterator<FCOverlaySurface> walk(m_all);
    while (FCOverlaySurface* overlay = walk.next()) {
        // Only the sign picks the list: 5 goes to the front, -5 to the back. An overlay of
        // priority 0 is in neither, so drawBack and drawFront skip it, though find and dirtyRect
        // still reach it.
        if (overlay->m_priority > 0)
            m_front.addTail(overlay, FCOwnership::borrowed);
        else if (overlay->m_priority < 0)
            m_back.addTail(overlay, FCOwnership::borrowed);
    }
}

// Callers hold m_lock around both this call and their use of the result, since another thread
// could otherwise remove the overlay in between.
FCOverlaySurface* FCOverlayLayers::find(int id)
{
    if (id == -1)
        return nullptr;
    FCCriticalSectionLock lock(m_lock);
    FCXListIterator<FCOverlaySurface> walk(m_all);
    while (FCOverlaySurface* overlay = walk.next()) {
        if (overlay->m_id == id)
            return overlay;
    }
    return nullptr;
}

void* FCOverlayLayers::findSurface(int id)
{
    FCCriticalSectionLock lock(m_lock);
    FCOverlaySurface* overlay = find(id);
    return overlay != nullptr ? overlay->m_picture : nullptr;
}

// An unknown id gives 0, not an error; heightOf does the same.
int FCOverlayLayers::widthOf(int id)
{
    FCCriticalSectionLock lock(m_lock);
    FCOverlaySurface* overlay = find(id);
    return overlay != nullptr ? overlay->pictureWidth() : 0;
}

int FCOverlayLayers::heightOf(int id)
{
    FCCriticalSectionLock lock(m_lock);
    FCOverlaySurface* overlay = find(id);
    return overlay != nullptr ? overlay->pictureHeight() : 0;
}

// Each bit in flags selects one property to change, and the rest stay untouched. The on/off
// properties share the single value, so one call cannot switch one on and another off.
void FCOverlayLayers::setProperties(int id, unsigned flags, int value, UxLayerSurface* layerContent, int x, int y,
    int priority)
{
    FCCriticalSectionLock lock(m_lock);
    FCOverlaySurface* overlay = find(id);
    if (overlay == nullptr)
        return;
    FCVSurface* picture8 = overlay->picture8();
    if ((flags & setMove) != 0)
        overlay->m_area.moveTo(x, y);
    // Palette and pixel mode exist only for 8-bit pictures; for others these bits are ignored.
    if (picture8 != nullptr) {
        if ((flags & setLayerPalette) != 0)
            picture8->setPalette(layerContent);   // only from 8-bit content
        if ((flags & setGlyphMode) != 0)
            picture8->setPixelMode(value != 0 ? FCVSurface::modeGlyph : FCVSurface::modeIndex);
        // Runs after the glyph step, so with both bits given this mode is the one that stays.
        if ((flags & setIndexAlphaMode) != 0)
            picture8->setPixelMode(value != 0 ? FCVSurface::modeIndexAlpha : FCVSurface::modeIndex);
        if ((flags & setAdditive) != 0) {
            const DWORD others = picture8->flags() & ~static_cast<DWORD>(FCVSurface::flagAdditive);
            picture8->setFlags(value != 0 ? others | FCVSurface::flagAdditive : others);
        }
    }
    if ((flags & setProperty) != 0)
        overlay->m_flags = value != 0 ? overlay->m_flags | FCOverlaySurface::flagProperty
                                      : overlay->m_flags & ~FCOverlaySurface::flagProperty;
    if ((flags & setVisible) != 0)
        overlay->m_flags = value != 0 ? overlay->m_flags | FCOverlaySurface::flagVisible
                                      : overlay->m_flags & ~FCOverlaySurface::flagVisible;
    // Priority 0 means no change, so this call cannot set an overlay to 0. A new priority may
    // change its sign, hence the rebuild.
    if (priority != 0 && (flags & keepPriority) == 0) {
        overlay->m_priority = priority;
        rebuild();
    }
}

void FCOverlayLayers::drawOne(int id, const FCVSurface& source, int dx, int dy, int sx, int sy, int width, int height)
{
    FCCriticalSectionLock lock(m_lock);
    FCOverlaySurface* overlay = find(id);
    if (overlay == nullptr || !source.hasPicture())
        return;
    // The overlay holds either an 8-bit or a 24-bit picture, and the source is copied into
    // whichever it has.
    if (FCVSurface* picture = overlay->picture8())
        source.blt(picture, dx, dy, sx, sy, width, height, -2);
    else if (FCVSurface24* picture = overlay->picture24())
        source.blt(picture, dx, dy, sx, sy, width, height, -2);
}

bool FCOverlayLayers::drawList(FCXSortableList<FCOverlaySurface>& list, FCVSurface24* target, int x, int y, int level,
    const FCRect& clip, FCRectSet* dirty)
{
    FCCriticalSectionLock lock(m_lock);
    bool any = false;
    FCXListIterator<FCOverlaySurface> walk(list);
    while (FCOverlaySurface* overlay = walk.next()) {
        // No early exit: every overlay in the list has to draw, and the result only tells whether
        // at least one of them reported drawing.
        if (overlay->drawFrame(target, x, y, level, clip, dirty))
            any = true;
    }
    return any;
}

bool FCOverlayLayers::drawBack(FCVSurface24* target, int x, int y, int level, const FCRect& clip, FCRectSet* dirty,
    const FCVSurface*, const FCVSurface*)
{
    return drawList(m_back, target, x, y, level, clip, dirty);
}

bool FCOverlayLayers::drawFront(FCVSurface24* target, int x, int y, int level, const FCRect& clip, FCRectSet* dirty,
    const FCVSurface*, const FCVSurface*)
{
    return drawList(m_front, target, x, y, level, clip, dirty);
}

// Extends the rectangle the caller passes in and does not reset it first. It walks m_all, so
// visible overlays of priority 0 count too.
void FCOverlayLayers::dirtyRect(FCRect& rect, int x, int y)
{
    FCCriticalSectionLock lock(m_lock);
    FCXListIterator<FCOverlaySurface> walk(m_all);
    while (FCOverlaySurface* overlay = walk.next()) {
        if (overlay->hasPicture() && overlay->isVisible())
            overlay->unionDirty(rect, x, y);
    }
}
