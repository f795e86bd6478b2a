/*
 * Passes one record's block and zoom factors to the source surface, doing nothing without a source
 * or target.
 */
#include "engine/viewport/FCViewportMagnifyContainer.h"

#include "engine/viewport/FCViewport.h"

void FCViewportMagnifyContainer::draw(FCVSurface* source) const
{
    if (source == nullptr || m_target == nullptr)
        return;
    source->zoomBlt(&m_target->m_surface, 0, 0, m_sourceX, m_sourceY, m_width, m_height, m_zoomX, m_zoomY);
}
