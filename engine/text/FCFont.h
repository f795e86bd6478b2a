#pragma once
// A LOGFONT with its GDI font, made when someone asks for it. Viewports and print areas
// embed it, and scenario code fills the record and makes the font itself, so the layout is
// fixed.

#include "core/LayoutCheck.h"
#include "core/Win32.h"

class FCFont {
public:
    FCFont();   // 16 px, weight 400, fixed pitch, Shift-JIS, "ＭＳ ゴシック"; no font yet
    virtual ~FCFont();   // deletes the font
    FCFont(const FCFont&) = delete;
    FCFont& operator=(const FCFont&) = delete;

    // Zeroes every number and byte of the record and the face name's first byte.
    void clear();
    // A character height: the record's height becomes -|size|. The second argument is not used.
    void setHeight(int size, int unused);
    // Names of 32 bytes or more leave the face as it is.
    void setFaceName(const char* name);
    // Deletes the font, and the glyphs of it that print areas keep (GlyphCache).
    void deleteFont();
    // The font of the record as it stands now; the old one is deleted first.
    HFONT createFont();

    LOGFONTA& record() { return m_record; }
    const LOGFONTA& record() const { return m_record; }
    HFONT handle() const { return m_font; }

private:
    LOGFONTA m_record;   // written by the owner and scenario code
    HFONT m_font;        // owned; null until a font is made
    friend struct LayoutCheck<FCFont>;
};
template<> struct LayoutCheck<FCFont> {
    LAYOUT_SIZE(FCFont, 68);
    LAYOUT_OFFSET(FCFont, m_record, 4);
    LAYOUT_OFFSET(FCFont, m_font, 64);
};
