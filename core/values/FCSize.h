#pragma once
// A size in pixels or units, as its user says.

#include "core/LayoutCheck.h"

class FCSize {
public:
    FCSize() : m_cx(0), m_cy(0) {}
    FCSize(int cx, int cy) : m_cx(cx), m_cy(cy) {}
    virtual ~FCSize() {}

    int m_cx;
    int m_cy;
};
template<> struct LayoutCheck<FCSize> {
    LAYOUT_SIZE(FCSize, 12);
    LAYOUT_OFFSET(FCSize, m_cx, 4);
    LAYOUT_OFFSET(FCSize, m_cy, 8);
};
