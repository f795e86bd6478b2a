// FCLayerViewport: registering, showing and grouping layers; the background.

#include "engine/layers/FCLayerViewport.h"

#include "engine/layers/CompositorScope.h"

namespace {

bool isLayerIndex(int index)
{
    return index >= 0 && index < FCLayerViewport::layerCount;
}

} // namespace

// Replaces whatever the slot held: the old layer is unregistered, the surface created and
// attached, and only then linked into the priority list. One CompositorScope covers these steps,
// so a compose cannot run between them. An index out of range is ignored.
void FCLayerViewport::registerLayer(int index, int wrapWidth, int wrapHeight, int contentX, int contentY,
    int contentWidth, int contentHeight, int dx, int dy, int width, int height, int sx, int sy, int key, int level,
    int priority, unsigned flags)
{
    if (!isLayerIndex(index))
        return;
    CompositorScope scope(*this);
    // Centring replaces the dx passed in: a window 800 wide and a layer 300 wide give 250, and a
    // layer wider than the window gets a negative offset.
    if ((flags & registerCentreX) != 0)
        dx = (getWindowWidth() - wrapWidth) / 2;
    if ((flags & registerCentreY) != 0)
        dy = (getWindowHeight() - wrapHeight) / 2;
    unregisterLocked(scope, index, 0);
    FCLayerSurface& layer = m_layers[index];
    layer.create((flags & register32Bit) != 0 ? UxLayerSurface::kind32 : UxLayerSurface::kind8, wrapWidth, wrapHeight,
        contentX, contentY, contentWidth, contentHeight, key, level, static_cast<int>(flags & registerCreateFlag));
    // A negative priority means the layer takes its own index as priority.
    layer.attach(this, index, priority >= 0 ? priority : index, dx, dy, width, height, sx, sy);
    // Borrowed, because the layer is an element of m_layers and not the list's to delete.
    m_priorityList.addTail(&layer, FCOwnership::borrowed);
    // Must come before assignLayerGroup, which ignores an index that is not registered.
    m_registered.set(index);
    if ((flags & registerNoGroup) == 0)
        assignLayerGroup(index);
}

void FCLayerViewport::unregisterLayer(int index, int repaint)
{
    if (!isRegistered(index))
        return;
    CompositorScope scope(*this);
    unregisterLocked(scope, index, repaint);
}

void FCLayerViewport::unregisterLocked(CompositorScope& scope, int index, int repaint)
{
    // Tested under the scope as well: registerLayer also calls this for empty slots, and another
    // thread may have unregistered the layer since unregisterLayer looked.
    if (!isRegistered(index))
        return;
    FCLayerSurface& layer = m_layers[index];
    // Visibility and bounds are read before detach, and the area is redrawn only once the layer
    // has left the priority list.
    const bool wasVisible = layer.m_visible != 0;
    FCRect bounds;
    layer.boundingRect(bounds);
    layer.detach();
    m_priorityList.remove(&layer, FCRemoval::destroyNode);
    if (wasVisible)
        redrawLocked(scope, bounds, repaint);
    m_registered.reset(index);
}

// Index -1 stands for the background, which takes neither effect nor level. A level is applied
// only if it is not negative and the layer was hidden; effect 255 means none.
void FCLayerViewport::showLayer(int index, int effect, int level)
{
    if (index == -1) {
        CompositorScope scope(*this);
        m_backgroundShown = 1;
        return;
    }
    if (!isRegistered(index))
        return;
    {
        CompositorScope scope(*this);
        FCLayerSurface& layer = m_layers[index];
        if (layer.m_visible == 0 && level >= 0)
            layer.m_level = level;
        layer.m_visible = 1;
    }
    // Effects sleep and paint step by step: never under the compositor lock.
    if (effect != 255)
        layerEffect(index, effect);
}

void FCLayerViewport::assignLayerGroup(int index)
{
    if (!isRegistered(index))
        return;
    FCCriticalSectionLock lock(m_compositorLock);
    for (int group = 0; group < groupCount; ++group) {
        const FCLayerGroup* record = m_groups[group];
        // Both ends belong to the range, and the first matching group wins. Without a match
        // m_group stays as it was.
        if (record != nullptr && record->m_first <= index && index <= record->m_last) {
            m_layers[index].m_group = group;
            return;
        }
    }
}

FCVSurface* FCLayerViewport::layerGroupValue(int group) const
{
    if (group < 0 || group >= groupCount || m_groups[group] == nullptr)
        return nullptr;
    return m_groups[group]->m_mask;
}

void FCLayerViewport::deleteBackground()
{
    FCCriticalSectionLock lock(m_compositorLock);
    delete m_background;
    m_background = nullptr;
    m_backgroundRect = FCRect();
}
