// FCLayerViewport: dirty rectangles, the start layer, composing (also in two stages through
// a scaled picture) and the debug overlay.

#include "engine/layers/FCLayerViewport.h"

#include "engine/layers/FCProxyLayerViewport.h"
#include "engine/layers/CompositorScope.h"
#include "engine/layers/OutputMapping.h"

#include "graphics/gdi/GdiStretch.h"
#include "graphics/surface/FCVSurface.h"

#include "core/Diagnostic.h"
#include "core/threads/SharedWord.h"

#include <vector>

namespace {

// A rectangle of the scale source mapped to the view, widths and heights rounded up.
FCRect mapToView(const FCRect& r, const FCRect& source, int viewWidth, int viewHeight)
{
    const long long sw = source.width(), sh = source.height();
    const int left = static_cast<int>((r.left() - source.left()) * static_cast<long long>(viewWidth) / sw);
    const int top = static_cast<int>((r.top() - source.top()) * static_cast<long long>(viewHeight) / sh);
    const int width = static_cast<int>((r.width() * static_cast<long long>(viewWidth) + sw - 1) / sw);
    const int height = static_cast<int>((r.height() * static_cast<long long>(viewHeight) + sh - 1) / sh);
    return FCRect(left, top, left + width, top + height);
}

// The rectangles of a set, copied while its lock is held.
std::vector<FCRect> rectsOf(FCRectSet& set)
{
    std::vector<FCRect> rects;
    FCCriticalSectionLock lock(set.lock());
    rects.reserve(set.count());
    FCXListIterator<FCRect> walk(set.rects());
    while (const FCRect* r = walk.next())
        rects.push_back(*r);
    return rects;
}

// Whether every pixel the layer draws hides what lies under it. The content takes a
// transition picture's plane only as the layer is drawn, after the start layer is chosen.
bool drawsOpaque(const FCLayerSurface& layer)
{
    return layer.m_level == FCLayerSurface::levelOpaque && layer.colorKey(true) == FCLayerSurface::keyNone
        && !layer.m_content.hasAlpha() && layer.m_content.isOpaque()
        && (layer.m_transition == nullptr || !layer.m_transition->hasAlpha()) && layer.m_group < 0;
}

} // namespace

void FCLayerViewport::addDirtyRect(const FCRect& rect)
{
    FCCriticalSectionLock lock(m_compositorLock);
    m_dirty.add(rect);
}

void FCLayerViewport::addDirtyRect(int x, int y, int width, int height)
{
    addDirtyRect(FCRect(x, y, x + width, y + height));
}

void FCLayerViewport::invalidateLayer(int index)
{
    FCCriticalSectionLock lock(m_compositorLock);
    if (index == -1) {
        m_dirty.add(viewRect());
    } else if (index >= 0 && index < layerCount) {
        FCRect bounds;
        m_layers[index].boundingRect(bounds);
        m_dirty.add(bounds);
    }
}

void FCLayerViewport::redrawRect(const FCRect& rect, int repaint)
{
    CompositorScope scope(*this);
    redrawLocked(scope, rect, repaint);
}

void FCLayerViewport::redrawLocked(CompositorScope& scope, const FCRect& rect, int repaint)
{
    m_dirty.add(rect);
    composeLocked(scope, repaint);
}

void FCLayerViewport::redrawLayer(int index, int repaint)
{
    FCRect rect;
    if (index == -1) {
        rect = viewRect();
    } else if (index >= 0 && index < layerCount) {
        FCCriticalSectionLock lock(m_compositorLock);
        m_layers[index].boundingRect(rect);
    } else {
        return;
    }
    redrawRect(rect, repaint);
}

void FCLayerViewport::compose(int repaint)
{
    CompositorScope scope(*this);
    composeLocked(scope, repaint);
}

int FCLayerViewport::firstCoveringLayer(bool recompute)
{
    if (!recompute)
        return m_startLayer;
    FCCriticalSectionLock lock(m_compositorLock);
    m_startLayer = findStartLayer();
    return m_startLayer;
}

