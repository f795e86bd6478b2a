// FCLayerSurface: the transition surface, whose source rectangle the content shows resampled
// at the destination's size, and the 256 animation slots.

#include "engine/layers/FCLayerSurface.h"

#include "engine/layers/FCLayerAnimation.h"
#include "engine/layers/FCLayerViewport.h"

#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/StretchFlags.h"
#include "graphics/surface/UxLayerVSurface.h"

void FCLayerSurface::updateTransition()
{
    if (m_transition == nullptr)
        return;
    const int width = m_dest.width(), height = m_dest.height();
    if (m_source == m_lastSource && width == m_lastDest.width() && height == m_lastDest.height())
        return;
    const bool alpha = m_transition->hasAlpha();
    // A plane the picture lacks would go on weighting its pixels.
    if (m_content.width() != width || m_content.height() != height || m_content.kind() != m_transition->kind()
        || (m_content.hasAlpha() && !alpha)) {
        m_content.create(m_transition->kind(), width, height, nullptr);
        // A new 8-bit content has a default colour table: the picture is shown in its own.
        if (UxLayerVSurface8* picture = m_transition->surface8())
            m_content.setPaletteFrom(picture, 0, 256);
    }
    // The filtered scaler fills a plane but makes none.
    if (alpha && !m_content.hasAlpha())
        m_content.createAlpha(keyNone, m_transition->hasAlpha256(), 0);
    if ((m_transitionFlags & transitionFiltered) != 0) {
        const FCRect whole(0, 0, width, height);
        m_transition->scaleTo(&m_content, &whole, &m_source, stretchColorAndAlpha);
    } else {
        m_transition->stretchBlt(&m_content, 0, 0, width, height, m_source.left(), m_source.top(), m_source.width(),
            m_source.height(), stretchColorAndAlpha);
    }
}

void FCLayerSurface::releaseTransition()
{
    if (m_transition == nullptr)
        return;
    m_content.assign(*m_transition);
    m_content.setOwner(this);
    delete m_transition;
    m_transition = nullptr;
    // The content rectangle keeps its origin and takes the size of the picture now held.
    m_contentRect = FCRect(m_contentRect.left(), m_contentRect.top(), m_contentRect.left() + m_content.width(),
        m_contentRect.top() + m_content.height());
    m_source = FCRect(0, 0, m_contentRect.width(), m_contentRect.height());
    m_dest = FCRect(m_dest.left(), m_dest.top(), m_dest.left() + m_contentRect.width(),
        m_dest.top() + m_contentRect.height());
    m_lastSource = FCRect();
    m_lastDest = FCRect();
}

void FCLayerSurface::clearSlot(int slot)
{
    if (slot < 0 || slot >= slotCount)
        return;
    {
        FCCriticalSectionLock lock(m_lock);
        FCLayerAnimation* animation = m_slots[slot];
        if (animation == nullptr)
            return;
        animation->step(m_canvas);
        animation->detach(m_canvas);
        m_slots[slot] = nullptr;
    }
    // Told after the layer lock is left: the notice takes the owner's input lock.
    if (m_owner != nullptr)
        m_owner->notifyLayer(m_index, slot);
}

void FCLayerSurface::clearSlots()
{
    if (m_canvas == nullptr)
        return;
    for (int slot = 0; slot < slotCount; ++slot)
        clearSlot(slot);
    delete m_canvas;
    m_canvas = nullptr;
}
