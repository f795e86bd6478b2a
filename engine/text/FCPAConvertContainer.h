#pragma once
// A substitution pair that a print area applies to every text before printing it. A plain
// record without virtual operations; scenario code fills it, so the layout is fixed.

#include "core/text/FCString.h"
#include "core/LayoutCheck.h"

class FCPAConvertContainer {
public:
    int m_kept = 0;          // not read by the engine
    FCString m_find;         // every occurrence of it ...
    FCString m_replacement;  // ... becomes this
};
template<> struct LayoutCheck<FCPAConvertContainer> {
    LAYOUT_SIZE(FCPAConvertContainer, 28);
    LAYOUT_OFFSET(FCPAConvertContainer, m_find, 4);
    LAYOUT_OFFSET(FCPAConvertContainer, m_replacement, 16);
};
