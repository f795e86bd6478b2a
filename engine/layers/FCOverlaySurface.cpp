/*
 * Keeps an overlay's own copy of a picture behind an untyped pointer and draws it through its
 * area. create empties the object with release before filling it; drawFrame then hands picture,
 * level and cached picture to the area. The kind bits in m_flags alone tell the pointer's real
 * type, so the two must change together.
 */
#include "engine/layers/FCOverlaySurface.h"

#include "engine/layers/FCRectSet.h"

#include "core/Diagnostic.h"
#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/FCVSurface24.h"

#include <new>

namespace {

// A copy of the picture as an FCVSurface or FCVSurface24; null when there is no memory for
// it or for its pixels.
template<class Surface> void* pictureCopy(const FCVSurface& picture)
{
    // The catch covers a constructor that throws. A copy without pixels counts as failed only if
    // the source had some: an empty source gives an empty copy.
    try {
        Surface* copy = new (std::nothrow) Surface(picture);
        if (copy != nullptr && !copy->hasPicture() && picture.hasPicture()) {
            delete copy;
            return nullptr;
        }
        return copy;
    } catch (const NotEnoughMemoryException&) {
        return nullptr;
    }
}

} // namespace

FCOverlaySurface::FCOverlaySurface() : m_picture(nullptr), m_cache(nullptr)
{
    reset();
}

FCOverlaySurface::~FCOverlaySurface()
{
    release();
}

// Drops the pointers without freeing them, so a held picture has to go through release. Area and
// level keep their values.
void FCOverlaySurface::reset()
{
    m_id = -1;
    m_priority = 0;
    m_picture = nullptr;
    m_cache = nullptr;
    m_flags = 0;
}

FCVSurface* FCOverlaySurface::picture8() const
{
    return kind() == kind8 ? static_cast<FCVSurface*>(m_picture) : nullptr;
}

FCVSurface24* FCOverlaySurface::picture24() const
{
    return kind() == kind32 ? static_cast<FCVSurface24*>(m_picture) : nullptr;
}

int FCOverlaySurface::pictureWidth() const
{
    if (FCVSurface* picture = picture8())
        return picture->width();
    FCVSurface24* picture = picture24();
    return picture != nullptr ? picture->width() : 0;
}

int FCOverlaySurface::pictureHeight() const
{
    if (FCVSurface* picture = picture8())
        return picture->height();
    FCVSurface24* picture = picture24();
    return picture != nullptr ? picture->height() : 0;
}

void FCOverlaySurface::release()
{
    // At most one of the two is non-null. They go before reset, which clears the flags that tell
    // the type.
    delete picture8();
    delete picture24();
    delete m_cache;
    reset();
}

void FCOverlaySurface::create(int id, int priority, int flags, int x, int y, const FCVSurface& picture, int sx,
    int sy, int sw, int sh, int dx, int dy, int dw, int dh)
{
    release();
    m_id = id;
    m_priority = priority;
    m_level.set(16);
    if (sw < 0)
        sw = picture.width();
    if (sh < 0)
        sh = picture.height();
    // Bit 0 alone picks the kind. The other kind bits are masked off below, since kind() compares
    // the whole field: 0x83 is stored as 0x81.
    const int kindAsked = (flags & 1) != 0 ? kind32 : kind8;
    m_picture = kindAsked == kind32 ? pictureCopy<FCVSurface24>(picture) : pictureCopy<FCVSurface>(picture);
    if (m_picture == nullptr)
        return;   // an overlay without a picture, which the collection leaves out
    m_flags = (flags & ~kindMask) | kindAsked;
    m_area.set(x, y, sx, sy, sw, sh, dx, dy, dw < 0 ? sw : dw, dh < 0 ? sh : dh);
}

bool FCOverlaySurface::drawFrame(FCVSurface24* target, int x, int y, int level, const FCRect& clip, FCRectSet* dirty)
{
    if (m_picture == nullptr || !isVisible())
        return false;
    if (level < 0)
        level = m_level.m_current;
    const bool drawn = kind() == kind32
        ? m_area.drawTo24(picture24(), target, &clip, level, x, y, &m_cache, nullptr, nullptr)
        : m_area.drawTo8(picture8(), target, &clip, level, x, y, &m_cache, nullptr, nullptr);
    // The old places are cleared only when a dirty set is given, and after the area has added its
    // rectangles.
    if (dirty != nullptr) {
        if (drawn)
            m_area.addDirtyRects(dirty, x, y);
        m_area.m_oldDestination = FCRect();
        m_area.m_previousDestination = FCRect();
    }
    // A level passed in becomes the overlay's own, so a later call with a level below 0 uses it
    // again.
    m_level.m_current = level;
    return true;
}

void FCOverlaySurface::unionDirty(FCRect& rect, int x, int y) const
{
    m_area.unionDirtyRect(rect, x, y);
}
