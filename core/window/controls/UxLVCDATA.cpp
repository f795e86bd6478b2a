/*
 * Starts a cell with no type or image, taking the system's window colours as they are at that
 * moment.
 */
#include "core/window/controls/UxLVCDATA.h"

UxLVCDATA::UxLVCDATA()
    : m_type(typeNone), m_image(-1), m_text(nullptr), m_textColour(GetSysColor(COLOR_WINDOWTEXT)),
      m_background(GetSysColor(COLOR_WINDOW)), m_barShowsText(1), m_barValue(0), m_barFormat(), m_barLabel(),
      m_userValue(0)
{
}
