#pragma once
// Texts with ids by int key, in ascending key order: the register-watch map that the main
// frame hands to scenario code by address (key the register index, text the description,
// id the value scenario code last wrote). Scenario DLLs walk it with the class library's own
// FCOrderedMap, so its layout is fixed.

#include "core/containers/FCOrderedMap.h"
#include "core/text/FCIdString.h"

using FCIdStringMap = FCOrderedMap<FCIdString>;

template<> struct LayoutCheck<FCOrderedMapEntry<FCIdString>> {
    LAYOUT_SIZE(FCOrderedMapEntry<FCIdString>, 20);
    LAYOUT_OFFSET(FCOrderedMapEntry<FCIdString>, m_key, 0);
    LAYOUT_OFFSET(FCOrderedMapEntry<FCIdString>, m_value, 4);
};
template<> struct LayoutCheck<FCIdStringMap> {
    LAYOUT_SIZE(FCIdStringMap, 12);
};
