/*
 * Runs the engine's side of an animation: step counts the wait down and then calls the derived
 * class's advance, while detach unhooks the animation from its layer. Both do nothing while
 * m_layer is null.
 */
#include "engine/layers/FCLayerAnimation.h"

#include "graphics/surface/FCVSurface.h"

FCLayerAnimation::FCLayerAnimation() : m_id(-1), m_layer(nullptr), m_repeat(0), m_wait(0) {}

FCLayerAnimation::~FCLayerAnimation() = default;

void FCLayerAnimation::scenarioSlot2() {}
void FCLayerAnimation::scenarioSlot3() {}
void FCLayerAnimation::scenarioSlot4() {}
void FCLayerAnimation::scenarioSlot5() {}
void FCLayerAnimation::scenarioSlot6() {}
void FCLayerAnimation::scenarioSlot7() {}
void FCLayerAnimation::onDetach(FCLayerSurface*) {}

void FCLayerAnimation::clearArea(FCVSurface* canvas) const
{
    if (canvas != nullptr && !m_area.isEmpty())
        canvas->fill(0, &m_area);
}

void FCLayerAnimation::step(FCVSurface* canvas)
{
    if (m_layer == nullptr)
        return;
    // With m_wait at 2, two calls return and the third advances, entering advance with m_wait at
    // -1.
    if (m_wait-- > 0)
        return;
    if (!advance(m_layer, m_repeat >= 0))
        m_wait = 0;
    if (m_wait < 0)
        clearArea(canvas);
}

void FCLayerAnimation::detach(FCVSurface* canvas)
{
    if (m_layer == nullptr)
        return;
    // The hook runs while id, layer and area are still set; clearArea likewise needs m_area before
    // it is emptied.
    onDetach(m_layer);
    m_id = -1;
    clearArea(canvas);
    m_layer = nullptr;
    m_area = FCRect();
    m_repeat = 0;
    m_wait = 0;
}
