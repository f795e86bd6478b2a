/*
 * Keeps a 32-bit picture in a surface sized once, at construction, from the rectangle that also
 * places the window. Painting copies the requested part of that surface and adds nothing to it.
 */
#include "engine/viewport/FCViewport24.h"

#include "engine/viewport/ViewportPaint.h"

FCViewport24::FCViewport24(HWND parent, const FCString& name, const FCRect& rect)
    : FCChildWindow(parent, name, rect), m_surface(rect.width(), rect.height()), m_paintSuspended(0),
      m_showCommand(1)
{
}

FCViewport24::FCViewport24(HWND parent, const FCString& name, int x, int y, int width, int height)
    : FCViewport24(parent, name, FCRect().setXYWH(x, y, width, height))
{
}

FCViewport24::~FCViewport24() = default;

int FCViewport24::getTypeId() const
{
    return 13;
}

BOOL FCViewport24::createByClassName(const char* className)
{
    return FCChildWindow::createByClassName(className);
}

BOOL FCViewport24::create()
{
    return FCChildWindow::create();
}

// Replaces the stored show command for later calls too; plain create leaves it alone, at 1 after
// construction.
BOOL FCViewport24::create(int showCommand)
{
    m_showCommand = showCommand;
    return create();
}

UINT FCViewport24::getClassStyle() const
{
    return CS_BYTEALIGNCLIENT;
}

HBRUSH FCViewport24::getBackground() const
{
    return nullptr;
}

const char* FCViewport24::getClassName() const
{
    return "FCViewport24";
}

const char* FCViewport24::getTitle() const
{
    return "FCViewport24";
}

int FCViewport24::getShowCommand() const
{
    return m_showCommand;
}

void FCViewport24::onPaint(PAINTSTRUCT* paint)
{
    // A suspended paint copies nothing, and as there is no background brush the window keeps the
    // pixels it had.
    if (m_paintSuspended == 0 && paint != nullptr)
        viewportpaint::copyPaintRect(m_surface, *paint);
}
