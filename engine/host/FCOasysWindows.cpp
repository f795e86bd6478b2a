// FCOasys: the window factory of the window thread, window destruction, the searches of the
// window list, popup activation and popup menus.

#include "engine/host/FCOasys.h"

#include "engine/host/FCPopupMenuRequest.h"
#include "engine/host/FCWindowRequest.h"

#include "engine/movie/FCAviView.h"
#include "engine/text/FCAnimatedControl.h"
#include "engine/viewport/UxPopupWindow.h"

#include "core/system/OwnMemory.h"
#include "core/window/FCDummyWindow.h"
#include "core/window/FCMenu.h"
#include "core/window/FCScreenWindow.h"
#include "core/Diagnostic.h"

#include <exception>
#include <memory>
#include <new>
#include <utility>

namespace {

const char* const winCreateWhere = "FCOasys - winCreate";

// A window of the factory; no memory for it is a failure of the request.
template<class Window, class... Arguments> std::unique_ptr<Window> makeWindow(Arguments&&... arguments)
{
    std::unique_ptr<Window> window(new (std::nothrow) Window(std::forward<Arguments>(arguments)...));
    if (window == nullptr)
        throw NotEnoughMemoryException(winCreateWhere);
    return window;
}

// The made window handed to the window list, which owns it from then on.
template<class Window> FCVWin* keepOwned(FCXList<FCVWin>& windows, std::unique_ptr<Window>& window)
{
    if (windows.addTail(window.get(), FCOwnership::owned) == nullptr)
        throw NotEnoughMemoryException(winCreateWhere);
    return window.release();
}

using WindowNode = FCXListNode<FCVWin>;

WindowNode* nodeOf(const FCXList<FCVWin>& windows, const FCVWin* window)
{
    FCXListIterator<FCVWin> walk(windows);
    while (FCVWin* element = walk.next()) {
        if (element == window)
            return walk.node();
    }
    return nullptr;
}

FCVWin* windowWithHandle(const FCXList<FCVWin>& windows, HWND handle)
{
    FCXListIterator<FCVWin> walk(windows);
    while (FCVWin* element = walk.next()) {
        if (element->getHandle() == handle)
            return element;
    }
    return nullptr;
}

bool readText(const FCString& text, FCString& out)
{
    return ownMemory::readString(text, ownMemory::textLimit, out);
}

// A copy whose strings are made by this module. The window keeps its name for its whole
// life, and the requester's strings may come from a scenario DLL that is freed before the
// window goes; a text shared with them would be released through that DLL's code. The
// descriptor's address comes from a thread message: false, with nothing read, unless the
// descriptor and its texts lie in this process's memory.
bool ownCopy(const FCWindowDescriptor* descriptor, FCWindowDescriptor& copy)
{
    if (!ownMemory::isWritable(descriptor, sizeof *descriptor) || !readText(descriptor->m_parentName, copy.m_parentName)
        || !readText(descriptor->m_name, copy.m_name) || !readText(descriptor->m_imageFile, copy.m_imageFile)
        || !readText(descriptor->m_extra, copy.m_extra))
        return false;
    copy.m_typeId = descriptor->m_typeId;
    copy.m_rect = descriptor->m_rect;
    copy.m_visible = descriptor->m_visible;
    copy.m_fill = descriptor->m_fill;
    copy.m_option = descriptor->m_option;
    copy.m_draggable = descriptor->m_draggable;
    return true;
}

// Sets the menu event when the request is answered, whatever happens on the way.
class MenuAnswer {
public:
    explicit MenuAnswer(FCEvent& event) : m_event(event) {}
    ~MenuAnswer() { m_event.set(); }
    MenuAnswer(const MenuAnswer&) = delete;
    MenuAnswer& operator=(const MenuAnswer&) = delete;

private:
    FCEvent& m_event;   // borrowed from the host
};

} // namespace

void FCOasys::createWindowRequest(FCVWin** out, const FCWindowDescriptor* descriptor)
{
    // A requester waits: it is answered whatever happens, and a failure is reported only
    // afterwards. Addresses outside this process's memory make nothing.
    std::exception_ptr fault;
    try {
        FCWindowDescriptor copy(viewportTypeId);
        if (ownMemory::isWritable(out, sizeof *out) && ownCopy(descriptor, copy))
            winCreate(copy, out);
    } catch (...) {
        fault = std::current_exception();
    }
    m_windowOperationEvent.set();
    if (fault)
        reportWindowThreadFault(fault);
}

