/*
 * Ties a Win32 caret to an owner window, whose handle doubles as the sign that a caret exists.
 * Creating first destroys the old caret, and destroying restores the saved blink time.
 */
#include "core/window/FCCaret.h"

FCCaret::FCCaret()
    : m_owner(nullptr), m_width(0), m_height(0), m_savedBlinkMs(0)
{
}

FCCaret::~FCCaret()
{
    destroy();
}

BOOL FCCaret::create(HWND window, int width, int height, HBITMAP bitmap)
{
    destroy();
    // Still held after destroy means DestroyCaret failed, so the old state is kept.
    if (isHeld() || !CreateCaret(window, bitmap, width, height))
        return 0;
    m_owner = window;
    m_width = width;
    m_height = height;
    m_savedBlinkMs = static_cast<int>(GetCaretBlinkTime());
    return 1;
}

void FCCaret::destroy()
{
    if (isHeld() && DestroyCaret()) {
        SetCaretBlinkTime(static_cast<UINT>(m_savedBlinkMs));
        clear();
    }
}

BOOL FCCaret::setPos(int x, int y)
{
    return isHeld() ? SetCaretPos(x, y) : 0;
}

FCPoint& FCCaret::getPos()
{
    // Preset so that a failed query also gives (-1, -1); the next call overwrites the returned
    // reference.
    m_position.m_x = -1;
    m_position.m_y = -1;
    if (isHeld()) {
        POINT position;
        if (GetCaretPos(&position)) {
            m_position.m_x = position.x;
            m_position.m_y = position.y;
        }
    }
    return m_position;
}

void FCCaret::clear()
{
    m_owner = nullptr;
    m_width = 0;
    m_height = 0;
    m_savedBlinkMs = 0;
}
