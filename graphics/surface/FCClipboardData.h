#pragma once
// Pictures put on the clipboard as device-independent bitmaps, on the thread that owns the
// owner window.

#include "core/system/FCClipboard.h"
#include "core/text/FCString.h"
#include "graphics/gdi/FCDib.h"

#include "core/Win32.h"

class FCVSurface24;

// Pictures for the clipboard as device-independent bitmaps.
class FCClipboardData {
public:
    explicit FCClipboardData(HWND owner);
    virtual ~FCClipboardData();

    // The surface as a packed 24-bit DIB (CF_DIB), after emptying the clipboard when asked.
    // A block that cannot be had gives up without a word.
    void setSurface(const FCVSurface24& surface, bool emptyFirst);

private:
    FCClipboardData(const FCClipboardData&) = delete;
    FCClipboardData& operator=(const FCClipboardData&) = delete;

    FCClipboard m_clipboard;   // for the owner window; the only member the copy uses
    FCString m_text;           // unused; kept for the member order
    FCDib m_dib;               // unused; kept for the member order
    friend struct LayoutCheck<FCClipboardData>;
};
template<> struct LayoutCheck<FCClipboardData> {
    LAYOUT_SIZE(FCClipboardData, 1068);
    LAYOUT_OFFSET(FCClipboardData, m_clipboard, 4);
    LAYOUT_OFFSET(FCClipboardData, m_text, 16);
    LAYOUT_OFFSET(FCClipboardData, m_dib, 28);
};
