#pragma once
// A layer's palette record for scenario code: 0 or 256 entries of blue, green, red and a
// reserved byte, taken from the layer's content.

#include "core/LayoutCheck.h"

#include "core/Win32.h"

class UxLayerSurface;

class scobjPalette {
public:
    scobjPalette();
    virtual ~scobjPalette();

    void clear();   // count 0, every entry 0
    // An 8-bit content's colour table; a 32-bit content gives the grey ramp (i, i, i). A
    // holder without a picture leaves the record as it is.
    void fillFrom(const UxLayerSurface& content);

    int m_count;             // 0 or 256
    RGBQUAD m_entries[256];  // blue, green, red, reserved

private:
    friend struct LayoutCheck<scobjPalette>;
};
template<> struct LayoutCheck<scobjPalette> {
    LAYOUT_SIZE(scobjPalette, 1032);
    LAYOUT_OFFSET(scobjPalette, m_count, 4);
    LAYOUT_OFFSET(scobjPalette, m_entries, 8);
};