// From the highest priority down, the first layer that hides everything below it.
int FCLayerViewport::findStartLayer()
{
    const FCRect window = windowArea();
    FCXListIterator<FCLayerSurface> walk(m_priorityList);
    while (const FCLayerSurface* layer = walk.prev()) {
        if (layer->m_visible != 0 && drawsOpaque(*layer) && layer->m_dest.contains(window))
            return layer->m_index;
    }
    return -1;
}

// The start layer's place in the priority list decides, not its index: a layer of higher
// priority and lower index lies on top of it, and one of higher index and lower priority
// lies under it, hidden.
FCLayerViewport::LayerRun FCLayerViewport::layersFrom(int start, int fromIndex, int toIndex)
{
    LayerRun run;
    run.count = 0;
    bool reached = start == -1;
    FCXListIterator<FCLayerSurface> walk(m_priorityList);
    while (FCLayerSurface* layer = walk.next()) {
        reached = reached || layer->m_index == start;
        if (reached && layer->m_index >= fromIndex && layer->m_index < toIndex && run.count < layerCount)
            run.layers[run.count++] = layer;
    }
    return run;
}

void FCLayerViewport::drawLayers(FCVSurface24* target, const FCRect& rect, const FCRect& window, const LayerRun& run)
{
    FCRect e(rect);
    if (!e.intersect(window))
        return;
    for (int i = 0; i < run.count; ++i)
        run.layers[i]->drawWithinWindow(target, e);
}

void FCLayerViewport::drawDirty(FCVSurface24* target, const std::vector<FCRect>& dirty, int start, const LayerRun& run)
{
    const FCRect view = viewRect();
    const FCRect window = windowArea();
    for (const FCRect& r : dirty) {
        if (start == -1 && m_background != nullptr && m_backgroundShown != 0) {
            FCRect v(r);
            if (v.intersect(view))
                m_background->blt(target, v.left(), v.top(), v.left() + m_backgroundRect.left(),
                    v.top() + m_backgroundRect.top(), v.width(), v.height());
        }
        drawLayers(target, r, window, run);
    }
}

// The dirty set's lock is held only to read and to clear it: the layers draw their overlays
// under the overlays' own locks, which come before it.
void FCLayerViewport::composeLocked(CompositorScope& scope, int repaint)
{
    if (m_compositionHold < 0)
        return;
    std::vector<FCRect> dirty = rectsOf(m_dirty);
    if (dirty.empty())
        return;
    const int start = m_startLayer = findStartLayer();
    if (m_scaleTarget == nullptr)
        drawDirty(&m_surface, dirty, start, layersFrom(start, 0, layerCount));
    else
        dirty = composeScaled(start);

    if (m_outputWindow != nullptr)
        noteOutputSize();
    else
        shared::clearBits(m_outputFlags, int(fullRefresh));
    if (m_outputWindow == nullptr && m_debugOverlay != nullptr) {
        if (m_scaleTarget == nullptr)
            drawDirtyOverlay(m_debugOverlay, m_dirty);
        invalidate(nullptr, FALSE);
        scope.oweUpdate();
    } else if (repaint != 0) {
        invalidateComposed(dirty);
        scope.oweUpdate();
    }
    m_dirty.clear();
}

void FCLayerViewport::invalidateComposed(const std::vector<FCRect>& rects)
{
    if ((shared::load(m_outputFlags) & fullRefresh) != 0) {
        invalidate(nullptr, FALSE);
        return;
    }
    // What changed reaches further in the output than a reveal's piece is shown (the Lanczos
    // taps of the pixels around it): asked for that much wider, the paint draws them again.
    const int reach = shared::load(m_magnifyMode) == magnifyLanczos ? lanczosReachPixels - softwareReachPixels : 0;
    for (const FCRect& r : rects) {
        const FCRect wide = outputmapping::widened(r, reach, viewRect());
        if (!wide.isEmpty())
            invalidate(&wide.rect(), FALSE);
    }
}

