/*
 * Turns mouse messages over a picture into region ids read from its pixels, and reports a press or
 * a change of region to a callback. onMouse gets the region from hitTest and keeps it in the
 * holder, so linked maps share one hover state. hide and postResult both signal the result event.
 */
#include "engine/viewport/FCClickMap.h"

#include "engine/viewport/FCViewport.h"

FCClickMap::FCClickMap()
    : m_x(0), m_y(0), m_viewport(nullptr), m_ignoreZero(0), m_callback(nullptr), m_linked(nullptr),
      m_hoverId(noRegion), m_backupValid(0), m_lastMouseX(0), m_lastMouseY(0)
{
    m_resultEvent.create(TRUE, FALSE);
}

// The members' own destructors close the event and free the pictures.
FCClickMap::~FCClickMap() = default;

int FCClickMap::hitTest(int x, int y) const
{
    const int ix = x - m_x, iy = y - m_y;
    if (!m_image.hasPicture() || ix < 0 || iy < 0 || ix >= m_image.width() || iy >= m_image.height())
        return noRegion;
    return m_image.getPixel(ix, iy);
}

int FCClickMap::onMouse(UINT message, WPARAM, LPARAM lParam)
{
    m_lastMouseX = LOWORD(lParam);
    m_lastMouseY = HIWORD(lParam);
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
        holder()->m_hoverId = hoverReset;
    else if (message != WM_MOUSEMOVE)
        return 0;
    const int id = hitTest(m_lastMouseX, m_lastMouseY);
    // A miss leaves m_hoverId as it was, so moving off region 5 and back onto it does not call the
    // callback again.
    if (id == noRegion || (m_ignoreZero != 0 && id == 0))
        return 0;
    FCClickMap* owner = holder();
    if (id != owner->m_hoverId && m_callback != nullptr)
        m_callback(owner, message, id);
    owner->m_hoverId = id;
    return 1;
}

int FCClickMap::hide()
{
    int restored = 0;
    if (m_backupValid != 0 && m_viewport != nullptr) {
        m_backup.blt(&m_viewport->m_surface, m_x, m_y, 0, 0, m_backup.width(), m_backup.height(), FCVSurface::keyNone);
        m_viewport->redrawXYWH(m_x, m_y, m_backup.width(), m_backup.height(), FALSE);
        restored = 1;
    }
    m_resultEvent.set();
    m_viewport = nullptr;
    return restored;
}

void FCClickMap::postResult(int value)
{
    FCCriticalSectionLock lock(m_resultLock);
    // Queued before the event is set, so that a woken waiter finds the value.
    m_results.addTail(value);
    m_resultEvent.set();
}
