// FCOasys: the window factory's viewports, popups and layer viewports (window types 5, 6, 8,
// 13 and 14).

#include "engine/host/FCOasys.h"

#include "engine/host/FCWindowRequest.h"
#include "engine/layers/FCLayerViewport.h"
#include "engine/viewport/FCPopupViewport.h"

#include "core/files/FCPathName.h"
#include "core/Diagnostic.h"

#include <memory>
#include <new>

namespace {

// Builds the viewport and popup windows that winCreate hands over, on the window thread and with
// the window list locked. The type id picks a maker, which constructs the window object, creates
// its window, paints the requested picture, shows the result if asked and puts it in the host's
// window list. A unique pointer holds the object until the list has accepted it, so a failure
// before that destroys the half-made window. Failures leave as exceptions, which
// createWindowRequest catches before it answers the requester.
const char* const winCreateWhere = "FCOasys - winCreate";

// A showing effect without transition: the layer is composed and painted at once.
const int revealAtOnce = 0;

// The requested image file tiled over the picture, or the fill index.
void paintPicture(FCVSurface& picture, const FCWindowDescriptor& descriptor)
{
    if (descriptor.m_imageFile.length() == 0) {
        picture.fill(descriptor.m_fill, nullptr);
        return;
    }
    FCVSurface image;
    image.load(FCPathName(descriptor.m_imageFile.text()), 0, -2);
    image.tile(&picture, nullptr, 1);
}

// The update paints at once instead of waiting for the loop to deliver a paint message. A hidden
// window is left alone.
void showFresh(FCVWin& window, const FCWindowDescriptor& descriptor)
{
    if (descriptor.m_visible != 0) {
        window.invalidate(nullptr, FALSE);
        window.update();
    }
}

// The popup's screen position for its rectangle in the parent's client coordinates. A
// minimised parent lies far off the screen: it is given a little while to come back.
POINT popupScreenPosition(HWND parent, const FCRect& rect)
{
    // Six readings with five sleeps of 100 ms between them, so the wait lasts about half a second
    // at most, with the window list locked throughout. Only x is tested: a parent minimised to
    // about -32000 is retried, and after the sixth reading the popup goes to the screen's corner.
    for (int tries = 0;; ++tries) {
        POINT screen = {rect.left(), rect.top()};
        ClientToScreen(parent, &screen);
        if (screen.x >= -1000)
            return screen;
        if (tries == 5)
            return POINT{0, 0};
        Sleep(100);
    }
}

// The popup's rectangle in the parent's client coordinates, the special origins resolved.
FCRect popupRect(HWND parent, const FCRect& asked)
{
    using Origin = FCWindowDescriptor;
    if (asked.left() == Origin::screenOrigin && asked.top() == Origin::screenOrigin) {
        // With the parent's client area at screen (200, 150) this gives (-200, -150), which
        // popupScreenPosition turns back into (0, 0).
        POINT origin = {0, 0};
        ScreenToClient(parent, &origin);
        return FCRect().setXYWH(origin.x, origin.y, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    }
    if (asked.left() == Origin::cursorOrigin && asked.top() == Origin::cursorOrigin) {
        POINT cursor = {0, 0};
        GetCursorPos(&cursor);
        ScreenToClient(parent, &cursor);
        // For this origin, right and bottom carry the size added to the marker: a right of
        // cursorOrigin + 120 means a width of 120.
        return FCRect().setXYWH(cursor.x, cursor.y, asked.right() - Origin::cursorOrigin,
            asked.bottom() - Origin::cursorOrigin);
    }
    return asked;
}

// Only the 8-bit viewport gets a picture from the request.
void paintPictureOf(FCViewport& viewport, const FCWindowDescriptor& descriptor)
{
    paintPicture(viewport.m_surface, descriptor);
}

// Overload resolution picks this one for the 24-bit type, so createViewport needs no case of its
// own.
void paintPictureOf(FCViewport24&, const FCWindowDescriptor&)
{
}

void addWindow(FCOasys& host, FCVWin* window, FCOwnership ownership)
{
    if (host.m_windows.addTail(window, ownership) == nullptr)
        throw NotEnoughMemoryException(winCreateWhere);
}

template<class Viewport> FCVWin* createViewport(FCOasys& host, const FCWindowDescriptor& descriptor, HWND parent)
{
    std::unique_ptr<Viewport> viewport(new (std::nothrow) Viewport(parent, descriptor.m_name, descriptor.m_rect));
    if (viewport == nullptr)
        throw NotEnoughMemoryException(winCreateWhere);
    // Painted before the window is created, so a viewport created visible already has its picture.
    paintPictureOf(*viewport, descriptor);
    viewport->create(descriptor.m_visible);
    // Only the stacking order changes: the flags make the zero position and size ignored.
    SetWindowPos(viewport->getHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW);
    showFresh(*viewport, descriptor);
    if (descriptor.m_draggable != 0)
        viewport->setDraggable(1);
    // The list owns the viewport from here, so release must follow with nothing that can throw in
    // between. If the add throws, the unique pointer still deletes the viewport.
    addWindow(host, viewport.get(), FCOwnership::owned);
    return viewport.release();
}

// Layer 0 covers the window, opaque, with the requested picture; shown, it is composed and
// painted at once.
FCVWin* createLayerViewport(FCOasys& host, const FCWindowDescriptor& descriptor, HWND parent)
{
    const FCRect& rect = descriptor.m_rect;
    std::unique_ptr<FCLayerViewport> view(new (std::nothrow) FCLayerViewport(parent, descriptor.m_name.text(),
        rect.left(), rect.top(), rect.width(), rect.height()));
    if (view == nullptr)
        throw NotEnoughMemoryException("winCreate - layerViewport");
    const int width = rect.width(), height = rect.height();
    view->registerLayer(0, width, height, 0, 0, width, height, 0, 0, width, height, 0, 0, FCLayerSurface::keyNone,
        FCLayerSurface::levelOpaque, -1, 0);
    FCLayerSurface& ground = view->m_layers[0];
    if (descriptor.m_imageFile.length() == 0) {
        ground.m_content.fill(descriptor.m_fill, nullptr, nullptr);
    } else {
        FCVSurface image;
        image.load(FCPathName(descriptor.m_imageFile.text()), 0, -2);
        image.tile(&ground.m_content, nullptr, 1);
        // The palette is taken from the tiled content, so this has to follow the tiling.
        ground.m_palette.fillFrom(ground.m_content);
    }
    view->create(descriptor.m_visible);
    SetWindowPos(view->getHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW);
    if (descriptor.m_visible != 0) {
        // The layer is composed before showFresh forces the paint.
        view->showLayer(0, revealAtOnce, -1);
        showFresh(*view, descriptor);
    }
    if (descriptor.m_draggable != 0)
        view->setDraggable(1);
    addWindow(host, view.get(), FCOwnership::owned);
    return view.release();
}

FCVWin* createPopup(FCOasys& host, const FCWindowDescriptor& descriptor, HWND parent)
{
    const FCRect rect = popupRect(parent, descriptor.m_rect);
    const POINT screen = popupScreenPosition(parent, rect);
    std::unique_ptr<FCPopupViewport> popup(new (std::nothrow) FCPopupViewport(parent, descriptor.m_name, screen.x,
        screen.y, rect.width(), rect.height(), descriptor.m_typeId == FCOasys::popupTypeId ? 1 : 0, &host));
    if (popup == nullptr)
        throw NotEnoughMemoryException(winCreateWhere);
    popup->create(descriptor.m_visible);
    // The client is asked for only after create, and may be null; the popup is then listed without
    // a picture.
    FCViewport* client = popup->client();
    if (client != nullptr) {
        paintPicture(client->m_surface, descriptor);
        showFresh(*client, descriptor);
    }
    if (descriptor.m_draggable != 0)
        popup->setDraggable(1);
    addWindow(host, popup.get(), FCOwnership::owned);
    FCPopupViewport* made = popup.release();
    // Borrowed, because the popup deletes its client; destroyWindowByName therefore takes the
    // client's entry out before the popup's. The popup already belongs to the list here, so a
    // failed add does not delete it.
    if (client != nullptr)
        addWindow(host, client, FCOwnership::borrowed);
    FCRect placed;
    if (made->getWindowRect(&placed))
        made->move(placed, TRUE, FALSE);
    return made;
}

} // namespace

void FCOasys::winCreateViewport(const FCWindowDescriptor& descriptor, HWND parent, FCVWin** out)
{
    switch (descriptor.m_typeId) {
    case viewportTypeId:
        *out = createViewport<FCViewport>(*this, descriptor, parent);
        break;
    case viewport24TypeId:
        *out = createViewport<FCViewport24>(*this, descriptor, parent);
        break;
    case layerViewportTypeId:
        *out = createLayerViewport(*this, descriptor, parent);
        break;
    case popupTypeId:
    case barePopupTypeId:
        *out = createPopup(*this, descriptor, parent);
        break;
    // An unknown type makes nothing and leaves the caller's pointer as it was.
    default:
        break;
    }
}