// Layers below the scale layer limit go into the scale source, which is scaled into the
// scale target; the view then takes the scaled picture with the layers from the limit on
// drawn over it.
std::vector<FCRect> FCLayerViewport::composeScaled(int start)
{
    FCXListIterator<FCLayerSurface> walk(m_priorityList);
    while (FCLayerSurface* layer = walk.next()) {
        if (layer->m_transition != nullptr) {
            FCRect bounds;
            layer->boundingRect(bounds);
            m_dirty.add(bounds);
        }
    }
    const FCRect& source = m_scaleSourceRect;
    if (m_scaleSource != nullptr && !source.isEmpty() && m_dirty.boundingRect(true).intersects(source)) {
        const std::vector<FCRect> held = rectsOf(m_dirty);
        drawDirty(m_scaleSource, held, start, layersFrom(start, 0, m_scaleLayerLimit));
        scaleStage();
        std::vector<FCRect> mapped;
        const int viewWidth = m_surface.width(), viewHeight = m_surface.height();
        if (held.size() > 4) {
            FCRect all = m_dirty.boundingRect(true);
            if (all.intersect(source))
                mapped.push_back(mapToView(all, source, viewWidth, viewHeight));
        } else {
            for (FCRect r : held) {
                if (r.intersect(source))
                    mapped.push_back(mapToView(r, source, viewWidth, viewHeight));
            }
        }
        for (const FCRect& r : mapped)
            m_dirty.add(r);
    }
    if (m_debugOverlay != nullptr)
        drawDirtyOverlay(m_debugOverlay, m_dirty);
    const FCRect view = viewRect();
    const FCRect window = windowArea();
    const LayerRun above = layersFrom(start, m_scaleLayerLimit, layerCount);
    std::vector<FCRect> all = rectsOf(m_dirty);
    for (const FCRect& r : all) {
        FCRect v(r);
        if (v.intersect(view))
            m_scaleTarget->blt(&m_surface, v.left(), v.top(), v.left() + m_backgroundRect.left(),
                v.top() + m_backgroundRect.top(), v.width(), v.height());
        drawLayers(&m_surface, r, window, above);
    }
    return all;
}

void FCLayerViewport::scaleStage()
{
    switch (m_scaleMode) {
    case 2:
        m_scaleSource->scaleTo(m_scaleTarget, m_scaleSourceRect);
        break;
    case 3:
        // The presenter's own stretch needs a second device, which the presenter never holds.
        m_scaleMode = 1;
        m_scaleSource->scaleGeneralTo(m_scaleTarget, m_scaleSourceRect);
        break;
    case 1:
        m_scaleSource->scaleGeneralTo(m_scaleTarget, m_scaleSourceRect);
        break;
    default: {
        const FCRect& s = m_scaleSourceRect;
        gdi::stretch(*m_scaleTarget, *m_scaleSource, 0, 0, m_scaleTarget->width(), m_scaleTarget->height(), s.left(),
            s.top(), s.width(), s.height());
        break;
    }
    }
}

void FCLayerViewport::drawDirtyOverlay(FCVSurface24* overlay, FCRectSet& set)
{
    if (overlay == nullptr)
        return;
    const FCRect view = viewRect();
    const std::vector<FCRect> rects = rectsOf(set);
    if (rects.empty()) {
        overlay->fill(0x0000F0, nullptr);
        return;
    }
    overlay->fill(0, &view);
    FCRect all = set.boundingRect(true);
    if (all.intersect(view))
        overlay->fill(0xE04040, &all);
    if (m_debugTarget != nullptr)
        m_debugTarget->bltLevel(overlay, 0, 0, 0, 0, m_debugTarget->width(), m_debugTarget->height(), 12);
    HDC dc = overlay->getDC()->hdc();
    view.drawFrame(dc, 0x0000F0, 2, 0, R2_COPYPEN);
    for (FCRect r : rects) {
        if (r.intersect(view))
            r.drawFrame(dc, 0x00F000, 2, 0, R2_COPYPEN);
    }
    overlay->releaseDC();
    if (m_debugTarget != nullptr)
        overlay->bltLevel(m_debugTarget, 0, 0, 0, 0, overlay->width(), overlay->height(), 8);
    ++m_debugCounter;
}
