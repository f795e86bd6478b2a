#pragma once
// The owner of one GDI palette, made from a DIB's or a surface's colour table.

#include "core/LayoutCheck.h"

#include "core/Win32.h"

class FCDib;
class FCVSurface;

class FCPalette {
public:
    FCPalette();
    virtual ~FCPalette();

    // On success the old palette is deleted and the new one kept; returns that deletion's
    // result. On failure the old palette stays and the result is 0.
    BOOL create(const LOGPALETTE* description);
    BOOL createFromDib(const FCDib& dib);   // nothing without a colour table
    // The surface's 256 entries, each channel shifted right by `shift` when it is not 0.
    BOOL createFromSurface(const FCVSurface& surface, int shift);
    void release();

    HPALETTE handle() const { return m_palette; }

private:
    FCPalette(const FCPalette&) = delete;
    FCPalette& operator=(const FCPalette&) = delete;

    BOOL createFromTable(const RGBQUAD* table, int count, int shift);

    HPALETTE m_palette;   // owned; null when none
    friend struct LayoutCheck<FCPalette>;
};
template<> struct LayoutCheck<FCPalette> {
    LAYOUT_SIZE(FCPalette, 8);
    LAYOUT_OFFSET(FCPalette, m_palette, 4);
};
