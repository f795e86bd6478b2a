// FCViewport's magnify records, and the list of live viewports that lets a viewport that
// goes away be dropped from every record naming it.

#include "engine/viewport/FCViewport.h"

namespace {

struct LiveViewports {
    FCCriticalSection lock;      // taken before any viewport's magnify lock
    FCXList<FCViewport> list;    // borrowed; every viewport between construction and destruction
};

LiveViewports& liveViewports()
{
    static LiveViewports live;
    return live;
}

} // namespace

void FCViewport::registerLive()
{
    LiveViewports& live = liveViewports();
    FCCriticalSectionLock lock(live.lock);
    live.list.addTail(this, FCOwnership::borrowed);
}

void FCViewport::unregisterLive()
{
    LiveViewports& live = liveViewports();
    FCCriticalSectionLock lock(live.lock);
    live.list.remove(this, FCRemoval::unlinkOnly);
    // A drawing into this viewport holds its source's magnify lock, so once every list is
    // cleaned no drawing reaches this viewport any more.
    FCXListIterator<FCViewport> walk(live.list);
    while (FCViewport* viewport = walk.next())
        viewport->dropRecordsNaming(this);
    dropRecordsNaming(this);
}

void FCViewport::dropRecordsNaming(const FCViewport* target)
{
    FCCriticalSectionLock lock(m_magnifyLock);
    FCNListNode<FCViewportMagnifyContainer>* node = m_magnify.head();
    for (int left = m_magnify.count(); left > 0; --left) {
        FCNListNode<FCViewportMagnifyContainer>* next = node->m_next;
        if (node->m_value.m_target == target)
            m_magnify.removeNode(node);
        node = next;
    }
}

void FCViewport::drawMagnify(const FCRect& rect)
{
    // Targets are repainted after the lock is released: the window thread may be waiting
    // for it while it destroys one of them, and a repaint waits for the window thread.
    FCNList<HWND> repaint;
    {
        FCCriticalSectionLock lock(m_magnifyLock);
        FCNListIterator<FCViewportMagnifyContainer> walk(m_magnify);
        while (const FCViewportMagnifyContainer* record = walk.next()) {
            const FCRect block(record->m_sourceX, record->m_sourceY, record->m_width, record->m_height);
            if (record->m_target == nullptr || !block.intersects(rect))
                continue;
            record->draw(&m_surface);
            repaint.addTail(record->m_target->getHandle());
        }
    }
    FCNListIterator<HWND> walk(repaint);
    while (const HWND* window = walk.next()) {
        if (*window != nullptr && IsWindow(*window)) {
            InvalidateRect(*window, nullptr, FALSE);
            UpdateWindow(*window);
        }
    }
}
