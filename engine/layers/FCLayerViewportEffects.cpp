// FCLayerViewport: how a shown layer or a changed rectangle reaches the window: composed
// without painting, then revealed piece by piece by the code's effect, then painted whole.
// The layer's own effects (levels, slides, splits, flips) come with the transitions; until
// then every code reveals the layer's bounding rectangle.

#include "engine/layers/FCLayerViewport.h"

#include "engine/layers/CompositorScope.h"

#include "engine/effects/UxRevealEffect.h"

void FCLayerViewport::layerEffect(int index, int code)
{
    if (index < 0 || index >= layerCount)
        return;
    FCRect bounds;
    {
        CompositorScope scope(*this);
        m_layers[index].boundingRect(bounds);
    }
    revealEffect(bounds, code);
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
    if (m_compositionHold >= 0)
        UxRevealEffect(*this).run(copy, code);
    if (code != UxRevealEffect::composeOnly)
        redraw(&copy.rect(), FALSE);
}
