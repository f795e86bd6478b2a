#pragma once
// The holder of one GDI device context (a window DC, a memory DC or a borrowed one) with the
// selections it puts back. Every surface and several windows hold one.

#include "core/LayoutCheck.h"

#include "core/Win32.h"

class FCDeviceContext {
public:
    // How the HDC was obtained, and so how it is given back.
    enum Kind : int {
        none = 0,
        windowDC = 1,   // GetDC of the HWND (null: the screen); ReleaseDC
        memoryDC = 2,   // CreateCompatibleDC; DeleteDC
        borrowedDC = 4, // never given back
    };

    // Selection codes of select and restore.
    enum Code : int {
        selectBitmap = 0x100,
        selectPalette = 0x200,
        selectObject3 = 0x300,
        selectObject4 = 0x400,
        selectFont = 0x500,   // the object slot the text engine and the viewports use for fonts
        selectUnsaved = 0x600,
        selectBackgroundMode = 0x700,
        selectTextColor = 0x800,
    };

    FCDeviceContext();
    // handle is an HWND for windowDC, an HDC for memoryDC (compatible with it) and borrowedDC.
    FCDeviceContext(void* handle, int kind);
    ~FCDeviceContext();

    HDC attach(void* handle, int kind);   // releases what it held first
    void release();                        // GdiFlush, then gives the HDC back; saved values stay

    // What the call replaced (object, palette, mode or colour); 0 without an HDC or for an
    // unknown code. Saves the old value for restore, except for selectUnsaved.
    ULONG_PTR select(ULONG_PTR value, int code, BOOL forceBackground = FALSE);
    // The result of putting the saved value back; 0 without an HDC.
    ULONG_PTR restore(int code);

    HDC hdc() const { return m_hdc; }
    int kind() const { return m_kind; }

private:
    FCDeviceContext(const FCDeviceContext&) = delete;
    FCDeviceContext& operator=(const FCDeviceContext&) = delete;

    int m_kind;                  // Kind; written by attach and release
    HWND m_window;               // the window of a windowDC
    HDC m_hdc;                   // owned per m_kind; null when none
    HGDIOBJ m_savedBitmap;       // 0x100
    HPALETTE m_savedPalette;     // 0x200
    HGDIOBJ m_savedObject3;      // 0x300
    HGDIOBJ m_savedObject4;      // 0x400
    HGDIOBJ m_savedObject5;      // 0x500
    int m_savedBackgroundMode;   // 0x700
    COLORREF m_savedTextColor;   // 0x800
    friend struct LayoutCheck<FCDeviceContext>;
};
template<> struct LayoutCheck<FCDeviceContext> {
    LAYOUT_SIZE(FCDeviceContext, 40);
    LAYOUT_OFFSET(FCDeviceContext, m_kind, 0);
    LAYOUT_OFFSET(FCDeviceContext, m_window, 4);
    LAYOUT_OFFSET(FCDeviceContext, m_hdc, 8);
    LAYOUT_OFFSET(FCDeviceContext, m_savedBitmap, 12);
    LAYOUT_OFFSET(FCDeviceContext, m_savedTextColor, 36);
};
