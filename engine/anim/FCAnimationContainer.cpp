/*
 * Turns one step of a sprite's script into a picture on the area's target. The script answers a
 * token; a frame number picks the picture, whose size and position give a rectangle that is cut to
 * the area, drawn and added to dirty.
 */
#include "engine/anim/FCAnimationContainer.h"

#include "engine/anim/FCAnimationArea.h"
#include "engine/anim/FCAnimationFrameSet.h"
#include "engine/anim/FCAnimationScript.h"

#include "graphics/surface/UxLayerSurface.h"

FCAnimationContainer::FCAnimationContainer(FCAnimationFrameSet* frames, FCAnimationScript* script, int x, int y)
    : m_scenarioBytes(), m_x(x), m_y(y), m_scenarioWord(0), m_visible(1), m_frames(frames), m_script(script)
{
}

int FCAnimationContainer::state() const
{
    return m_script != nullptr ? m_script->token() : FCAnimationScript::ended;
}

int FCAnimationContainer::drawStep(FCAnimationArea& area, FCRect& dirty, int redrawOnly, int restored)
{
    if (m_script == nullptr)
        return FCAnimationScript::ended;
    int token = 0, frame = 0;
    if (redrawOnly == 0)
        token = frame = m_script->next(restored);
    if (token == FCAnimationScript::ended) {
        // An ended script keeps showing its last frame, while the answer stays ended; before any
        // frame was handed out this is -1 and nothing is drawn.
        frame = m_script->next(1);
        if (frame < 0)
            return FCAnimationScript::ended;
    } else if (token == FCAnimationScript::nothing || token == FCAnimationScript::command) {
        return token;
    }
    if (m_visible == 0)
        return token;
    const FCRect& bounds = area.m_rect;
    const int x = m_x + m_script->m_frameX + bounds.left(), y = m_y + m_script->m_frameY + bounds.top();
    int width = 0, height = 0;
    if (m_frames != nullptr) {
        const FCAnimationSurfaceContainer& element = m_frames->m_frames.increase(static_cast<unsigned>(frame));
        if (!element.isEmpty()) {
            width = element.m_picture.width();
            height = element.m_picture.height();
        }
    }
    FCRect r(x, y, x + width, y + height);
    if (!r.intersect(bounds))
        return token;
    // What the area cuts off at the left or top is skipped in the picture too: with the area's
    // left at 100 and x at 92, a picture 20 wide is drawn at 100 from its column 8, 12 wide.
    const int sx = x < bounds.left() ? r.left() - x : 0, sy = y < bounds.top() ? r.top() - y : 0;
    m_frames->drawFrame(area.m_target, r.left(), r.top(), sx, sy, r.width(), r.height(), frame);
    dirty.unite(r);
    return token;
}
