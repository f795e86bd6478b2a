// FCViewport: life, the window slots, painting and the click maps.

#include "engine/viewport/FCViewport.h"

#include "engine/viewport/ViewportPaint.h"

FCViewport::FCViewport(HWND parent, int x, int y, int width, int height)
    : FCViewport(parent, FCString(), x, y, width, height)
{
}

FCViewport::FCViewport(HWND parent, const FCString& name, const FCRect& rect)
    : FCChildWindow(parent, name, rect), m_surface(rect.width(), rect.height(), FCVSurface::noFill),
      m_paintSuspended(0), m_showCommand(1), m_inputMode(0), m_inputLimit(16), m_inputX(0), m_inputY(0),
      m_caretX(0), m_caretY(0), m_caretWidth(0), m_caretHeight(0), m_advance(0), m_textColour(0xFFFFFF),
      m_inputText(256), m_caretShown(0)
{
    initInput();
    // Last, once the fields are set: from here on the destructor of another viewport may reach
    // this one through the live list and take its magnify lock.
    registerLive();
}

FCViewport::FCViewport(HWND parent, const FCString& name, int x, int y, int width, int height)
    : FCViewport(parent, name, FCRect().setXYWH(x, y, width, height))
{
}

FCViewport::~FCViewport()
{
    // First, so that no other viewport draws into this one any more.
    unregisterLive();
    // Done here and not left to a base destructor, because the WM_KILLFOCUS it may send must still
    // reach this class's onKillFocus.
    endInput();
    hideClickMaps();
    FCCriticalSectionLock lock(m_magnifyLock);
    m_magnify.removeAll();
}

// Puts back the constructor's defaults but leaves the text, font, position and caret size alone,
// so blanks typed earlier remain. Call it only while no caret is shown, since it clears
// m_caretShown without destroying one.
void FCViewport::initInput()
{
    m_paintSuspended = 0;
    m_showCommand = 1;
    m_inputMode = 0;
    m_inputLimit = 16;
    m_textColour = 0xFFFFFF;
    m_caretShown = 0;
}

void FCViewport::hideClickMaps()
{
    FCCriticalSectionLock lock(m_clickMapLock);
    FCXListIterator<FCClickMap> walk(m_clickMaps);
    while (FCClickMap* map = walk.next()) {
        // A map whose m_viewport names another viewport is not hidden, though its node leaves this
        // list all the same.
        if (map->m_viewport == this)
            map->hide();
    }
    m_clickMaps.removeAll();
}

int FCViewport::getTypeId() const
{
    return 5;
}

BOOL FCViewport::createByClassName(const char* className)
{
    return FCChildWindow::createByClassName(className);
}

BOOL FCViewport::create()
{
    return FCChildWindow::create();
}

BOOL FCViewport::create(int showCommand)
{
    m_showCommand = showCommand;
    return create();
}

LRESULT FCViewport::windowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Maps are offered moves and button presses in list order until one answers 1. That answer
    // ends the walk but not the message, which goes on to the base class either way, after the
    // block has released the lock.
    if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
        FCCriticalSectionLock lock(m_clickMapLock);
        FCXListIterator<FCClickMap> walk(m_clickMaps);
        while (FCClickMap* map = walk.next()) {
            if (map->onMouse(message, wParam, lParam) == 1)
                break;
        }
    }
    return FCChildWindow::windowProc(message, wParam, lParam);
}

UINT FCViewport::getClassStyle() const
{
    return CS_BYTEALIGNCLIENT;
}

HBRUSH FCViewport::getBackground() const
{
    // With no brush nothing is erased before painting, so a suspended paint leaves the old pixels
    // standing.
    return nullptr;
}

const char* FCViewport::getClassName() const
{
    return "FCViewport";
}

const char* FCViewport::getTitle() const
{
    return "FCViewport";
}

int FCViewport::getShowCommand() const
{
    return m_showCommand;
}

void FCViewport::onPaint(PAINTSTRUCT* paint)
{
    if (m_paintSuspended != 0 || paint == nullptr)
        return;
    if (m_inputMode == 0) {
        viewportpaint::copyPaintRect(m_surface, *paint);
        return;
    }
    FCCriticalSectionLock lock(m_inputLock);
    // The caret is drawn straight onto the window and would be damaged by the copy. Hiding is
    // counted, so the ShowCaret at the end must match this call.
    HideCaret(m_handle);
    viewportpaint::copyPaintRect(m_surface, *paint);
    if (m_inputText.length() != 0) {
        // The context belongs to the paint request, so everything selected into it is restored
        // before returning.
        FCDeviceContext dc(paint->hdc, FCDeviceContext::borrowedDC);
        // Without a font of its own the text is drawn in whatever font the context holds;
        // measureInputText makes the same choice.
        const bool hasFont = m_inputFont.handle() != nullptr;
        if (hasFont)
            dc.select(reinterpret_cast<ULONG_PTR>(m_inputFont.handle()), FCDeviceContext::selectFont);
        dc.select(TRANSPARENT, FCDeviceContext::selectBackgroundMode);
        dc.select(m_textColour, FCDeviceContext::selectTextColor);
        TextOutA(paint->hdc, m_inputX, m_inputY, m_inputText.text(), m_inputText.length());
        dc.restore(FCDeviceContext::selectTextColor);
        dc.restore(FCDeviceContext::selectBackgroundMode);
        if (hasFont)
            dc.restore(FCDeviceContext::selectFont);
    }
    ShowCaret(m_handle);
}
