#pragma once
// A sprite's frames, numbered from 0. Scenario code fills them; while their area runs, only
// under the area's end lock (FCAnimationArea::m_endLock), which its tick thread holds while
// it draws.

#include "engine/anim/FCAnimationSurfaceContainer.h"

#include "core/containers/FCVector.h"
#include "core/LayoutCheck.h"

class FCAnimationFrameSet {
public:
    FCAnimationFrameSet() : m_scenarioWord(0) {}

    // Frame number frame, when the vector holds it, into target.
    void drawFrame(FCVSurface* target, int dx, int dy, int sx, int sy, int width, int height, int frame);
    // Frame number frame becomes a copy of picture with key; the vector grows to hold it.
    void setFrame(int frame, const FCVSurface& picture, int key);

    int m_scenarioWord;                                  // not touched by the engine
    FCVector<FCAnimationSurfaceContainer> m_frames;

private:
    FCAnimationFrameSet(const FCAnimationFrameSet&) = delete;
    FCAnimationFrameSet& operator=(const FCAnimationFrameSet&) = delete;
    friend struct LayoutCheck<FCAnimationFrameSet>;
};
template<> struct LayoutCheck<FCAnimationFrameSet> {
    LAYOUT_SIZE(FCAnimationFrameSet, 20);
    LAYOUT_OFFSET(FCAnimationFrameSet, m_frames, 4);
};
