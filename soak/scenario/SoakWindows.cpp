// The soak loop's windows: one of every kind the window thread makes on request, drawn into
// and destroyed again by name.

#include "soak/scenario/SoakScenes.h"

#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"
#include "engine/viewport/FCPopupViewport.h"
#include "engine/viewport/FCViewport.h"
#include "engine/viewport/FCViewport24.h"

namespace soak {

namespace {

// One row of the table in runWindows. Rows are requested from the top down, so a parent named here
// belongs in an earlier row than its child.
struct WindowAsked {
    const char* name;
    int typeId;
    const char* parent;
    FCRect rect;
    const char* image;   // or a fill index below 256
    int draggable;
};

void repaint(FCVWin& window)
{
    window.invalidate(nullptr, FALSE);
    window.update();
}

// What each kind shows: its picture drawn into, and painted.
void drawInto(FCVWin& window, int loopNumber)
{
    const FCRect band(0, 0, 40, 20);
    // The type id alone picks the cast, and static_cast checks nothing at run time, so each id
    // must stay paired with its own class.
    switch (window.getTypeId()) {
    case FCOasys::viewportTypeId:
        // The remainder keeps the fill index within 0 to 199 however long the soak runs: loop 437
        // fills with 37.
        static_cast<FCViewport&>(window).m_surface.fill(static_cast<unsigned>(loopNumber % 200), &band);
        break;
    case FCOasys::viewport24TypeId:
        static_cast<FCViewport24&>(window).m_surface.fill(RGB(loopNumber % 256, 40, 80), &band);
        break;
    case FCOasys::popupTypeId:
        // A popup without a client has nothing filled, yet it is still repainted.
        if (FCViewport* client = static_cast<FCPopupViewport&>(window).client())
            client->m_surface.fill(static_cast<unsigned>(loopNumber % 200), &band);
        break;
    default:
        // Kinds without a case, here the bare popup and the layer viewport, are neither drawn into
        // nor repainted, though runWindows still counts them.
        return;
    }
    repaint(window);
}

} // namespace

void runWindows(Loop& loop)
{
    const WindowAsked windows[] = {
        {"soak view8", FCOasys::viewportTypeId, "", FCRect(0, 0, 320, 240), "picture8.bmp", 0},
        {"soak view8 child", FCOasys::viewportTypeId, "soak view8", FCRect(20, 20, 120, 100), nullptr, 0},
        {"soak view24", FCOasys::viewport24TypeId, "", FCRect(320, 0, 640, 240), nullptr, 0},
        {"soak popup", FCOasys::popupTypeId, "", FCRect(100, 300, 300, 420), "picture.mcg", 0},
        {"soak bare popup", FCOasys::barePopupTypeId, "", FCRect(400, 300, 560, 400), nullptr, 1},
        {"soak cursor popup", FCOasys::popupTypeId, "",
            FCRect(FCWindowDescriptor::cursorOrigin, FCWindowDescriptor::cursorOrigin,
                FCWindowDescriptor::cursorOrigin + 120, FCWindowDescriptor::cursorOrigin + 80),
            nullptr, 0},
        {"soak layers", FCOasys::layerViewportTypeId, "", FCRect(0, 240, 400, 540), "picture24.bmp", 0},
        {"soak layers child", FCOasys::viewportTypeId, "soak layers", FCRect(20, 20, 120, 100), nullptr, 0},
    };
    int made = 0;
    for (const WindowAsked& asked : windows) {
        FCWindowRequest request(loop.host);
        // A row without an image passes a number in the pointer's place: one more than the windows
        // made so far, so the second row sends 2 if the first succeeded. With eight rows it never
        // exceeds 8.
        request.create(asked.name, asked.typeId, asked.parent, 1, asked.rect,
            asked.image != nullptr ? asked.image : reinterpret_cast<const char*>(static_cast<UINT_PTR>(made + 1)), 0,
            asked.draggable);
        // A request that gave no window is passed over and shows up only as a lower count in the
        // trace.
        if (request.m_created != nullptr) {
            drawInto(*request.m_created, loop.number);
            ++made;
        }
    }
    // Children go with their parents; the rest by name, the last made first.
    for (int i = static_cast<int>(sizeof windows / sizeof windows[0]) - 1; i >= 0; --i)
        loop.scenario->removeWindow(windows[i].name);
    loop.note("windows " + std::to_string(made));
}

} // namespace soak
