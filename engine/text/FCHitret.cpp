#include "engine/text/FCHitret.h"

#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"
#include "engine/text/FCAnimatedControl.h"

#include "core/window/FCVWin.h"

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
    FCWindowRequest request(host);
    request.create(markName, FCOasys::animatedControlTypeId, window->getName().text(), 1, markRect(data->m_rect), nullptr, 0, 0);
    // A window of that name that is no animation control (or none at all) shows no mark; the
    // wait still runs.
    FCAnimatedControl* mark = nullptr;
    if (request.m_created != nullptr && request.m_created->getTypeId() == FCOasys::animatedControlTypeId)
        mark = static_cast<FCAnimatedControl*>(request.m_created);
    if (mark != nullptr) {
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
