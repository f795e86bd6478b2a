// FCAnimationArea: start and stop, the tick thread and the notice of its end.
#include "engine/anim/FCAnimationArea.h"

#include "engine/viewport/FCClickMap.h"
#include "engine/viewport/FCViewport.h"

#include "core/threads/SharedWord.h"
#include "core/Diagnostic.h"

#include <exception>

void FCAnimationArea::start(int makeBackup, FCThread::Procedure threadProc, void* argument)
{
    FCCriticalSectionLock lock(m_lock);
    if (m_target == nullptr || m_sprites.count() == 0 || m_thread.isRunning())
        return;
    if (makeBackup != 0)
        backup();
    m_startedEvent.create(TRUE, FALSE);
    // A set left from an earlier run would end the wait below before the new thread has begun.
    m_startedEvent.reset();
    shared::store(m_stopping, 0);
    // Waits only for a thread that did start; otherwise nothing sets the event and the area lock
    // stays held for ever.
    if (m_thread.start(threadProc != nullptr ? threadProc : &FCAnimationArea::threadProc,
            argument != nullptr ? argument : this, 0))
        m_startedEvent.wait(INFINITE);
}

void FCAnimationArea::stop(int redraw)
{
    FCCriticalSectionLock lock(m_lock);
    if (shared::load(m_externalWait) != 0) {
        m_externalWaitEvent.wait(INFINITE);
        // The armed wait serves one stop: it is cleared here, and this path neither raises
        // m_stopping nor redraws.
        shared::store(m_externalWait, 0);
        Sleep(1);
        return;
    }
    stopThread(redraw);
}

void FCAnimationArea::stopThread(int redraw)
{
    if (m_thread.isRunning()) {
        shared::store(m_stopping, 1);
        m_thread.wait(INFINITE);
        shared::store(m_stopping, 0);
    }
    if (redraw != 0) {
        FCRect dirty;
        {
            // The tick thread has ended, but scenario code may still be changing frame sets under
            // this lock.
            FCCriticalSectionLock endLock(m_endLock);
            update(dirty, 1);
        }
        invalidate(dirty);
    }
}

bool FCAnimationArea::enterUnlessStopping(FCCriticalSection& lock) const
{
    // Polls instead of blocking: a caller that holds the end lock across a stop waits for this
    // thread, so a blocking enter would leave both waiting for ever. On true the lock is held and
    // the caller must release it.
    while (!lock.tryEnter()) {
        if (shared::load(m_stopping) != 0)
            return false;
        Sleep(1);
    }
    return true;
}

int FCAnimationArea::tick()
{
    if (shared::load(m_stopping) != 0 || m_target == nullptr || m_sprites.count() == 0)
        return 0;
    // 1 keeps the thread ticking through a pause; 0 would end it.
    if (shared::load(m_paused) != 0)
        return 1;
    FCRect dirty;
    int running;
    {
        if (!enterUnlessStopping(m_endLock))
            return 0;
        FCCriticalSectionLock endLock(m_endLock, FCCriticalSectionLock::alreadyEntered);
        running = update(dirty, 0);
    }
    if (!dirty.isEmpty())
        invalidate(dirty);
    return running;
}

unsigned __stdcall FCAnimationArea::threadProc(void* area)
{
    // The cast is unchecked, so an argument given to start with this default procedure must itself
    // be an area.
    static_cast<FCAnimationArea*>(area)->run();
    return 0;
}

void FCAnimationArea::run()
{
    m_startedEvent.set();
    try {
        int running;
        do {
            m_tickTimer.elapsed();   // the frame starts now
            running = tick();
            m_tickTimer.wait(tickMs);
        } while (running != 0);
    } catch (...) {
        // A frame that cannot be had ends the animation, untold.
        reportFault(std::current_exception(), "FCAnimationArea - threadProc", nullptr);
        return;
    }
    tellEnd();
}

void FCAnimationArea::tellEnd()
{
    if (!enterUnlessStopping(m_endLock))
        return;
    FCCriticalSectionLock lock(m_endLock, FCCriticalSectionLock::alreadyEntered);
    // run gets here after a stop too, and enterUnlessStopping takes a free lock even then, so the
    // flag is tested again.
    if (shared::load(m_stopping) != 0 || m_notifyAtEnd == 0)
        return;
    if (m_notifyMap != nullptr)
        m_notifyMap->postResult(m_notifyValue);
    else if (m_window != nullptr)
        m_window->postToParent(WM_KEYDOWN, VK_SPACE, 0);
}
