// FCWindow: construction, class registration and creation, cursor, and the getters'
// defaults. The message dispatch is in FCWindowDispatch.cpp, move in FCWindowMove.cpp.

#include "core/window/FCWindow.h"

#include "core/threads/UxCallbackGuard.h"

#include <cassert>

namespace {

HINSTANCE moduleInstance()
{
    return GetModuleHandleA(nullptr);
}

} // namespace

FCWindow::FCWindow()
    : FCWindow(nullptr, static_cast<const char*>(nullptr))
{
}

FCWindow::FCWindow(HWND parent)
    : FCWindow(parent, static_cast<const char*>(nullptr))
{
}

FCWindow::FCWindow(HWND parent, const FCString& name)
    : FCWindow(parent, static_cast<const char*>(nullptr))
{
    m_name = name;
}

FCWindow::FCWindow(HWND parent, const char* name)
    : FCVWin(nullptr, name), m_parent(parent), m_cursor(), m_cursorName(256), m_draggable(0)
{
    m_cursor.load(nullptr);
}

FCWindow::~FCWindow()
{
    if (isLive()) {
        // Sending WM_CLOSE from another thread would run this half-destroyed object there.
        assert(GetWindowThreadProcessId(m_handle, nullptr) == GetCurrentThreadId());
        // The object answers as a plain FCWindow now: the default onClose destroys the window.
        // A fault in a child's handler stays kept for this thread's next rethrow point.
        SendMessageA(m_handle, WM_CLOSE, 0, 0);
    }
}

int FCWindow::getTypeId() const
{
    return 2;
}

BOOL FCWindow::createByClassName(const char* className)
{
    if (isLive())
        return 0;
    return createFromClass(className, false);
}

BOOL FCWindow::create()
{
    return registerAndCreate(false);
}

BOOL FCWindow::createEx()
{
    return registerAndCreate(true);
}

BOOL FCWindow::registerAndCreate(bool extended)
{
    if (isLive())
        return 0;
    WNDCLASSEXA record = {};
    record.cbSize = sizeof record;
    record.style = getClassStyle();
    record.lpfnWndProc = staticWindowProc;
    record.cbClsExtra = getClassExtra();
    record.cbWndExtra = getWindowExtra();
    record.hInstance = moduleInstance();
    record.hIcon = getIcon();
    record.hCursor = getClassCursor();
    record.hbrBackground = getBackground();
    record.lpszMenuName = getMenuName();
    record.lpszClassName = getClassName();
    ATOM registered;
    if (extended) {
        record.hIconSm = getSmallIcon();
        registered = RegisterClassExA(&record);
    } else {
        const WNDCLASSA plain = {record.style, record.lpfnWndProc, record.cbClsExtra, record.cbWndExtra,
            record.hInstance, record.hIcon, record.hCursor, record.hbrBackground, record.lpszMenuName,
            record.lpszClassName};
        registered = RegisterClassA(&plain);
    }
    // A class is registered once per process, by the first window of its name; later
    // windows of that name get the first registration's class.
    BOOL created = registered != 0 ? createFromClass(record.lpszClassName, !extended)
                                   : createByClassName(record.lpszClassName);
    if (created && record.hCursor == nullptr)
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    return created;
}

BOOL FCWindow::createFromClass(const char* className, bool askCanShow)
{
    // The getters are asked in this order, last argument first, as they always were.
    HMENU menu = getMenuHandle();
    HWND parent = getParentHandle();
    int height = getHeight();
    int width = getWidth();
    int y = getY();
    int x = getX();
    DWORD style = getStyle();
    const char* title = getTitle();
    DWORD exStyle = getExStyle();
    HWND created = CreateWindowExA(exStyle, className, title, style, x, y, width, height, parent, menu,
        moduleInstance(), this);
    m_handle = created;
    // An exception in onCreate failed the creation; it goes on to our caller.
    UxCallbackGuard::rethrowPending();
    if (created == nullptr || !IsWindow(created))
        return 0;
    if (askCanShow && !canShow())
        return 0;
    ShowWindow(m_handle, getShowCommand());
    update();
    onCreated();
    return 1;
}

void FCWindow::setCursor(const FCCursor& cursor)
{
    m_cursor.share(cursor);
}

void FCWindow::setCursorName(const char* nameOrId)
{
    if (reinterpret_cast<UINT_PTR>(nameOrId) > 0xFFFF) {
        if (lstrcmpA(nameOrId, m_cursorName.text()) == 0)
            return;
        m_cursorName = nameOrId;
    } else if (m_cursorName.length() != 0) {
        m_cursorName.empty();
    }
    m_cursor.load(nameOrId);
}

UINT FCWindow::getClassStyle() const
{
    return CS_HREDRAW | CS_VREDRAW;
}

int FCWindow::getClassExtra() const
{
    return 0;
}

int FCWindow::getWindowExtra() const
{
    return sizeof(FCWindow*);
}

HICON FCWindow::getIcon() const
{
    return LoadIconA(nullptr, IDI_APPLICATION);
}

HCURSOR FCWindow::getClassCursor() const
{
    return nullptr;
}

HBRUSH FCWindow::getBackground() const
{
    return reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
}

const char* FCWindow::getMenuName() const
{
    return nullptr;
}

const char* FCWindow::getClassName() const
{
    return "FCWindow";
}

HICON FCWindow::getSmallIcon() const
{
    return nullptr;
}

DWORD FCWindow::getExStyle() const
{
    return 0;
}

const char* FCWindow::getTitle() const
{
    return "FCWindow";
}

DWORD FCWindow::getStyle() const
{
    return WS_OVERLAPPEDWINDOW;
}

int FCWindow::getX() const
{
    return CW_USEDEFAULT;
}

int FCWindow::getY() const
{
    return CW_USEDEFAULT;
}

int FCWindow::getWidth() const
{
    return CW_USEDEFAULT;
}

int FCWindow::getHeight() const
{
    return CW_USEDEFAULT;
}

HWND FCWindow::getParentHandle() const
{
    return m_parent.getHandle();
}

HMENU FCWindow::getMenuHandle() const
{
    return loadMenu(nullptr);
}

HMENU FCWindow::loadMenu(const char* name) const
{
    if (name == nullptr || (!IS_INTRESOURCE(name) && name[0] == '\0'))
        return nullptr;
    return LoadMenuA(moduleInstance(), name);
}

int FCWindow::getShowCommand() const
{
    return SW_SHOWNORMAL;
}

bool FCWindow::canShow() const
{
    return true;
}

void FCWindow::onCreated()
{
}
