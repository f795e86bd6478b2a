// FCLayerViewport: how a shown layer or a changed rectangle reaches the window. The layer's
// own effects and the reveals by code come with the transitions; until a code has one, the
// new picture is composed and shown at once.

#include "engine/layers/FCLayerViewport.h"

#include "engine/layers/CompositorScope.h"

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
    if (code != 255)
        redraw(&copy.rect(), FALSE);
}
