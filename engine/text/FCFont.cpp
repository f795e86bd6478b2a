/*
 * Keeps a font description and the GDI font made from it. Changes to the record leave an existing
 * font alone until createFont runs again, and that call ends the life of any handle given out
 * before.
 */
#include "engine/text/FCFont.h"

#include "engine/text/GlyphCache.h"

#include <cstring>

FCFont::FCFont() : m_record(), m_font(nullptr)
{
    setHeight(16, 0);
    m_record.lfWeight = FW_NORMAL;
    m_record.lfCharSet = SHIFTJIS_CHARSET;
    m_record.lfPitchAndFamily = FIXED_PITCH;
    setFaceName("ＭＳ ゴシック");
}

FCFont::~FCFont()
{
    deleteFont();
}

void FCFont::clear()
{
    m_record.lfHeight = 0;
    m_record.lfWidth = 0;
    m_record.lfEscapement = 0;
    m_record.lfOrientation = 0;
    m_record.lfWeight = 0;
    m_record.lfItalic = 0;
    m_record.lfUnderline = 0;
    m_record.lfStrikeOut = 0;
    m_record.lfCharSet = 0;
    m_record.lfOutPrecision = 0;
    m_record.lfClipPrecision = 0;
    m_record.lfQuality = 0;
    m_record.lfPitchAndFamily = 0;
    m_record.lfFaceName[0] = '\0';
}

void FCFont::setHeight(int size, int)
{
    // A negative height asks GDI for character height, not cell height; 16 and -16 both store -16.
    m_record.lfHeight = size < 0 ? size : -size;
}

void FCFont::setFaceName(const char* name)
{
    if (name != nullptr && std::strlen(name) < sizeof m_record.lfFaceName)
        std::strcpy(m_record.lfFaceName, name);
}

void FCFont::deleteFont()
{
    if (m_font != nullptr) {
        // Must come before DeleteObject, since GDI may give the same handle value to a later font.
        GlyphCache::forgetSharedFont(m_font);
        DeleteObject(m_font);
        m_font = nullptr;
    }
}

HFONT FCFont::createFont()
{
    deleteFont();
    m_font = CreateFontIndirectA(&m_record);
    return m_font;
}
