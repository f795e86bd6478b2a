// FCLayerSurface: life, registration, pictures and palettes, dirty areas.

#include "engine/layers/FCLayerSurface.h"

#include "engine/layers/FCLayerAnimation.h"
#include "engine/layers/FCLayerViewport.h"

#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/UxLayerVSurface.h"

#include <algorithm>

namespace {

// Carries a content change from the surface code to the layer, which maps it into the view; a null
// rectangle passes through as the whole destination.
void forwardToLayer(FCLayerSurface* layer, const FCRect* rect)
{
    layer->invalidate(rect);
}

// The layer-owned surfaces report their changed rectangles here from the start.
const bool forwardInstalled = (setLayerInvalidation(&forwardToLayer), true);

} // namespace

FCLayerSurface::FCLayerSurface()
    : m_owner(nullptr), m_index(-1), m_level(levelOpaque), m_wrapWidth(0), m_wrapHeight(0), m_spare(100),
      m_colorKey(keyNone), m_visible(0), m_priority(0), m_wrapEnabled(0), m_scenarioWordsA{0, 0},
      m_scenarioWordsB{0, 0}, m_wrapFlags(0), m_scenarioWordsC{0, 0, 0}, m_scenarioWordD(0), m_canvas(nullptr),
      m_createFlag(0), m_slots{}, m_transitionFlags(0), m_transition(nullptr), m_protect(nullptr), m_group(-1),
      m_attached(nullptr)
{
    (void)forwardInstalled;
    // reset deletes m_attached, so the initialiser list must have made it null first.
    reset();
}

FCLayerSurface::~FCLayerSurface()
{
    release();
    // release leaves the attachment alone; outside this destructor, reset deletes it.
    delete m_attached;
}

// Returns the registration fields to their defaults but frees neither the content, the protect
// plane nor the transition surface. Call release first, as detach does, when those should go.
void FCLayerSurface::reset()
{
    m_owner = nullptr;
    m_index = -1;
    m_dest = FCRect();
    m_level = levelOpaque;
    m_wrapWidth = 0;
    m_wrapHeight = 0;
    m_spare = 100;
    m_content.setOwner(this);
    m_colorKey = keyNone;
    m_visible = 0;
    m_priority = 0;
    m_wrapEnabled = 0;
    m_scenarioWordsB[0] = m_scenarioWordsB[1] = 0;
    m_wrapFlags = 0;
    m_scenarioWordsC[0] = m_scenarioWordsC[1] = m_scenarioWordsC[2] = 0;
    m_scenarioWordD = 0;
    m_group = -1;
    delete m_attached;
    m_attached = nullptr;
    // A transition surface still held belongs to whoever reset the layer without release.
    m_transitionFlags = 0;
    m_transition = nullptr;
}

bool FCLayerSurface::attach(FCLayerViewport* owner, int index, int priority, int dx, int dy, int width, int height,
    int sx, int sy)
{
    // A layer that already has an owner is refused unchanged; it must be detached before it can be
    // registered again.
    if (m_owner != nullptr)
        return false;
    m_index = index;
    m_priority = priority;
    setRects(dx, dy, width, height, sx, sy);
    m_owner = owner;
    return true;
}

// Source and destination get the same size, and a width or height of zero or less keeps the
// current one. With a destination 100 wide and 50 high, a request for 0 by 30 gives 100 by 30 in
// both.
void FCLayerSurface::setRects(int dx, int dy, int width, int height, int sx, int sy)
{
    if (width <= 0)
        width = m_dest.width();
    if (height <= 0)
        height = m_dest.height();
    m_dest = FCRect(dx, dy, dx + width, dy + height);
    m_source = FCRect(sx, sy, sx + width, sy + height);
}

