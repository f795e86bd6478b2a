/*
 * Animates a source and a destination rectangle and draws a picture from the one into the other,
 * directly when their sizes agree and through a scaled copy when they differ. calc and moveTo
 * remember the place the destination leaves, and the dirty rectangle methods report it. Each calc
 * of a moving destination overwrites that place, so the dirty rectangles have to be collected
 * before the next one. Drawing notes both rectangles, and the scaled copy is rebuilt when they
 * have changed since.
 */
#include "engine/anim/UxAreaData.h"

#include "engine/anim/Easing.h"
#include "engine/layers/FCRectSet.h"

#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/FCVSurface24.h"

#include <new>

namespace {

// Each edge of from eased towards to.
FCRect easeRect(int mode, const FCRect& from, const FCRect& to, DWORD t, DWORD duration)
{
    // With equal sizes in from and to, opposite edges get the same delta and the size holds during
    // the move: left 0 to 100 and right 40 to 140 both ease by 100.
    return FCRect(from.left() + easeDelta(mode, to.left() - from.left(), t, duration),
        from.top() + easeDelta(mode, to.top() - from.top(), t, duration),
        from.right() + easeDelta(mode, to.right() - from.right(), t, duration),
        from.bottom() + easeDelta(mode, to.bottom() - from.bottom(), t, duration));
}

bool sameSize(const FCRect& a, const FCRect& b)
{
    return a.width() == b.width() && a.height() == b.height();
}

// The plain blend of each depth when neither plane is given.
void bltPlain(FCVSurface24* picture, FCVSurface24* target, int dx, int dy, int sx, int sy, int w, int h, int level)
{
    picture->bltLevel(target, dx, dy, sx, sy, w, h, level);
}

void bltPlain(FCVSurface* picture, FCVSurface24* target, int dx, int dy, int sx, int sy, int w, int h, int level)
{
    picture->bltLevelKeyed(target, dx, dy, sx, sy, w, h, level, -2);
}

// The block blended through the protect plane and the mask, or the mask alone, or plainly.
template<class Picture>
void bltThrough(Picture* picture, FCVSurface24* target, const FCVSurface* mask, const FCVSurface* protect, int dx,
    int dy, int sx, int sy, int w, int h, int level)
{
    if (protect != nullptr)
        picture->bltMaskProtectLevel(target, protect, mask, dx, dy, sx, sy, w, h, level, -2);
    else if (mask != nullptr)
        picture->bltMaskLevel(target, mask, dx, dy, sx, sy, w, h, level, -2);
    else
        bltPlain(picture, target, dx, dy, sx, sy, w, h, level);
}

// The scaler works on 32 bits: an 8-bit picture is copied, its alpha plane with it.
FCVSurface24* deepPicture(FCVSurface24* picture, FCVSurface24&)
{
    return picture;
}

FCVSurface24* deepPicture(FCVSurface* picture, FCVSurface24& holder)
{
    holder.assign(*picture);
    return &holder;
}

} // namespace

UxAreaData::UxAreaData() : m_reserved(0)
{
}

void UxAreaData::set(int px, int py, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh)
{
    m_point = FCPoint(px, py);
    m_source = FCRect(sx, sy, sx + sw, sy + sh);
    m_destination = FCRect(dx, dy, dx + (dw > 0 ? dw : sw), dy + (dh > 0 ? dh : sh));
    // Empty ends put both rectangles at rest, and empty drawn rectangles make isChanged true for a
    // non-empty area, which forces a fresh scaled copy. The destination replaced here is not
    // remembered.
    m_sourceStart = m_sourceEnd = m_destinationStart = m_destinationEnd = FCRect();
    m_previousDestination = m_drawnSource = m_drawnDestination = FCRect();
    m_duration = 0;
    m_defaultMode = 0;
    m_reserved = 0;
}

void UxAreaData::calc(DWORD t, int mode)
{
    if (mode < 0)
        mode = m_defaultMode;
    // From t = m_duration on the end is taken as it stands, so the move lands exactly and a
    // duration of 0 does not reach the easing.
    if (!m_sourceStart.isEmpty() && !m_sourceEnd.isEmpty())
        m_source = t < m_duration ? easeRect(mode, m_sourceStart, m_sourceEnd, t, m_duration) : m_sourceEnd;
    if (!m_destinationStart.isEmpty() && !m_destinationEnd.isEmpty()) {
        m_previousDestination = m_destination;
        m_destination =
            t < m_duration ? easeRect(mode, m_destinationStart, m_destinationEnd, t, m_duration) : m_destinationEnd;
    }
}

void UxAreaData::moveTo(int x, int y)
{
    // A move to the same place leaves m_oldDestination alone, so the last real move stays in the
    // dirty rectangles.
    if (x == m_destination.left() && y == m_destination.top())
        return;
    const int dx = x - m_destination.left(), dy = y - m_destination.top();
    m_oldDestination = m_destination;
    m_destination.offset(dx, dy);
    // The ends shift by the same amount, or the next calc would pull a running move back to its
    // old path.
    m_destinationStart.offset(dx, dy);
    m_destinationEnd.offset(dx, dy);
}

bool UxAreaData::isChanged() const
{
    return m_source != m_drawnSource || m_destination != m_drawnDestination;
}

bool UxAreaData::workingRect(const FCRect* clip, int x, int y, FCRect& w) const
{
    if (clip != nullptr) {
        w = *clip;
        w.offset(-x, -y);
    } else {
        w = m_destination;
    }
    return w.intersect(m_destination);
}

