#pragma once
// A layer viewport's compositor lock for one call, and the window update owed when it is
// left. Composing invalidates what it drew under the lock; the window thread paints only
// after the lock is released, so a window thread that waits for the lock meanwhile (to
// destroy the viewport, say) is never waited for in turn. A caller that still holds the
// lock from further out gets no synchronous update: the window thread paints the
// invalidated area when it is next idle. Shown in an output window, the window is asked by
// message to paint what waits for the output: scenario code composes with its own copy of
// this, which knows nothing of the program's table of what waits (PendingOutput.h).

#include "engine/layers/FCLayerViewport.h"

class FCLayerViewport::CompositorScope {
public:
    explicit CompositorScope(FCLayerViewport& view) : m_view(view), m_updateOwed(false)
    {
        m_view.m_compositorLock.enter();
    }
    ~CompositorScope()
    {
        // The viewport may be gone once the lock is left: only its handle is used then.
        const bool outerHold = m_view.m_compositorLock.depthOnThisThread() > 1;
        const HWND window = m_updateOwed && !outerHold ? m_view.getHandle() : nullptr;
        const bool outputOwed = window != nullptr && m_view.m_outputWindow != nullptr;
        m_view.m_compositorLock.leave();
        if (window != nullptr)
            UpdateWindow(window);
        if (outputOwed)
            FCLayerViewport::sendPaintOutput(window);
    }
    CompositorScope(const CompositorScope&) = delete;
    CompositorScope& operator=(const CompositorScope&) = delete;

    void oweUpdate() { m_updateOwed = true; }

private:
    FCLayerViewport& m_view;   // borrowed for the call
    bool m_updateOwed;
};
