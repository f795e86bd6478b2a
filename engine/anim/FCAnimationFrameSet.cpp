/*
 * Draws a numbered frame if the vector holds it, and stores picture copies under their numbers.
 */
#include "engine/anim/FCAnimationFrameSet.h"

void FCAnimationFrameSet::drawFrame(FCVSurface* target, int dx, int dy, int sx, int sy, int width, int height,
    int frame)
{
    if (FCAnimationSurfaceContainer* element = m_frames.at(frame))
        element->draw(target, dx, dy, sx, sy, width, height);
}

void FCAnimationFrameSet::setFrame(int frame, const FCVSurface& picture, int key)
{
    // Cast to unsigned, a negative number would ask for a huge vector.
    if (frame >= 0)
        m_frames.increase(static_cast<unsigned>(frame)).set(picture, key);
}
