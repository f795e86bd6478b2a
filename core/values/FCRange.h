#pragma once
// A range of values, set by its user (the Vorbis decoder's sample range).

#include "core/LayoutCheck.h"

template<class T> class FCRange {
public:
    FCRange() : m_lower(), m_upper() {}
    FCRange(T lower, T upper) : m_lower(lower), m_upper(upper) {}
    virtual ~FCRange() {}

    T m_lower;
    T m_upper;
};
template<> struct LayoutCheck<FCRange<int>> {
    LAYOUT_SIZE(FCRange<int>, 12);
    LAYOUT_OFFSET(FCRange<int>, m_lower, 4);
    LAYOUT_OFFSET(FCRange<int>, m_upper, 8);
};
