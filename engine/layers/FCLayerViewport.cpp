// FCLayerViewport: life, the workers kept for scenario code, the window slots.

#include "engine/layers/FCLayerViewport.h"

#include "engine/layers/FCProxyLayerViewport.h"
#include "engine/layers/CompositorScope.h"
#include "engine/layers/PendingOutput.h"
#include "engine/viewport/FCPopupViewport.h"
#include "engine/viewport/ViewportPaint.h"

#include "core/threads/SharedWord.h"
#include "core/threads/UxSentMessageWait.h"

#include <cstring>

FCLayerViewport::FCLayerViewport(HWND parent, const char* name, int x, int y, int width, int height)
    : FCViewport24(parent, FCString(name), x, y, width, height), m_unused(0), m_awaitedSound(-1),
      m_dragPopup(nullptr), m_dropX(noDrop), m_dropY(noDrop), m_lastProbed(nullptr), m_background(nullptr),
      m_backgroundShown(1), m_compositionHold(0), m_firstWorkerInterval(50), m_firstWorkerStop(0),
      m_firstWorkerWords{}, m_effectSurface(nullptr), m_effectSourceX(0), m_effectSourceY(0), m_effectColorKey(0),
      m_resetArgument(0), m_scenarioWord250(250), m_scenarioWord0(0), m_scenarioWordMinus3(-3),
      m_scenarioWordMinus1(-1), m_scenarioWordA(0), m_scenarioWordB(0), m_scenarioWordC(0), m_inputEnabled(0),
      m_noticeFlags(0), m_scaleTarget(nullptr), m_scaleSource(nullptr), m_scaleLayerLimit(0), m_scaleMode(1),
      m_groups{}, m_startLayer(-1), m_secondWorkerRunning(0), m_secondWorkerStop(0), m_secondWorkerWords{},
      m_secondWorkerByte(0), m_scenarioWord100(100), m_scenarioWord400(400), m_outputBuffer(nullptr),
      m_pieceSurface(16, 16), m_presenterVertices{}, m_outputWindow(nullptr), m_suspended(0), m_painting(0),
      m_presenterMonitor(0), m_magnifyMode(0), m_outputFlags(0), m_debugOverlay(nullptr),
      m_debugComposite(nullptr), m_debugTarget(nullptr), m_debugCounter(0)
{
    resetState(0);
}

void FCLayerViewport::resetState(int argument)
{
    m_outputBuffer = nullptr;
    m_outputWindow = nullptr;
    m_presenterMonitor = 0;
    m_magnifyMode = 0;
    m_outputFlags = 0;
    m_dropX = m_dropY = noDrop;
    m_resetArgument = argument;
    m_suspended = 0;
    m_painting = 0;
    m_dragPopup = nullptr;
    m_debugOverlay = nullptr;
    m_debugComposite = nullptr;
    m_inputEnabled = 0;
    m_compositionHold = 0;
    m_inputEvent.create(TRUE, FALSE);
    m_effectSurface = nullptr;
    m_effectRect = FCRect();
    m_effectSourceX = m_effectSourceY = m_effectColorKey = 0;
    m_registered.resize(layerCount);
    m_background = nullptr;
    m_backgroundShown = 1;
    m_awaitedSound = -1;
    m_startLayer = -1;
    m_secondWorkerRunning = 0;
    m_scaleTarget = nullptr;
    m_scaleSource = nullptr;
    m_scaleMode = 1;
    std::memset(m_groups, 0, sizeof m_groups);
    m_lastProbed = nullptr;
    m_dirty.setBounds(viewRect());
    m_firstWorkerInterval = 50;
    for (int i = 1; i <= 8; ++i)
        m_firstWorkerWords[i] = 0;
    m_scenarioWord250 = 250;
    m_scenarioWordMinus3 = -3;
    m_scenarioWord100 = 100;
    m_scenarioWord400 = 400;
}

namespace {

// A worker that composes may be waiting for this window's paint: its sends are served
// while it is waited for.
void waitForWorker(const FCThread& worker)
{
    if (worker.isRunning())
        UxSentMessageWait::forHandle(worker.handle());
}

} // namespace

// Scenario code may run workers on the two threads; they are told to stop and waited for.
void FCLayerViewport::stopWorkers()
{
    if (shared::load(m_secondWorkerRunning) != 0) {
        shared::store(m_secondWorkerStop, 1);
        waitForWorker(m_secondWorker);
        shared::store(m_secondWorkerRunning, 0);
    }
    shared::store(m_firstWorkerStop, 1);
    waitForWorker(m_firstWorker);
}

FCLayerViewport::~FCLayerViewport()
{
    stopWorkers();
    deleteBackground();
    delete m_effectSurface;
    m_effectSurface = nullptr;
    if (getHandle() != nullptr)
        KillTimer(getHandle(), reinterpret_cast<UINT_PTR>(this));   // the presents' pacing calls back into this
    deleteOutputWindow();
    delete m_outputBuffer;
    m_outputBuffer = nullptr;
    delete m_dragPopup;
    m_dragPopup = nullptr;
}

int FCLayerViewport::getTypeId() const
{
    return 14;
}

// What is asked of the window while an output window shows the view waits for the output:
// the window itself may be cut by the one that holds it. An invalidation without an update is
// painted once the window thread is free, as the window's own would be.
void FCLayerViewport::invalidate(const RECT* rect, BOOL erase)
{
    FCRect asked = rect != nullptr ? FCRect(*rect) : viewRect();
    if (!asked.intersect(viewRect()))
        asked = FCRect();
    bool askPaint = false;
    if (!pendingoutput::keep(this, asked, askPaint)) {
        FCViewport24::invalidate(rect, erase);
        return;
    }
    if (askPaint && PostMessageA(getHandle(), msgPaintOutput, paintPosted, 0) == 0)
        pendingoutput::requestEnded(this);
}

void FCLayerViewport::update()
{
    FCViewport24::update();
    if (pendingoutput::isWaiting(this))
        sendPaintOutput(getHandle());
}

// The scaled output window paints with the magnifier; without one the view is copied, or,
// with the debug overlay, the view under the overlay. An empty output window paints nothing.
void FCLayerViewport::onPaint(PAINTSTRUCT* paint)
{
    shared::store(m_painting, BYTE(1));
    if (shared::load(m_suspended) == 0 && paint != nullptr) {
        if (m_outputWindow != nullptr) {
            if (m_outputWindow->getWindowWidth() > 0 && m_outputWindow->getWindowHeight() > 0)
                paintOutput(*paint);
        } else if (m_debugOverlay != nullptr && m_debugComposite != nullptr) {
            FCRect rect(paint->rcPaint);
            m_surface.blt(m_debugComposite, rect.left(), rect.top(), rect.left(), rect.top(), rect.width(),
                rect.height());
            m_debugOverlay->bltLevel(m_debugComposite, rect.left(), rect.top(), rect.left(), rect.top(),
                rect.width(), rect.height(), 8);
            viewportpaint::copyPaintRect(*m_debugComposite, *paint);
        } else {
            FCViewport24::onPaint(paint);
        }
    }
    shared::store(m_painting, BYTE(0));
}
