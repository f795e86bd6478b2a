// FCViewport's input mode. The text records only the advance of what was typed: two blanks
// for a single-byte character, three for a double-byte one, so that the caret moves on over
// the picture while scenario code draws the characters. Every field here is guarded by the
// input lock.

#include "engine/viewport/FCViewport.h"

namespace {

// The input limit counts these blanks, not keystrokes: the default of 16 admits eight single-byte
// characters (8 x 2 = 16) or five double-byte ones (5 x 3 = 15).
const char singleByteAdvance[] = "  ";
const char doubleByteAdvance[] = "   ";

} // namespace

LRESULT FCViewport::onChar(WPARAM wParam, LPARAM lParam)
{
    if (m_inputMode == 0)
        return FCChildWindow::onChar(wParam, lParam);
    FCCriticalSectionLock lock(m_inputLock);
    const unsigned code = static_cast<unsigned>(wParam);
    if (code == VK_BACK) {
        if (m_inputText.length() == 0)
            return 0;
        const char* text = m_inputText.text();
        const char* last = CharPrevA(text, text + m_inputText.length());
        // The shortened text is built in a second string because text and last point into the
        // buffer of m_inputText, which must not change until the copy is made.
        FCString cut(256);
        cut.append(text, static_cast<int>(last - text));
        m_inputText = cut;
    } else if (code < 0x20 || m_inputText.length() >= m_inputLimit) {
        // Other control codes, such as Enter (0x0D), and characters beyond the limit are swallowed
        // without reaching the base class.
        return 0;
    } else {
        m_inputText.append(singleByteAdvance);
    }
    afterInputChange(true);
    return 0;
}

LRESULT FCViewport::onImeChar(WPARAM wParam, LPARAM lParam)
{
    // Outside input mode there is no text to edit and no caret to move.
    if (m_inputMode == 0)
        return FCChildWindow::onImeChar(wParam, lParam);
    FCCriticalSectionLock lock(m_inputLock);
    // The first byte of a double-byte character is the high one, 0x82 for 0x8260. A single-byte
    // 0x41 gives 0 here, which is no lead byte.
    const BYTE lead = static_cast<BYTE>((wParam >> 8) & 0xFF);
    if (!IsDBCSLeadByte(lead)) {
        // onChar takes the input lock again on this thread, so that lock has to be re-entrant.
        SendMessageA(m_handle, WM_CHAR, wParam, lParam);
        return 0;
    }
    if (m_inputText.length() < m_inputLimit - 1) {
        m_inputText.append(doubleByteAdvance);
        afterInputChange(false);
    }
    return 0;
}

SIZE FCViewport::measureInputText()
{
    SIZE size = {0, 0};
    HDC dc = GetDC(m_handle);
    if (dc == nullptr)
        return size;
    // The font must be the one onPaint draws with, or the caret would stand away from the end of
    // the text.
    HGDIOBJ old = m_inputFont.handle() != nullptr ? SelectObject(dc, m_inputFont.handle()) : nullptr;
    GetTextExtentPoint32A(dc, m_inputText.text(), m_inputText.length(), &size);
    if (old != nullptr)
        SelectObject(dc, old);
    ReleaseDC(m_handle, dc);
    return size;
}

void FCViewport::afterInputChange(bool addAdvance)
{
    const SIZE size = measureInputText();
    HideCaret(m_handle);
    // The extra m_advance reaches past the new end of the text, where a cut leaves old pixels.
    // With the text at 100, a width of 40 and an advance of 8, 48 pixels are redrawn and the caret
    // goes to 140. A text without height uses the caret's.
    if (addAdvance)
        redrawXYWH(m_inputX, m_inputY, m_advance + size.cx, size.cy != 0 ? size.cy : m_caretHeight, FALSE);
    else
        redrawXYWH(m_inputX, m_inputY, size.cx, size.cy, FALSE);
    m_caretX = m_inputX + size.cx;
    m_caret.setPos(m_caretX, m_caretY);
    ShowCaret(m_handle);
}

LRESULT FCViewport::onSetFocus(WPARAM wParam, LPARAM lParam)
{
    if (m_inputMode == 0)
        return FCChildWindow::onSetFocus(wParam, lParam);
    FCCriticalSectionLock lock(m_inputLock);
    // A new caret starts hidden, hence the ShowCaret. If creation fails the flag stays 0 and the
    // next focus tries again.
    if (m_caretShown == 0 && m_caret.create(m_handle, m_caretWidth, m_caretHeight, nullptr)) {
        m_caret.setPos(m_caretX, m_caretY);
        ShowCaret(m_handle);
        m_caretShown = 1;
    }
    return 0;
}

LRESULT FCViewport::onKillFocus(WPARAM wParam, LPARAM lParam)
{
    if (m_inputMode == 0)
        return FCChildWindow::onKillFocus(wParam, lParam);
    FCCriticalSectionLock lock(m_inputLock);
    if (m_caretShown != 0) {
        // Read before the caret is destroyed, so that the next onSetFocus puts it back in the same
        // place.
        const FCPoint& position = m_caret.getPos();
        m_caretX = position.m_x;
        m_caretY = position.m_y;
        HideCaret(m_handle);
        m_caret.destroy();
        m_caretShown = 0;
    }
    return 0;
}

const char* FCViewport::endInput()
{
    if (m_inputMode == 0)
        return m_inputText.text();
    // Sent while input mode is still on, since onKillFocus would otherwise pass to the base class
    // and leave the caret. The lock is not yet held: from another thread this call waits for the
    // window thread, which needs that lock to answer.
    if (isLive())
        SendMessageA(m_handle, WM_KILLFOCUS, 0, 0);
    {
        FCCriticalSectionLock lock(m_inputLock);
        m_inputMode = 0;
    }
    // Input mode is off by now, so this repaint copies the picture alone and wipes the typed text.
    redrawXYWH(m_inputX, m_inputY, m_inputText.length() * m_advance, m_caretHeight, FALSE);
    return m_inputText.text();
}