void FCLayerSurface::create(int kind, int wrapWidth, int wrapHeight, int x, int y, int width, int height, int key,
    int level, int flag)
{
    // Drops what belonged to the previous picture, including group and overlays; owner, index and
    // destination stay.
    release();
    m_createFlag = flag;
    m_wrapWidth = wrapWidth;
    m_wrapHeight = wrapHeight;
    m_colorKey = key;
    m_level = level;
    m_content.create(kind, width, height, this);
    refillPalette();
    // Measured from the content itself, not from the requested size.
    m_contentRect = FCRect(x, y, x + m_content.width(), y + m_content.height());
    // The corner pixel is read once here, so later painting over it does not change the key.
    // Without content the key stays -1, and colorKey can still resolve it later.
    if (m_colorKey == keyTopLeft && m_content.kind() != UxLayerSurface::kindNone)
        m_colorKey = static_cast<int>(m_content.getPixel(0, 0));
}

void FCLayerSurface::release()
{
    m_group = -1;
    m_overlays.clear();
    releaseTransition();
    clearSlots();
    delete m_protect;
    m_protect = nullptr;
}

void FCLayerSurface::detach()
{
    if (m_owner == nullptr)
        return;
    // Must come before reset, which sets m_transition to null without deleting the surface.
    release();
    reset();
    m_content.release();
}

void FCLayerSurface::putSurface(const FCVSurface& picture, int dx, int dy, int sx, int sy, int width, int height,
    int key)
{
    if (width == 0)
        width = picture.width();
    // The picture's height can be negative, so its magnitude is used.
    if (height == 0)
        height = std::abs(picture.height());
    // The colours are taken over before the pixels are copied. m_palette is a copy of the
    // content's table and is refilled whenever that table changes.
    if (key == keyNone && m_content.setPaletteFrom(&picture, 0, 256))
        refillPalette();
    picture.blt(&m_content, dx, dy, sx, sy, width, height, key);
}

void FCLayerSurface::setSurfacePalette(const FCVSurface& picture, int start, int count)
{
    // Computed in 64 bits so that start + count cannot overflow. Start -10 with count 20 gives
    // entries 0 to 9; start 250 with count 10 gives 250 to 255.
    const long long first = std::max(0, start);
    const long long end = std::min(256LL, static_cast<long long>(start) + count);
    if (end <= first)
        return;
    if (m_content.setPaletteFrom(&picture, static_cast<int>(first), static_cast<int>(end - first)))
        refillPalette();
}

void FCLayerSurface::invalidate(const FCRect* rect)
{
    if (m_visible == 0 || m_level <= 0 || m_owner == nullptr)
        return;
    if (rect == nullptr) {
        m_owner->addDirtyRect(m_dest);
        return;
    }
    // Works on a copy, since mapToDest changes its argument; a change wholly outside the
    // destination adds nothing.
    FCRect moved(*rect);
    if (mapToDest(moved))
        m_owner->addDirtyRect(moved);
}

int FCLayerSurface::colorKey(bool raw) const
{
    // With raw set, the caller gets the stored -1 instead of the pixel's value.
    if (m_colorKey == keyTopLeft && !raw && m_content.kind() != UxLayerSurface::kindNone)
        return static_cast<int>(m_content.getPixel(0, 0));
    return m_colorKey;
}

FCVSurface* FCLayerSurface::groupValue() const
{
    if (m_group < 0 || m_owner == nullptr)
        return nullptr;
    return m_owner->layerGroupValue(m_group);
}

void FCLayerSurface::boundingRect(FCRect& out)
{
    out = m_dest;
    if (hasOverlays())
        m_overlays.dirtyRect(out, m_dest.left(), m_dest.top());
}

// With the content at x 100, the source starting at 120 and the destination at 30, the offset is
// 100 + 30 - 120 = 10, so content column 25 shows at view column 35.
bool FCLayerSurface::mapToDest(FCRect& rect) const
{
    rect.offset(viewOffsetX(), viewOffsetY());
    return rect.intersect(m_dest);
}
