// FCLayerViewport: how a shown layer or a changed rectangle reaches the window, the fades,
// and what the layer effects share.

#include "engine/layers/FCLayerViewport.h"

#include "engine/layers/CompositorScope.h"

#include "core/threads/FCTickTimer.h"
#include "core/threads/SharedWord.h"
#include "graphics/surface/FCVSurface.h"

namespace {

enum : int {
    fadeIn = 9,
    splitFirst = 26,     // 26, 27
    splitStepsFirst = 28,   // 28, 29
    slideFirst = 30,     // 30..37
    slideLast = 37,
    flipFirst = 60,      // 60..63
    flipLast = 63,
};

} // namespace

void FCLayerViewport::layerEffect(int index, int code)
{
    if (index < 0 || index >= layerCount)
        return;
    if (code == fadeIn) {
        // Steps of 2 at 100 ms: a layer at level 0 takes eight steps, 0 to 14, and then 16.
        fadeInLayer(index, 2, 100);
    } else if (code == splitFirst || code == splitFirst + 1) {
        splitLayer(index, code, m_effectColorKey);
    } else if (code == splitStepsFirst || code == splitStepsFirst + 1) {
        splitLayerSteps(index, code, m_effectColorKey);
    } else if (code >= slideFirst && code <= slideLast) {
        wipeLayer(index, code);
    } else if (code >= flipFirst && code <= flipLast) {
        flipLayerEffect(index, code, m_effectColorKey, 10, 0, 50);
    } else {
        // A code that no branch claims becomes a reveal over the layer's bounds, which are read
        // under the scope and used after it has closed.
        FCRect bounds;
        {
            CompositorScope scope(*this);
            m_layers[index].boundingRect(bounds);
        }
        revealEffect(bounds, code);
    }
}

void FCLayerViewport::revealEffect(const FCRect& rect, int code)
{
    if (rect.isEmpty())
        return;
    FCRect copy;
    {
        CompositorScope scope(*this);
        copy = rect;
    }
    redrawRect(copy, 0);
    // A negative hold skips the run but not the showing below.
    if (shared::load(m_compositionHold) >= 0)
        UxRevealEffect(*this).run(copy, code);
    // The view holds the new picture: shown as composing shows it, also after an abort.
    if (code != UxRevealEffect::composeOnly) {
        invalidateComposed({copy});
        update();
    }
}

void FCLayerViewport::setLevel(FCLayerSurface& layer, int level)
{
    FCCriticalSectionLock lock(m_compositorLock);
    layer.m_level = level;
}

void FCLayerViewport::fadeLayer(int index, int from, int to, int step, int ms)
{
    if (!isRegistered(index) || from < 0 || from > 16 || to < 0 || to > 16 || step <= 0)
        return;
    FCLayerSurface& layer = m_layers[index];
    if (shared::load(m_compositionHold) >= 0) {
        const int direction = from < to ? step : -step;
        // The level to is not reached here: 0 to 16 by 5 shows 0, 5, 10 and 15. Equal ends run no
        // step.
        for (int level = from; from < to ? level < to : level > to; level += direction) {
            FCTickTimer pace;
            setLevel(layer, level);
            redrawLayer(index, 1);
            pace.wait(static_cast<DWORD>(ms > 0 ? ms : 0));
        }
    }
    // Set apart from the loop, so that the fade ends on to whatever the step, and also when a
    // negative hold skipped it.
    setLevel(layer, to);
    redrawLayer(index, 1);
}

void FCLayerViewport::fadeInLayer(int index, int step, int ms)
{
    if (!isRegistered(index))
        return;
    int level;
    {
        FCCriticalSectionLock lock(m_compositorLock);
        level = m_layers[index].m_level;
    }
    // A layer already at 16 is just redrawn; a level outside 0..16 makes fadeLayer return without
    // a change.
    fadeLayer(index, level, 16, step, ms);
}

// The gate of the layer effects: null tells the caller to return at once. A registered layer that
// cannot run the effect has been redrawn by then; for an unregistered index nothing is done.
FCLayerSurface* FCLayerViewport::effectLayer(int index, bool savesOldPicture)
{
    if (!isRegistered(index))
        return nullptr;
    FCLayerSurface& layer = m_layers[index];
    bool ready;
    {
        FCCriticalSectionLock lock(m_compositorLock);
        ready = m_effectSurface != nullptr && !m_effectRect.isEmpty()
            && (!savesOldPicture || layer.m_content.kind() == UxLayerSurface::kind8);
    }
    if (ready)
        return &layer;
    redrawLayer(index, 1);
    return nullptr;
}

void FCLayerViewport::saveEffectRect(FCLayerSurface& layer, FCVSurface& picture)
{
    FCCriticalSectionLock lock(m_compositorLock);
    const FCRect& r = m_effectRect;
    picture.create(r.width(), r.height(), FCVSurface::noFill);
    picture.setPalette(&layer.m_content);
    layer.m_content.blt(&picture, 0, 0, r.left(), r.top(), r.width(), r.height(), FCVSurface::keyNone);
}

// Reads m_effectRect again, so it must be the same as when saveEffectRect took the picture.
void FCLayerViewport::restoreEffectRect(FCLayerSurface& layer, const FCVSurface& picture)
{
    FCCriticalSectionLock lock(m_compositorLock);
    const FCRect& r = m_effectRect;
    picture.blt(&layer.m_content, r.left(), r.top(), 0, 0, r.width(), r.height(), FCLayerSurface::keyNone);
}

// Writes into m_content directly as an 8-bit picture; the splits and flipLayerEffect have
// effectLayer check the kind first by asking to save the old picture.
void FCLayerViewport::putIntoLayer(FCLayerSurface& layer, const FCVSurface& picture, int dx, int dy, int sx, int sy,
    int width, int height, int key)
{
    FCCriticalSectionLock lock(m_compositorLock);
    picture.blt(&layer.m_content, dx, dy, sx, sy, width, height, key);
}

// Goes through the layer's putSurface, so wipeLayer can use it without a key on content that
// effectLayer did not check to be 8-bit.
void FCLayerViewport::putEffectPicture(FCLayerSurface& layer, int dx, int dy, int sx, int sy, int width, int height,
    int key)
{
    FCCriticalSectionLock lock(m_compositorLock);
    layer.putSurface(*m_effectSurface, dx, dy, sx, sy, width, height, key);
}

void FCLayerViewport::redrawContentRect(FCLayerSurface& layer, const FCRect& contentRect)
{
    FCRect view(contentRect);
    bool shown;
    {
        FCCriticalSectionLock lock(m_compositorLock);
        // mapToDest changes view in place, and false means that there is nothing to redraw. The
        // lock is released before redrawRect.
        shown = layer.mapToDest(view);
    }
    if (shown)
        redrawRect(view, 1);
}
