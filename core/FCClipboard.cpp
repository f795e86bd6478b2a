/*
 * Reads and clears text in a registered clipboard format, and puts pictures on the clipboard as
 * CF_DIB. Both jobs go through one small opener whose flag pairs each successful OpenClipboard
 * with a single CloseClipboard. Each operation opens, works and closes before it returns, because
 * other programs cannot open the clipboard meanwhile.
 */
#include "core/FCClipboard.h"

#include "graphics/FCVSurface24.h"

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
    // A failed open leaves the flag FALSE, so a later call tries again.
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
    // Emptied first, so a failure below returns empty text, not the last call's. The returned
    // reference is to this member, which the next call overwrites.
    m_text.empty();
    if (m_format == 0 || !IsClipboardFormatAvailable(m_format) || !m_clipboard.open())
        return m_text;
    if (HANDLE block = GetClipboardData(m_format)) {
        SIZE_T size = GlobalSize(block);
        if (const char* bytes = static_cast<const char*>(GlobalLock(block))) {
            // Up to the zero, the block's end or a lead byte whose trail lies beyond it.
            SIZE_T length = 0;
            while (length < size && bytes[length] != 0) {
                SIZE_T step = IsDBCSLeadByte(static_cast<BYTE>(bytes[length])) ? 2 : 1;
                // With code page 932, bytes 41 83 41 and size 3 step 1 then 2, giving length 3;
                // with size 2 the lead byte needs 3 > 2, so length stays 1.
                if (length + step > size || (step == 2 && bytes[length + 1] == 0))
                    break;
                length += step;
            }
            std::string copy(bytes, length);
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

FCClipboardData::FCClipboardData(HWND owner)
    : m_clipboard(owner)
{
}

FCClipboardData::~FCClipboardData() = default;

void FCClipboardData::setSurface(const FCVSurface24& surface, bool emptyFirst)
{
    // What the surface's writer needs (the 40-byte header and the 24-bit rows), and 32 bytes
    // more that stay zero.
    const SIZE_T blockBytes = static_cast<SIZE_T>(surface.toPackedDib(nullptr, 0)) + 32;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, blockBytes);
    if (block == nullptr)
        return;
    void* bytes = GlobalLock(block);
    const bool written = bytes != nullptr && surface.toPackedDib(bytes, static_cast<int>(blockBytes)) == 0;
    GlobalUnlock(block);
    // The picture is finished before the clipboard is opened, so a failure up to here keeps the
    // old contents and the block is still ours to free.
    if (!written || !m_clipboard.open()) {
        GlobalFree(block);
        return;
    }
    if (emptyFirst)
        m_clipboard.empty();
    // The clipboard owns the block once it takes it.
    if (SetClipboardData(CF_DIB, block) == nullptr)
        GlobalFree(block);
    m_clipboard.close();
}
