/*
 * Starts a character record without a glyph buffer and frees the buffer on destruction.
 */
#include "engine/text/UxPrintableChar.h"

#include "core/FCHeap.h"

UxPrintableChar::UxPrintableChar() : m_kept(0), m_glyph(nullptr), m_glyphBytes(0)
{
}

UxPrintableChar::~UxPrintableChar()
{
    FCHeap::free(m_glyph, 0);
    m_glyph = nullptr;
    m_glyphBytes = 0;
}
