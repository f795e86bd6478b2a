// FCAnimationArea: life, the background, one step of the sprites and the repaint.
#include "engine/anim/FCAnimationArea.h"

#include "engine/anim/FCAnimationScript.h"
#include "engine/viewport/FCViewport.h"

#include "graphics/surface/FCVSurface.h"

#include "core/Diagnostic.h"

#include <new>

FCAnimationArea::FCAnimationArea() : FCAnimationArea(nullptr, nullptr, FCRect())
{
}

FCAnimationArea::FCAnimationArea(FCViewport* window, FCVSurface* target, const FCRect& rect)
    : m_scenarioWords()
    , m_window(window)
    , m_target(target)
    , m_backup(nullptr)
    , m_rect(rect)
    , m_scenarioWordsA()
    , m_stopping(0)
    , m_paused(0)
    , m_externalWait(0)
    , m_notifyAtEnd(0)
    , m_scenarioWordsB()
    , m_notifyValue(0)
    , m_scenarioWordsC()
    , m_notifyMap(nullptr)
{
}

FCAnimationArea::~FCAnimationArea()
{
    // The stop comes before the delete because step() copies from m_backup.
    stopThread(0);
    delete m_backup;
}

// Copies the target's pixels under m_rect into m_backup, which step() puts back before it draws,
// so the target must show the bare background when this runs. Without a target, or with an empty
// rectangle, an earlier backup stays as it is.
void FCAnimationArea::backup()
{
    if (m_target == nullptr || m_rect.isEmpty())
        return;
    if (m_backup == nullptr) {
        m_backup = new (std::nothrow) FCVSurface();
        if (m_backup == nullptr)
            throw NotEnoughMemoryException("FCAnimationArea - backup");
    }
    m_backup->create(m_rect.width(), m_rect.height(), FCVSurface::noFill);
    m_backup->setPalette(m_target);
    m_target->blt(m_backup, 0, 0, m_rect.left(), m_rect.top(), m_rect.width(), m_rect.height(), FCVSurface::keyNone);
}

int FCAnimationArea::update(FCRect& dirty, int redrawOnly)
{
    return step(dirty, redrawOnly, *this);
}

// Steps this area's sprites, then its children recursively; root stays the area update() was
// called on, and its enterUnlessStopping() decides at every depth whether a child may still be
// drawn. Returns 0 when a sprite is found ended, a child returns 0 or a stop cuts the children
// short, otherwise 1.
int FCAnimationArea::step(FCRect& dirty, int redrawOnly, const FCAnimationArea& root)
{
    bool ended = false, restored = false;
    int result = 1;
    FCXListIterator<FCAnimationContainer> scan(m_sprites);
    while (FCAnimationContainer* sprite = scan.next()) {
        const int state = sprite->state();
        if (state == FCAnimationScript::ended)
            ended = true;
        if (sprite->m_visible != 0 && state != FCAnimationScript::nothing) {
            // Something will be drawn: the background goes back first, under all of it.
            restored = true;
            if (m_backup != nullptr && m_target != nullptr) {
                m_backup->blt(m_target, m_rect.left(), m_rect.top(), 0, 0, m_backup->width(), m_backup->height(),
                    FCVSurface::keyNone);
                dirty.unite(FCRect().setXYWH(m_rect.left(), m_rect.top(), m_backup->width(), m_backup->height()));
            }
            // One such sprite is enough, as the restore covers the whole backup; sprites after it
            // report their end through drawStep() below.
            break;
        }
    }
    // A second pass from the start of the list: restoring the background between sprites would
    // wipe out those already drawn.
    FCXListIterator<FCAnimationContainer> sprites(m_sprites);
    while (FCAnimationContainer* sprite = sprites.next())
        if (sprite->drawStep(*this, dirty, redrawOnly, restored ? 1 : 0) == FCAnimationScript::ended)
            result = 0;
    FCXListIterator<FCAnimationArea> children(m_children);
    while (FCAnimationArea* child = children.next()) {
        // A child is drawn under its own end lock, as when it runs alone.
        if (!root.enterUnlessStopping(child->m_endLock)) {
            result = 0;
            break;
        }
        // Takes over the lock entered just above, so it is released after each child, even when
        // that child's step throws.
        FCCriticalSectionLock childLock(child->m_endLock, FCCriticalSectionLock::alreadyEntered);
        if (child->step(dirty, redrawOnly, root) == 0)
            result = 0;
    }
    // The children added to the same dirty rectangle, so one invalidation covers them and this
    // area's own sprites.
    if (m_window != nullptr && !dirty.isEmpty())
        m_window->invalidate(&dirty.rect(), FALSE);
    return ended ? 0 : result;
}

void FCAnimationArea::invalidate(const FCRect& rect)
{
    if (m_window == nullptr)
        return;
    m_window->update();
    m_window->drawMagnify(rect);
}
