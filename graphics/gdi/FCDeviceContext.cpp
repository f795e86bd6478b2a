/*
 * Holds one GDI device context and gives it back in the way its kind requires. attach() obtains or
 * borrows the handle, select() puts an object or setting in and saves the previous one by code,
 * and restore() puts that back. Restoring has to happen before release(), which forgets the handle
 * without undoing selections.
 */
#include "graphics/gdi/FCDeviceContext.h"

FCDeviceContext::FCDeviceContext()
    : m_kind(none), m_window(nullptr), m_hdc(nullptr), m_savedBitmap(nullptr), m_savedPalette(nullptr),
      m_savedObject3(nullptr), m_savedObject4(nullptr), m_savedObject5(nullptr), m_savedBackgroundMode(0),
      m_savedTextColor(0)
{
}

// The default constructor runs first because attach() starts with release(), which reads m_hdc.
FCDeviceContext::FCDeviceContext(void* handle, int kind) : FCDeviceContext()
{
    attach(handle, kind);
}

FCDeviceContext::~FCDeviceContext()
{
    release();
}

HDC FCDeviceContext::attach(void* handle, int kind)
{
    // A second attach gives the earlier context back first.
    release();
    m_kind = kind;
    switch (kind) {
    case windowDC:
        m_window = static_cast<HWND>(handle);
        // A null window yields the DC of the whole screen.
        m_hdc = GetDC(m_window);
        break;
    case memoryDC:
        m_hdc = CreateCompatibleDC(static_cast<HDC>(handle));
        break;
    case borrowedDC:
        m_hdc = static_cast<HDC>(handle);
        break;
    // An unknown kind leaves the handle null, so select() and restore() return 0.
    default:
        break;
    }
    return m_hdc;
}

void FCDeviceContext::release()
{
    if (m_hdc != nullptr) {
        // Finishes batched drawing before the context goes, and for a borrowed one too, which is
        // otherwise left to its owner.
        GdiFlush();
        if (m_kind == windowDC)
            ReleaseDC(m_window, m_hdc);
        else if (m_kind == memoryDC)
            DeleteDC(m_hdc);
    }
    m_kind = none;
    m_window = nullptr;
    m_hdc = nullptr;
}

// Each saving code has a single slot: selecting twice under one code overwrites the first saved
// value, and restore() then returns only to the one before the last.
ULONG_PTR FCDeviceContext::select(ULONG_PTR value, int code, BOOL forceBackground)
{
    if (m_hdc == nullptr)
        return 0;
    const HGDIOBJ object = reinterpret_cast<HGDIOBJ>(value);
    switch (code) {
    case selectBitmap:
        m_savedBitmap = SelectObject(m_hdc, object);
        return reinterpret_cast<ULONG_PTR>(m_savedBitmap);
    case selectPalette:
        m_savedPalette = SelectPalette(m_hdc, reinterpret_cast<HPALETTE>(value), forceBackground);
        return reinterpret_cast<ULONG_PTR>(m_savedPalette);
    case selectObject3:
        m_savedObject3 = SelectObject(m_hdc, object);
        return reinterpret_cast<ULONG_PTR>(m_savedObject3);
    case selectObject4:
        m_savedObject4 = SelectObject(m_hdc, object);
        return reinterpret_cast<ULONG_PTR>(m_savedObject4);
    case selectFont:
        m_savedObject5 = SelectObject(m_hdc, object);
        return reinterpret_cast<ULONG_PTR>(m_savedObject5);
    // Keeps nothing, so restore() has no case for it and the caller must hold on to the returned
    // object.
    case selectUnsaved:
        return reinterpret_cast<ULONG_PTR>(SelectObject(m_hdc, object));
    case selectBackgroundMode:
        m_savedBackgroundMode = SetBkMode(m_hdc, static_cast<int>(value));
        return static_cast<ULONG_PTR>(m_savedBackgroundMode);
    case selectTextColor:
        m_savedTextColor = SetTextColor(m_hdc, static_cast<COLORREF>(value));
        return m_savedTextColor;
    default:
        return 0;
    }
}

// Returns what was selected until now, which lets the caller delete its own object once it is out
// of the context.
ULONG_PTR FCDeviceContext::restore(int code)
{
    if (m_hdc == nullptr)
        return 0;
    switch (code) {
    case selectBitmap:
        return reinterpret_cast<ULONG_PTR>(SelectObject(m_hdc, m_savedBitmap));
    case selectPalette:
        // Always passes FALSE, whatever forceBackground was given to select().
        return reinterpret_cast<ULONG_PTR>(SelectPalette(m_hdc, m_savedPalette, FALSE));
    case selectObject3:
        return reinterpret_cast<ULONG_PTR>(SelectObject(m_hdc, m_savedObject3));
    case selectObject4:
        return reinterpret_cast<ULONG_PTR>(SelectObject(m_hdc, m_savedObject4));
    case selectFont:
        return reinterpret_cast<ULONG_PTR>(SelectObject(m_hdc, m_savedObject5));
    case selectBackgroundMode:
        return static_cast<ULONG_PTR>(SetBkMode(m_hdc, m_savedBackgroundMode));
    case selectTextColor:
        return SetTextColor(m_hdc, m_savedTextColor);
    default:
        return 0;
    }
}
