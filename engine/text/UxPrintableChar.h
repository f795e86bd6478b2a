#pragma once
// A character that a print area keeps queued for scenario code, with its glyph buffer. A
// plain record without virtual operations; scenario code fills it, so the layout is fixed.

#include "core/values/FCSize.h"
#include "core/LayoutCheck.h"

class UxPrintableChar {
public:
    UxPrintableChar();
    ~UxPrintableChar();   // frees the glyph buffer
    UxPrintableChar(const UxPrintableChar&) = delete;
    UxPrintableChar& operator=(const UxPrintableChar&) = delete;

    int m_kept;          // not read by the engine
    FCSize m_size;
    void* m_glyph;       // owned (FCHeap), or null
    int m_glyphBytes;
};
template<> struct LayoutCheck<UxPrintableChar> {
    LAYOUT_SIZE(UxPrintableChar, 24);
    LAYOUT_OFFSET(UxPrintableChar, m_size, 4);
    LAYOUT_OFFSET(UxPrintableChar, m_glyph, 16);
    LAYOUT_OFFSET(UxPrintableChar, m_glyphBytes, 20);
};