template<class Picture>
bool UxAreaData::drawSameSize(Picture* picture, FCVSurface24* target, const FCRect* clip, int level, int x, int y,
    const FCVSurface* mask, const FCVSurface* protect)
{
    FCRect w;
    const bool drawn = workingRect(clip, x, y, w);
    if (drawn) {
        const int dx = x + w.left(), dy = y + w.top();
        // What the clip cuts off the destination is skipped in the source too: source left 10,
        // destination left 50 and a first visible column of 60 give sx = 20.
        const int sx = m_source.left() + w.left() - m_destination.left();
        const int sy = m_source.top() + w.top() - m_destination.top();
        bltThrough(picture, target, mask, protect, dx, dy, sx, sy, w.width(), w.height(), level);
    }
    m_drawnSource = m_source;
    m_drawnDestination = m_destination;
    return drawn;
}

template<class Picture>
bool UxAreaData::drawScaled(Picture* picture, FCVSurface24* target, const FCRect* clip, int level, int x, int y,
    FCVSurface24** cache, const FCVSurface* mask, const FCVSurface* protect)
{
    FCRect w;
    // An empty source stops here, before its width and height are used as divisors. This return
    // leaves the drawn rectangles alone: noting them without rebuilding the cache would let a
    // later draw take the old copy for current.
    if (cache == nullptr || m_source.isEmpty() || !workingRect(clip, x, y, w))
        return false;
    // The cache holds the picture scaled as a whole up to the destination's far corner, so
    // that its point (ox, oy) lies on the destination's top-left.
    const int width = m_destination.width(), height = m_destination.height();
    // A source from 10 to 30 drawn 40 wide gives ox = 10 * 40 / 20 = 20 and a cache 60 wide, with
    // the scaled block in its columns 20 to 59.
    const int ox = m_source.left() * width / m_source.width(), oy = m_source.top() * height / m_source.height();
    const int cacheWidth = ox + width, cacheHeight = oy + height;
    FCVSurface24*& scaled = *cache;
    // The picture's pixels are not compared; a caller that changes them under still rectangles has
    // to drop the cache to see them.
    if (isChanged() || scaled == nullptr || scaled->width() != cacheWidth || scaled->height() != cacheHeight) {
        if (scaled == nullptr)
            scaled = new (std::nothrow) FCVSurface24(cacheWidth, cacheHeight);
        else
            scaled->create(cacheWidth, cacheHeight);
        if (scaled == nullptr)
            return false;
        FCVSurface24 holder(false);
        FCVSurface24* deep = deepPicture(picture, holder);
        const FCRect into(ox, oy, cacheWidth, cacheHeight);
        deep->scaleLanczosTo(scaled, into, m_source);
        if (deep->hasAlpha()) {
            scaled->createAlpha(0);
            deep->scaleAlphaTo(scaled, into, m_source);
        }
    }
    const int cacheLeft = m_destination.left() - ox, cacheTop = m_destination.top() - oy;
    // The cut matters for a source that starts below 0: left -10, width 20, drawn 40 wide gives ox
    // = -20, and the cache begins 20 columns inside the destination.
    const bool drawn = w.intersect(FCRect().setXYWH(cacheLeft, cacheTop, cacheWidth, cacheHeight));
    if (drawn) {
        const int dx = x + w.left(), dy = y + w.top(), sx = w.left() - cacheLeft, sy = w.top() - cacheTop;
        bltThrough(scaled, target, mask, protect, dx, dy, sx, sy, w.width(), w.height(), level);
    }
    m_drawnSource = m_source;
    m_drawnDestination = m_destination;
    return drawn;
}

template<class Picture>
bool UxAreaData::draw(Picture* picture, FCVSurface24* target, const FCRect* clip, int level, int x, int y,
    FCVSurface24** cache, const FCVSurface* mask, const FCVSurface* protect)
{
    if (picture == nullptr || target == nullptr || m_destination.isEmpty())
        return false;
    if (!sameSize(m_source, m_destination))
        return drawScaled(picture, target, clip, level, x, y, cache, mask, protect);
    return drawSameSize(picture, target, clip, level, x, y, mask, protect);
}

// The templates are defined in this source file, so these two plain members are the way in for
// other files, one for each depth.
bool UxAreaData::drawTo24(FCVSurface24* picture, FCVSurface24* target, const FCRect* clip, int level, int x, int y,
    FCVSurface24** cache, const FCVSurface* mask, const FCVSurface* protect)
{
    return draw(picture, target, clip, level, x, y, cache, mask, protect);
}

bool UxAreaData::drawTo8(FCVSurface* picture, FCVSurface24* target, const FCRect* clip, int level, int x, int y,
    FCVSurface24** cache, const FCVSurface* mask, const FCVSurface* protect)
{
    return draw(picture, target, clip, level, x, y, cache, mask, protect);
}

void UxAreaData::addDirtyRects(FCRectSet* set, int x, int y) const
{
    if (set == nullptr)
        return;
    if (!m_previousDestination.isEmpty())
        set->add(FCRect(m_previousDestination).offset(x, y));
    if (!m_oldDestination.isEmpty())
        set->add(FCRect(m_oldDestination).offset(x, y));
    set->add(FCRect(m_destination).offset(x, y));
}

void UxAreaData::unionDirtyRect(FCRect& rect, int x, int y) const
{
    // rect grows from what the caller passes in, so one rectangle can gather several areas.
    if (!m_previousDestination.isEmpty())
        rect.unite(FCRect(m_previousDestination).offset(x, y));
    if (!m_oldDestination.isEmpty())
        rect.unite(FCRect(m_oldDestination).offset(x, y));
    rect.unite(FCRect(m_destination).offset(x, y));
}
