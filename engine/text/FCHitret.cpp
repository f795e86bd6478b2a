#include "engine/text/FCHitret.h"

#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"
#include "engine/layers/FCLayerViewport.h"
#include "engine/layers/FCProxyLayerViewport.h"
#include "engine/text/FCAnimatedControl.h"

#include "core/window/FCVWin.h"

namespace {

// A layer viewport shown scaled lies blacked out under its output window: the mark goes over
// the output window, where its place in the view shows, and follows the output's size. It
// keeps its own size, and the corner it keeps is the one towards the text before it: its
// bottom-left, so that a smaller picture never has it over the text's end.
void showWhereTheViewShows(FCVWin& window, FCAnimatedControl& mark, const FCRect& place)
{
    if (window.getTypeId() != FCOasys::layerViewportTypeId)
        return;
    auto& view = static_cast<FCLayerViewport&>(window);
    HWND output;
    {
        // The main thread deletes the output window under this lock.
        FCCriticalSectionLock lock(view.m_compositorLock);
        output = view.outputHwnd();
    }
    if (output != view.getHandle())
        FCProxyLayerViewport::anchorChild(output, view.getHandle(), mark.getHandle(), place.left(), place.bottom());
}

} // namespace

const char* const FCHitret::markName = "_def_hitret_anime";

FCHitretDataContainer::FCHitretDataContainer() : m_window(nullptr), m_host(nullptr), m_parameter(-1)
{
}

FCHitretDataContainer::~FCHitretDataContainer() = default;

FCHitret::FCHitret() : m_procedure(&FCHitret::defaultProc)
{
}

FCHitret::~FCHitret() = default;

int FCHitret::invoke(int parameter)
{
    m_data.m_parameter = parameter;
    return m_procedure(&m_data);
}

int FCHitret::wait(const FCRect& rect, FCVWin* window, int parameter)
{
    m_data.m_rect = rect;
    if (window != nullptr && window->isLive())
        m_data.m_window = window;
    return invoke(parameter);
}

FCRect FCHitret::markRect(const FCRect& area)
{
    FCRect mark = area;
    mark.set(area.right() - markSide, area.top(), area.right(), area.bottom());
    mark.set(mark.left(), mark.bottom() - markSide, mark.right(), mark.bottom());
    return mark;
}

int FCHitret::defaultProc(FCHitretDataContainer* data)
{
    FCVWin* window = data->m_window;
    FCOasys* host = data->m_host;
    if (window == nullptr || !window->isLive() || host == nullptr) {
        MessageBoxA(nullptr, "ヒットレット待ち", "FCHitret - default", MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
        return 0;
    }
    const FCRect place = markRect(data->m_rect);
    FCWindowRequest request(host);
    request.create(markName, FCOasys::animatedControlTypeId, window->getName().text(), 1, place, nullptr, 0, 0);
    // A window of that name that is no animation control (or none at all) shows no mark; the
    // wait still runs.
    FCAnimatedControl* mark = nullptr;
    if (request.m_created != nullptr && request.m_created->getTypeId() == FCOasys::animatedControlTypeId)
        mark = static_cast<FCAnimatedControl*>(request.m_created);
    if (mark != nullptr) {
        showWhereTheViewShows(*window, *mark, place);
        mark->open(markResourceId);
        mark->play(0xFFFF, 0xFFFF, -1);
    }
    const int result = host->waitInput(data->m_parameter, FCOasys::inputModeEnterEscape, 0);
    if (mark != nullptr) {
        mark->stop();
        mark->close();
    }
    host->winDestroy(markName);
    return result;
}
