#pragma once
// An animation area: a rectangle of an 8-bit surface (normally a viewport's backing surface)
// in which sprites are drawn from a tick thread of its own, every 20 ms: the saved background
// is put back, each sprite advances along its script and draws its frame, the child areas
// follow, and the changed rectangle is repainted. An area that ends by itself tells a
// waiting click map, or posts the space key to its window's parent, which an armed click
// wait takes as a click; a stopped area tells no one. Scenario code makes and fills areas;
// layers keep lists of them, so the field order is fixed.
//
// Locks: the area lock serialises start and stop; stop holds it while it waits for the
// thread, so the thread never takes it. The thread holds the end lock while it draws (and
// each child's while it draws the child) and when it tells its end, so scenario code that
// holds it while it changes the sprites' frame sets of a running area never races with a
// tick. Scenario code may also hold it across a stop: once stopping, the thread gives up
// waiting for an end lock.

#include "core/containers/FCListEquality.h"
#include "core/containers/FCXList.h"
#include "core/threads/FCCriticalSection.h"
#include "core/threads/FCEvent.h"
#include "core/threads/FCThread.h"
#include "core/threads/FCTickTimer.h"
#include "core/values/FCRect.h"
#include "core/LayoutCheck.h"
#include "engine/anim/FCAnimationContainer.h"

class FCClickMap;
class FCViewport;
class FCVSurface;

class FCAnimationArea {
public:
    enum : DWORD {
        tickMs = 20,
    };

    FCAnimationArea();
    FCAnimationArea(FCViewport* window, FCVSurface* target, const FCRect& rect);
    ~FCAnimationArea();   // stops the thread; deletes the backup

    // Under the area lock; only with a target, a sprite and no thread running. Saves the
    // background first when asked; returns once the thread has begun. The procedure's
    // argument is the area unless another is given; a procedure of the caller's must set the
    // started event.
    void start(int makeBackup, FCThread::Procedure threadProc, void* argument);
    // Under the area lock: ends the thread (or waits for the external event when that is
    // armed); with redraw, the background and every visible sprite's first frame are drawn.
    void stop(int redraw);
    void stopThread(int redraw);
    bool isRunning() const { return m_thread.isRunning(); }

    // The saved background: the target's rect, made or remade at the rect's size.
    void backup();
    // One step of every sprite and child: 1 while running, 0 once something ended.
    int update(FCRect& dirty, int redrawOnly);
    // One tick of the thread: 0 when stopping, without a target or without sprites.
    int tick();
    // The target window's update now and its magnifiers over rect.
    void invalidate(const FCRect& rect);
    static unsigned __stdcall threadProc(void* area);

    // clang-format off
    int m_scenarioWords[2];                 // not touched by the engine
    FCViewport* m_window;                   // borrowed target window; may be null
    FCVSurface* m_target;                   // borrowed 8-bit surface drawn into
    FCVSurface* m_backup;                   // owned saved background, made on demand
    FCRect m_rect;                          // the area, in target pixels
    int m_scenarioWordsA[3];                // not touched by the engine
    FCXList<FCAnimationContainer> m_sprites;
    FCXList<FCAnimationArea> m_children;
    FCThread m_thread;                      // the tick thread
    FCEvent m_startedEvent;                 // set by the thread as it begins
    int m_stopping;                         // shared word: set by stop, read by the thread
    FCTickTimer m_tickTimer;                // the thread's pace
    int m_paused;                           // non-zero: ticks draw nothing
    FCCriticalSection m_lock;               // serialises start and stop
    int m_externalWait;                     // set: stop waits for the event instead
    FCEvent m_externalWaitEvent;
    FCCriticalSection m_endLock;            // see above
    int m_notifyAtEnd;                      // non-zero: an area that ends by itself tells so
    int m_scenarioWordsB[3];                // not touched by the engine
    int m_notifyValue;                      // what the click map is given
    int m_scenarioWordsC[3];                // not touched by the engine
    FCClickMap* m_notifyMap;                // borrowed; null: the space key goes to the window's parent
    // clang-format on

private:
    FCAnimationArea(const FCAnimationArea&) = delete;
    FCAnimationArea& operator=(const FCAnimationArea&) = delete;

    void run();
    void tellEnd();
    // One step of this area and its children, drawn by root's thread.
    int step(FCRect& dirty, int redrawOnly, const FCAnimationArea& root);
    // Enters lock, or gives up (false) once this area is being stopped while another thread
    // holds it.
    bool enterUnlessStopping(FCCriticalSection& lock) const;
};
template<> struct LayoutCheck<FCAnimationArea> {
    LAYOUT_SIZE(FCAnimationArea, 232);
    LAYOUT_OFFSET(FCAnimationArea, m_window, 8);
    LAYOUT_OFFSET(FCAnimationArea, m_target, 12);
    LAYOUT_OFFSET(FCAnimationArea, m_backup, 16);
    LAYOUT_OFFSET(FCAnimationArea, m_rect, 20);
    LAYOUT_OFFSET(FCAnimationArea, m_sprites, 52);
    LAYOUT_OFFSET(FCAnimationArea, m_children, 64);
    LAYOUT_OFFSET(FCAnimationArea, m_thread, 76);
    LAYOUT_OFFSET(FCAnimationArea, m_startedEvent, 92);
    LAYOUT_OFFSET(FCAnimationArea, m_stopping, 100);
    LAYOUT_OFFSET(FCAnimationArea, m_tickTimer, 104);
    LAYOUT_OFFSET(FCAnimationArea, m_paused, 116);
    LAYOUT_OFFSET(FCAnimationArea, m_lock, 120);
    LAYOUT_OFFSET(FCAnimationArea, m_externalWait, 152);
    LAYOUT_OFFSET(FCAnimationArea, m_externalWaitEvent, 156);
    LAYOUT_OFFSET(FCAnimationArea, m_endLock, 164);
    LAYOUT_OFFSET(FCAnimationArea, m_notifyAtEnd, 196);
    LAYOUT_OFFSET(FCAnimationArea, m_notifyValue, 212);
    LAYOUT_OFFSET(FCAnimationArea, m_notifyMap, 228);
};

// A layer's list finds an area by its rectangle and its target surface.
template<> struct FCListEquality<FCAnimationArea> {
    static bool equal(const FCAnimationArea& element, const FCAnimationArea& given)
    {
        return element.m_rect == given.m_rect && element.m_target == given.m_target;
    }
};
