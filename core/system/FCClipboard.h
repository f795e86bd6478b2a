#pragma once
// The clipboard, opened for an owner window, and text in a privately registered format.
// Each runs on the thread that owns its owner window.

#include "core/text/FCString.h"

#include "core/Win32.h"

class FCClipboard {
public:
    explicit FCClipboard(HWND owner);
    virtual ~FCClipboard();   // closes the clipboard when this object opened it

    BOOL open();    // the open flag
    void empty();   // when open
    BOOL close();   // CloseClipboard's result; 0 when not open

    bool isOpen() const { return m_open != 0; }

private:
    FCClipboard(const FCClipboard&) = delete;
    FCClipboard& operator=(const FCClipboard&) = delete;

    HWND m_owner;   // borrowed; may be null
    BOOL m_open;    // OpenClipboard's result
    friend struct LayoutCheck<FCClipboard>;
};
template<> struct LayoutCheck<FCClipboard> {
    LAYOUT_SIZE(FCClipboard, 12);
    LAYOUT_OFFSET(FCClipboard, m_owner, 4);
    LAYOUT_OFFSET(FCClipboard, m_open, 8);
};

// Text in a format registered by name: every process gets the same number for the same
// name, which is how the layout tools and a second instance hand texts over.
class FCClipboardLocalText {
public:
    FCClipboardLocalText(HWND owner, const char* formatName);
    virtual ~FCClipboardLocalText();

    // The format's text (empty when the format is absent; the clipboard is then not opened).
    // Another process wrote it: it is read within the block's size.
    const FCString& getText();
    void clear();   // empties the whole clipboard

    UINT format() const { return m_format; }

private:
    FCClipboard m_clipboard;   // for the owner window
    FCString m_text;           // the last text read
    UINT m_format;             // RegisterClipboardFormat of the name
    friend struct LayoutCheck<FCClipboardLocalText>;
};
template<> struct LayoutCheck<FCClipboardLocalText> {
    LAYOUT_SIZE(FCClipboardLocalText, 32);
    LAYOUT_OFFSET(FCClipboardLocalText, m_clipboard, 4);
    LAYOUT_OFFSET(FCClipboardLocalText, m_text, 16);
    LAYOUT_OFFSET(FCClipboardLocalText, m_format, 28);
};