void FCOasys::winCreate(const FCWindowDescriptor& descriptor, FCVWin** out)
{
    FCCriticalSectionLock lock(m_windowListLock);
    if (FCVWin* existing = findWindowByName(descriptor.m_name.text())) {
        *out = existing;
        return;
    }
    HWND parent = m_hostWindow.getHandle();
    if (descriptor.m_parentName.length() != 0) {
        FCVWin* named = findWindowByName(descriptor.m_parentName.text());
        // The scenario names an existing window; a parent that does not exist makes nothing.
        if (named == nullptr)
            return;
        parent = named->getHandle();
    }
    switch (descriptor.m_typeId) {
    case screenWindowTypeId: {
        std::unique_ptr<FCScreenWindow> window = makeWindow<FCScreenWindow>(parent, descriptor.m_name);
        window->create();
        *out = keepOwned(m_windows, window);
        break;
    }
    case aviViewTypeId: {
        std::unique_ptr<FCAviView> view = makeWindow<FCAviView>(parent, descriptor.m_name, descriptor.m_rect);
        // The image file names the movie; the option and draggable words place its MCI window.
        view->setFile(descriptor.m_imageFile.text());
        view->setPosition(descriptor.m_option, descriptor.m_draggable);
        view->create();
        *out = keepOwned(m_windows, view);
        break;
    }
    case animatedControlTypeId: {
        std::unique_ptr<FCAnimatedControl> control =
            makeWindow<FCAnimatedControl>(parent, descriptor.m_name, descriptor.m_rect);
        control->create(0);
        *out = keepOwned(m_windows, control);
        break;
    }
    default:
        winCreateViewport(descriptor, parent, out);
        break;
    }
}

void FCOasys::destroyWindowByName(const char* name, bool setEvent)
{
    if (name != nullptr) {
        FCCriticalSectionLock lock(m_windowListLock);
        FCVWin* window = findWindowByName(name);
        // A popup's client is in the list too (not owned): it goes first, and the popup
        // deletes it.
        if (auto* popup = dynamic_cast<UxPopupWindow*>(window)) {
            if (FCChildWindow* client = popup->clientWindow())
                destroyWindowByName(client->getName().text(), false);
        }
        WindowNode* node = window != nullptr ? nodeOf(m_windows, window) : nullptr;
        if (node != nullptr)
            m_windows.removeNode(node, FCRemoval::destroyNode);
    }
    if (setEvent)
        m_windowOperationEvent.set();
}

void FCOasys::destroyAllWindows()
{
    FCCriticalSectionLock lock(m_windowListLock);
    m_windows.removeAll();
}

FCVWin* FCOasys::findWindowByType(int typeId)
{
    FCCriticalSectionLock lock(m_windowListLock);
    FCXListIterator<FCVWin> walk(m_windows);
    while (FCVWin* window = walk.next()) {
        if (window->getTypeId() == typeId)
            return window;
    }
    return nullptr;
}

FCVWin* FCOasys::findWindowByName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    FCCriticalSectionLock lock(m_windowListLock);
    FCXListIterator<FCVWin> walk(m_windows);
    while (FCVWin* window = walk.next()) {
        if (window->getName().text() == name || window->getName() == name)
            return window;
    }
    return nullptr;
}

FCVWin* FCOasys::findDraggableWindow(HWND handle)
{
    FCCriticalSectionLock lock(m_windowListLock);
    for (HWND current = handle; current != nullptr; current = GetParent(current)) {
        FCVWin* window = windowWithHandle(m_windows, current);
        if (window == nullptr)
            return nullptr;
        FCWindow* framed = dynamic_cast<FCWindow*>(window);
        if (framed != nullptr && framed->isDraggable() != 0)
            return window;
        if (window->getTypeId() == popupTypeId)
            return nullptr;
    }
    return nullptr;
}

int FCOasys::windowCount()
{
    FCCriticalSectionLock lock(m_windowListLock);
    return m_windows.count();
}

void FCOasys::activatePopups(BOOL active)
{
    FCCriticalSectionLock lock(m_windowListLock);
    FCXListIterator<FCVWin> walk(m_windows);
    while (FCVWin* window = walk.next()) {
        auto* popup = window->getTypeId() == popupTypeId ? dynamic_cast<UxPopupWindow*>(window) : nullptr;
        if (popup == nullptr)
            continue;
        popup->setKeepActive(active);
        if (window->isLive())
            SendMessageA(window->getHandle(), WM_NCACTIVATE, active, 0);
    }
}

void FCOasys::trackPopupMenu(FCPopupMenuRequest* request)
{
    // Answered exactly once, as it ends: a second answer could release the requester's next
    // request before its menu is tracked, which the window thread would then drop.
    MenuAnswer answer(m_menuEvent);
    // The record's address comes from a thread message, which another program may post.
    if (!ownMemory::isWritable(request, sizeof *request))
        return;
    // No command until one is chosen, also when the tracking fails.
    ownMemory::store<int>(reinterpret_cast<WPARAM>(request->m_result), 0);
    FCDummyWindow owner(request->m_owner);
    owner.create();
    FCMenu menu;
    menu.load(owner.getHandle(), LOWORD(request->m_menuId));
    POINT at = {request->m_x, request->m_y};
    if (at.x == -1 && at.y == -1)
        GetCursorPos(&at);
    int command = menu.trackPopup(at.x, at.y, TPM_RETURNCMD, nullptr);
    ownMemory::store<int>(reinterpret_cast<WPARAM>(request->m_result), command);
}
