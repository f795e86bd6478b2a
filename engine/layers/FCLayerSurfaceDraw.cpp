// FCLayerSurface: drawing a dirty rectangle of the view, with or without wrap-around.

#include "engine/layers/FCLayerSurface.h"

#include "engine/layers/FCLayerViewport.h"

#include <algorithm>

namespace {

// The remainder in [0, period) for any value: wrap-around in one step, however far off.
int wrapInto(int value, int period)
{
    const int remainder = value % period;
    return remainder < 0 ? remainder + period : remainder;
}

} // namespace

bool FCLayerSurface::draw(FCVSurface24* target, const FCRect& dirty, int)
{
    if (m_owner == nullptr)
        return false;
    FCRect e(dirty);
    if (!e.intersect(0, 0, m_owner->getWindowWidth(), m_owner->getWindowHeight()))
        return false;
    return drawWithinWindow(target, e);
}

bool FCLayerSurface::drawWithinWindow(FCVSurface24* target, const FCRect& e)
{
    if (m_owner == nullptr || target == nullptr)
        return false;
    if (m_visible == 0 || (m_level <= 0 && !hasOverlays() && m_protect == nullptr))
        return false;
    // A period of 0 cannot repeat: such a layer draws as without wrap-around.
    if (m_wrapEnabled != 0 && (m_wrapFlags & 3) != 0 && m_wrapWidth > 0 && m_wrapHeight > 0)
        return drawWrapped(target, e);

    FCRect c;
    boundingRect(c);
    if (!c.intersect(e))
        return false;
    bool drawContent;
    int px, py;
    if (m_transition != nullptr) {
        updateTransition();
        drawContent = c.intersect(m_dest);
        px = c.left() - m_dest.left();
        py = c.top() - m_dest.top();
    } else {
        const int toSourceX = m_source.left() - m_dest.left(), toSourceY = m_source.top() - m_dest.top();
        c.offset(toSourceX, toSourceY);
        drawContent = c.intersect(m_contentRect);
        px = c.left() - m_contentRect.left();
        py = c.top() - m_contentRect.top();
        c.offset(-toSourceX, -toSourceY);
    }
    drawPiece(target, e, drawContent, c, px, py);
    return drawContent || hasOverlays();
}

void FCLayerSurface::drawPiece(FCVSurface24* target, const FCRect& clip, bool drawContent, const FCRect& c, int px,
    int py)
{
    const bool overlays = hasOverlays();
    if (overlays)
        m_overlays.drawBack(target, m_dest.left(), m_dest.top(), m_level, clip, nullptr, nullptr, nullptr);
    if (drawContent)
        drawContentPiece(target, c, px, py, true);
    if (overlays)
        m_overlays.drawFront(target, m_dest.left(), m_dest.top(), m_level, clip, nullptr, nullptr, nullptr);
}

void FCLayerSurface::drawContentPiece(FCVSurface24* target, const FCRect& c, int px, int py, bool keepLast)
{
    const int x = c.left(), y = c.top(), w = c.width(), h = c.height();
    if (FCVSurface* mask = groupValue()) {
        if (m_protect != nullptr)
            m_content.bltMaskProtectLevel(target, m_protect, mask, x, y, px, py, w, h, m_level, m_colorKey);
        else
            m_content.bltMaskLevel(target, mask, x, y, px, py, w, h, m_level, m_colorKey);
        return;
    }
    if (m_protect != nullptr)
        m_content.bltMaskProtectLevel(target, m_protect, nullptr, x, y, px, py, w, h, m_level, m_colorKey);
    else
        m_content.bltLevel(target, x, y, px, py, w, h, m_level, m_colorKey);
    if (keepLast) {
        m_lastSource = m_source;
        m_lastDest = m_dest;
    }
}

// The dirty part of the destination, in source space, is moved into the first period and
// cut at the period borders into up to four pieces: A in the first period, B beyond the
// right border, C beyond the bottom one, D beyond both. Each piece is cut to the content
// and drawn where its source lies in the view; what a dirty rectangle reaches beyond the
// second period is cut off by the content.
bool FCLayerSurface::drawWrapped(FCVSurface24* target, const FCRect& e)
{
    FCRect c(e);
    if (!c.intersect(m_dest))
        return false;
    const int viewLeft = c.left(), viewTop = c.top();
    c.offset(m_source.left() - m_dest.left(), m_source.top() - m_dest.top());
    c.offset(wrapInto(c.left(), m_wrapWidth) - c.left(), wrapInto(c.top(), m_wrapHeight) - c.top());
    if (m_protect == nullptr && m_level <= 0)
        return false;

    const int w = m_wrapWidth, h = m_wrapHeight;
    const FCRect a(c.left(), c.top(), std::min(c.right(), w), std::min(c.bottom(), h));
    struct Piece {
        FCRect source;   // in the period
        int periodX;     // where the period lies beyond the first one
        int periodY;
    };
    Piece pieces[4];
    int count = 0;
    pieces[count++] = {a, 0, 0};
    const bool right = c.right() > w, below = c.bottom() > h;
    if (right)
        pieces[count++] = {FCRect(0, c.top(), c.right() - w, a.bottom()), w, 0};
    if (below)
        pieces[count++] = {FCRect(c.left(), 0, a.right(), c.bottom() - h), 0, h};
    if (right && below)
        pieces[count++] = {FCRect(0, 0, c.right() - w, c.bottom() - h), w, h};

    bool drawn = false;
    for (int i = 0; i < count; ++i) {
        FCRect source = pieces[i].source;
        if (!source.intersect(m_contentRect))
            continue;
        const int x = viewLeft + source.left() + pieces[i].periodX - c.left();
        const int y = viewTop + source.top() + pieces[i].periodY - c.top();
        const FCRect view(x, y, x + source.width(), y + source.height());
        const bool overlays = hasOverlays();
        if (overlays)
            m_overlays.drawBack(target, m_dest.left(), m_dest.top(), m_level, view, nullptr, nullptr, nullptr);
        drawContentPiece(target, view, source.left() - m_contentRect.left(), source.top() - m_contentRect.top(), false);
        if (overlays)
            m_overlays.drawFront(target, m_dest.left(), m_dest.top(), m_level, view, nullptr, nullptr, nullptr);
        drawn = true;
    }
    return drawn;
}
