#pragma once
// A layer group, made by scenario code and hung in one of a layer viewport's eight group
// slots: the layers first..last (inclusive) are drawn through the group's mask plane,
// which lies over the view. The engine reads these three words only.

#include "core/LayoutCheck.h"

class FCVSurface;

struct FCLayerGroup {
    // clang-format off
    int m_scenarioWords[3];   // the scenario code's own
    FCVSurface* m_mask;       // borrowed 8-bit plane, aligned with the view
    int m_scenarioWord;       // the scenario code's own
    int m_first;              // first layer index of the group
    int m_last;               // last layer index, inclusive
    // clang-format on
};
template<> struct LayoutCheck<FCLayerGroup> {
    LAYOUT_OFFSET(FCLayerGroup, m_mask, 12);
    LAYOUT_OFFSET(FCLayerGroup, m_first, 20);
    LAYOUT_OFFSET(FCLayerGroup, m_last, 24);
};
