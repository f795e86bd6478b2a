#pragma once
// An animation that scenario code runs in one of a layer's 256 slots, drawing into the
// layer's 8-bit animation canvas. The engine makes none: it only steps and detaches those
// it finds when the slots are cleared. Scenario code derives from this class, so the field
// order and the slots are fixed.

#include "core/values/FCRect.h"
#include "core/LayoutCheck.h"

class FCLayerSurface;
class FCVSurface;

class FCLayerAnimation {
public:
    // clang-format off
    virtual ~FCLayerAnimation();                                   // 0
    // One frame; false when the animation has nothing more to show.
    virtual bool advance(FCLayerSurface* layer, bool repeat) = 0;   // 1
    // Slots 2 to 7 are the scenario code's own; the engine never calls them.
    virtual void scenarioSlot2();                                   // 2
    virtual void scenarioSlot3();                                   // 3
    virtual void scenarioSlot4();                                   // 4
    virtual void scenarioSlot5();                                   // 5
    virtual void scenarioSlot6();                                   // 6
    virtual void scenarioSlot7();                                   // 7
    virtual void onDetach(FCLayerSurface* layer);                   // 8
    // clang-format on

    // The wait counter counts down; at its end the animation advances. A finished or
    // waitless animation leaves its area cleared to index 0 in the canvas.
    void step(FCVSurface* canvas);
    // Calls the detach hook and leaves the animation without layer, area and counters.
    void detach(FCVSurface* canvas);

    // clang-format off
    int m_id;                   // -1 once detached
    FCRect m_area;              // in the layer's animation canvas
    FCLayerSurface* m_layer;    // borrowed; null when detached
    int m_repeat;               // not negative: the animation repeats
    int m_wait;                 // frames to wait before the next advance
    // clang-format on

protected:
    FCLayerAnimation();   // id -1, detached, counters 0

private:
    void clearArea(FCVSurface* canvas) const;
    friend struct LayoutCheck<FCLayerAnimation>;
};
template<> struct LayoutCheck<FCLayerAnimation> {
    LAYOUT_SIZE(FCLayerAnimation, 40);
    LAYOUT_OFFSET(FCLayerAnimation, m_id, 4);
    LAYOUT_OFFSET(FCLayerAnimation, m_area, 8);
    LAYOUT_OFFSET(FCLayerAnimation, m_layer, 28);
    LAYOUT_OFFSET(FCLayerAnimation, m_repeat, 32);
    LAYOUT_OFFSET(FCLayerAnimation, m_wait, 36);
};
