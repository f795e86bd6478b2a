/*
 * Pairs opening and closing of the system clipboard through one flag, and reads or clears text in
 * a registered format on top of that. Each text operation opens the clipboard and closes it again
 * before returning.
 */
#include "core/system/FCClipboard.h"

#include "core/forms/BlockText.h"

#include <string>

FCClipboard::FCClipboard(HWND owner)
    : m_owner(owner)
    , m_open(FALSE)
{
}

FCClipboard::~FCClipboard()
{
    close();
}

BOOL FCClipboard::open()
{
    // A failed open leaves the flag 0, so a later call tries again.
    if (!m_open)
        m_open = OpenClipboard(m_owner);
    return m_open;
}

void FCClipboard::empty()
{
    if (m_open)
        EmptyClipboard();
}

BOOL FCClipboard::close()
{
    if (!m_open)
        return FALSE;
    // Cleared first, so the destructor does not close a second time.
    m_open = FALSE;
    return CloseClipboard();
}

FCClipboardLocalText::FCClipboardLocalText(HWND owner, const char* formatName)
    : m_clipboard(owner)
    , m_format(RegisterClipboardFormatA(formatName))
{
}

FCClipboardLocalText::~FCClipboardLocalText() = default;

const FCString& FCClipboardLocalText::getText()
{
    m_text.empty();
    if (m_format == 0 || !IsClipboardFormatAvailable(m_format) || !m_clipboard.open())
        return m_text;
    if (HANDLE block = GetClipboardData(m_format)) {
        SIZE_T size = GlobalSize(block);
        if (const char* bytes = static_cast<const char*>(GlobalLock(block))) {
            // The copy is made while the block is locked, and it supplies the terminating zero for
            // the assignment below.
            std::string copy(bytes, blockText::length(bytes, size));
            GlobalUnlock(block);
            m_text = copy.c_str();
        }
    }
    m_clipboard.close();
    return m_text;
}

void FCClipboardLocalText::clear()
{
    if (!m_clipboard.open())
        return;
    m_clipboard.empty();
    m_clipboard.close();
}
