// FCOasys and FCWindowRequest: the requester side of the window thread's handshakes, and
// input waits. These run on the scenario thread or other scenario-side threads, often as
// the scenario DLLs' own copy of this code: they use members only.
//
// The window-operation event is free while set. A requester resets it and the window thread
// sets it when done; a requester that ends up posting nothing sets it again itself, or every
// later request (and shutdown) would wait forever.

#include "engine/host/FCOasys.h"

#include "engine/host/FCWindowRequest.h"

#include "core/Diagnostic.h"
#include "core/threads/FCTickTimer.h"

namespace {

const DWORD minimisedPollMs = 50;

// Sets the event again when the request is left by an exception.
class EventRestorer {
public:
    explicit EventRestorer(FCEvent& event) : m_event(&event) {}
    ~EventRestorer()
    {
        if (m_event != nullptr)
            m_event->set();
    }
    EventRestorer(const EventRestorer&) = delete;
    EventRestorer& operator=(const EventRestorer&) = delete;
    void release() { m_event = nullptr; }

private:
    FCEvent* m_event;   // borrowed from the host; null once released
};

} // namespace

FCWindowDescriptor::FCWindowDescriptor(int typeId)
    : m_typeId(typeId), m_visible(1), m_fill(0), m_option(0), m_draggable(0)
{
}

FCWindowDescriptor::~FCWindowDescriptor() = default;

FCWindowRequest::FCWindowRequest(FCOasys* host)
    : m_host(host), m_created(nullptr), m_descriptor(FCOasys::viewportTypeId)
{
}

FCWindowRequest::~FCWindowRequest() = default;

DWORD FCWindowRequest::create(const char* name, int typeId, const char* parentName, int visible, const FCRect& rect,
    const char* imageOrFill, int option, int draggable)
{
    m_created = nullptr;
    m_host->waitDragEnd(50);
    m_host->m_windowOperationEvent.wait(INFINITE);
    m_host->m_windowOperationEvent.reset();
    EventRestorer restorer(m_host->m_windowOperationEvent);

    m_descriptor.m_name = name;
    m_descriptor.m_typeId = typeId;
    m_descriptor.m_parentName = parentName;
    m_descriptor.m_rect = rect;
    m_descriptor.m_visible = visible;
    m_descriptor.m_draggable = draggable;
    if (reinterpret_cast<ULONG_PTR>(imageOrFill) < 256) {
        m_descriptor.m_fill = static_cast<BYTE>(reinterpret_cast<ULONG_PTR>(imageOrFill));
        m_descriptor.m_imageFile.empty();
    } else {
        m_descriptor.m_imageFile = imageOrFill;
    }
    m_descriptor.m_option = option;

    FCTickTimer timer;
    while (IsIconic(m_host->topLevelWindow(true))) {
        if (timer.wait(minimisedPollMs, m_host->m_exitEvent.handle()) == WAIT_OBJECT_0)
            throw ExitScenarioException();
    }
    restorer.release();
    m_host->postOrRelease(FCOasys::msgCreateWindow, reinterpret_cast<WPARAM>(&m_created),
        reinterpret_cast<LPARAM>(&m_descriptor));
    return m_host->m_windowOperationEvent.wait(INFINITE);
}

void FCOasys::postOrRelease(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_windowThread.postMessage(message, wParam, lParam))
        m_windowOperationEvent.set();
}

void FCOasys::winDestroy(const char* windowName)
{
    m_windowOperationEvent.wait(INFINITE);
    m_windowOperationEvent.reset();
    postOrRelease(msgDestroyWindow, reinterpret_cast<WPARAM>(windowName), 0);
    m_windowOperationEvent.wait(INFINITE);
}

void FCOasys::waitDragEnd(DWORD intervalMs)
{
    while (shared::load(m_dragRunning) != 0)
        Sleep(intervalMs);
}

HANDLE FCOasys::armInput(int mode)
{
    waitDragEnd(100);
    m_inputEvent.wait(INFINITE);
    m_inputEvent.reset();
    shared::store(m_inputMode, mode);
    shared::store(m_inputArmed, 1);
    return m_inputEvent.handle();
}

int FCOasys::waitInput(int time, int mode, int inMilliseconds)
{
    DWORD timeoutMs = time == -1 ? INFINITE
        : inMilliseconds != 0   ? static_cast<DWORD>(time)
                                : static_cast<DWORD>(time) * 100;
    HANDLE events[2] = {m_exitEvent.handle(), armInput(mode)};
    DWORD result = WaitForMultipleObjects(2, events, FALSE, timeoutMs);
    shared::store(m_inputArmed, 0);
    switch (result) {
    case WAIT_OBJECT_0:
        m_inputEvent.set();
        throw ExitScenarioException();
    case WAIT_OBJECT_0 + 1:
        return shared::load(m_inputCode);
    case WAIT_TIMEOUT:
        m_inputEvent.set();
        return inputTimedOut;
    default:
        return static_cast<int>(result);
    }
}
