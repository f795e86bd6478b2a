// FCLayerViewport: the output window of a view shown scaled, the magnifier that makes and
// switches it, and the paint that scales the view into it by the magnify mode.

#include "engine/layers/FCLayerViewport.h"

#include "engine/layers/CompositorScope.h"
#include "engine/layers/FCProxyLayerViewport.h"
#include "engine/layers/OutputMapping.h"
#include "engine/layers/PaintRegion.h"
#include "engine/layers/PendingOutput.h"
#include "engine/viewport/UxWindowConfig.h"

#include "core/threads/SharedWord.h"
#include "core/threads/UxCallbackGuard.h"

namespace {

FCRect boxAround(const std::vector<FCRect>& rects)
{
    FCRect box = rects.front();
    for (const FCRect& r : rects)
        box.unite(r);
    return box;
}

// The output window's DC for one paint.
class OutputDC {
public:
    explicit OutputDC(HWND window) : m_dc(window, FCDeviceContext::windowDC) {}
    FCDeviceContext* get() { return &m_dc; }
    HDC hdc() const { return m_dc.hdc(); }

private:
    FCDeviceContext m_dc;   // released at the end of the paint
};

} // namespace

int FCLayerViewport::setMagnify(HWND focus, HWND outputParent, bool fittedForm, const UxWindowConfig& config,
    const void* monitorRecord)
{
    const int rounded = static_cast<int>(config.m_flags >> 2 & 1);
    const int code = config.scaleFilter(fittedForm);
    const int monitor = config.m_monitor;
    if (rounded != 0)
        shared::setBits(m_outputFlags, int(outputRounded));
    else
        shared::clearBits(m_outputFlags, int(outputRounded));
    if (code == m_magnifyMode && monitor == m_presenterMonitor && (code == magnifyNone) == (m_outputWindow == nullptr))
        return rounded;

    // No paint runs from here on: one that began before the flag is waited for, one that
    // begins after it draws nothing. Both flags are sequentially consistent, so neither
    // side can miss the other's store.
    shared::store(m_suspended, BYTE(1));
    UpdateWindow(getHandle());
    while (shared::load(m_painting) != 0)
        Sleep(1);
    m_pieceSurface.create(16, 16);

    // The output window decides, not the mode: after a presenter that failed, the window
    // painting by stretching is the one that stays.
    if (m_outputWindow == nullptr) {
        if (code == magnifyNone) {
            m_presenterMonitor = monitor;
        } else if (createOutputWindow(outputParent, fittedForm, config)) {
            setPresenterMode(focus, code, monitor);
            HDC dc = GetDC(getHandle());
            RECT client = {};
            GetClientRect(getHandle(), &client);
            FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            ReleaseDC(getHandle(), dc);
            EnableWindow(getHandle(), FALSE);
        }
        // Without an output window the view stays as it was, shown unscaled and taking its
        // own input.
    } else {
        setPresenterMode(focus, code, monitor);
        if (code == magnifyNone) {
            deleteOutputWindow();
            EnableWindow(getHandle(), TRUE);
        }
    }
    if (m_outputWindow != nullptr && (m_magnifyMode & presenterModes) != 0)
        m_presenter.setFilterIndex(config.m_filter, config.m_filter);

    shared::store(m_suspended, BYTE(0));
    invalidate(nullptr, FALSE);
    update();
    if (m_outputWindow != nullptr) {
        if (getCursorName().length() != 0) {
            m_outputWindow->setCursorName(getCursorName().text());
        } else {
            m_outputWindow->setCursorName(nullptr);   // a name given before is forgotten
            m_outputWindow->setCursor(FCCursor());    // and no cursor shows over the output
        }
        InvalidateRect(m_outputWindow->getHandle(), nullptr, FALSE);
        UpdateWindow(m_outputWindow->getHandle());
    }
    return rounded;
}

bool FCLayerViewport::createOutputWindow(HWND outputParent, bool fittedForm, const UxWindowConfig& config)
{
    int width = m_surface.width();
    int height = m_surface.height();
    if (fittedForm && config.m_fittedWidth > 0 && config.m_fittedHeight > 0) {
        width = config.m_fittedWidth;
        height = config.m_fittedHeight;
    }
    auto* window = new FCProxyLayerViewport(outputParent, 0, 0, width, height);
    window->setTarget(getHandle());
    if (!window->create()) {
        delete window;
        return false;
    }
    window->show(SW_SHOWNORMAL);
    {
        CompositorScope scope(*this);   // composing asks the output window's size
        m_outputWindow = window;
    }
    pendingoutput::open(this);
    return true;
}

void FCLayerViewport::deleteOutputWindow()
{
    pendingoutput::close(this);   // what is asked of the window from now on is its own
    FCProxyLayerViewport* window;
    {
        CompositorScope scope(*this);
        window = m_outputWindow;
        m_outputWindow = nullptr;
    }
    if (window == nullptr)
        return;
    // The presenter's device draws into the window: it goes first.
    if ((m_magnifyMode & presenterModes) != 0)
        m_presenter.releaseDevice();
    m_magnifyMode = magnifyNone;
    window->setTarget(nullptr);
    window->release();
}

void FCLayerViewport::setPresenterMode(HWND focus, int mode, int monitor)
{
    if (m_outputWindow == nullptr)
        return;
    if (monitor == -1)
        monitor = m_presenterMonitor;
    if (mode == m_magnifyMode && monitor == m_presenterMonitor)
        return;
    if ((m_magnifyMode & presenterModes) != 0)
        m_presenter.releaseDevice();
    if ((mode & presenterModes) != 0) {
        bool ready = false;
        if (m_presenter.isAvailable()) {
            m_presenter.resetPresentParameters(monitor);
            m_presenter.setDeviceWindow(m_outputWindow->getHandle());
            m_presenter.setBackBufferSize(m_surface.width(), m_surface.height());
            m_presenter.setVSync(false, -1);
            ready = m_presenter.createDevice(monitor, focus, D3DCREATE_MULTITHREADED) &&
                m_presenter.createTexture(m_surface.width(), m_surface.height());
        }
        if (!ready) {
            m_presenter.releaseDevice();
            mode = magnifyNone;
        }
    }
    m_presenterMonitor = monitor;
    m_magnifyMode = mode;
}

HWND FCLayerViewport::outputHwnd() const
{
    return m_outputWindow != nullptr ? m_outputWindow->getHandle() : getHandle();
}

void FCLayerViewport::noteOutputSize()
{
    const int width = m_outputWindow->getWindowWidth(), height = m_outputWindow->getWindowHeight();
    if (width < m_surface.width() || height < m_surface.height())
        shared::setBits(m_outputFlags, int(fullRefresh));
    else
        shared::clearBits(m_outputFlags, int(fullRefresh));
}

void FCLayerViewport::resizeOutput(int width, int height, bool repaint)
{
    if (m_outputWindow == nullptr)
        return;
    // Moved first, then its size noted under the compositor lock: a compose that read the old
    // size has ended by then, and one after it reads the new size. At the new size every
    // output pixel shows another part of the view: the whole view is asked for, painted once
    // this has returned (what the output window's paint asks of the view may have been
    // measured at a size it had before, or cut by a holder not yet resized).
    m_outputWindow->move(0, 0, width, height, repaint ? TRUE : FALSE, FALSE);
    {
        CompositorScope scope(*this);
        if (m_outputWindow != nullptr)
            noteOutputSize();
    }
    if (repaint)
        invalidate(nullptr, FALSE);
}

void FCLayerViewport::applyPresenterVertices()
{
    if (m_outputWindow != nullptr && (m_magnifyMode & presenterModes) != 0)
        m_presenter.setVertices(m_presenterVertices);
}

void FCLayerViewport::toOutputRect(FCRect& rect, bool clip) const
{
    if (m_outputWindow == nullptr)
        return;
    rect = outputmapping::roundToOutput(rect, m_outputWindow->getWindowWidth(), m_outputWindow->getWindowHeight(),
        m_surface.width(), m_surface.height(), clip);
}

void FCLayerViewport::snapToOutputRect(FCRect& view, FCRect& out) const
{
    if (m_outputWindow == nullptr)
        return;
    out = outputmapping::snapToOutput(view, m_outputWindow->getWindowWidth(), m_outputWindow->getWindowHeight(),
        m_surface.width(), m_surface.height());
}

void FCLayerViewport::ensureOutputBuffer(FCRect* out)
{
    const int width = m_outputWindow->getWindowWidth();
    const int height = m_outputWindow->getWindowHeight();
    if (m_outputBuffer == nullptr)
        m_outputBuffer = new FCVSurface24(width, height);
    else if (m_outputBuffer->width() != width || m_outputBuffer->height() != height)
        m_outputBuffer->create(width, height);
    if (out != nullptr)
        *out = FCRect(0, 0, width, height);
}

void FCLayerViewport::hideWindows()
{
    hide();
    if (m_outputWindow != nullptr)
        m_outputWindow->hide();
}

void FCLayerViewport::showWindows()
{
    if (m_outputWindow != nullptr)
        m_outputWindow->show(SW_SHOWNORMAL);
    show(SW_SHOWNORMAL);
}

FCRect FCLayerViewport::outputPlace(FCRect& painted, int margin) const
{
    FCRect out = painted;
    if ((shared::load(m_outputFlags) & outputRounded) != 0) {
        toOutputRect(out, true);
        return out;
    }
    painted = outputmapping::widened(painted, margin, viewRect());
    snapToOutputRect(painted, out);
    return out;
}

FCLayerViewport::OutputPieces FCLayerViewport::outputPieces(const std::vector<FCRect>& pieces, int margin,
    int reach) const
{
    OutputPieces placed;
    const FCRect output(0, 0, m_outputWindow->getWindowWidth(), m_outputWindow->getWindowHeight());
    std::vector<FCRect> scaled;
    for (const FCRect& piece : pieces) {
        FCRect region = piece;
        FCRect out = outputPlace(region, margin);
        out.intersect(output);
        if (region.isEmpty() || out.isEmpty())
            continue;
        scaled.push_back(region);
        // Only what the piece can change is drawn: the region around it is scaled so that
        // those pixels come out as the whole view's scale gives them.
        FCRect shown = (shared::load(m_outputFlags) & outputRounded) != 0
            ? out
            : outputmapping::coveringOutput(outputmapping::widened(piece, reach, viewRect()), output.width(),
                output.height(), m_surface.width(), m_surface.height());
        if (shown.intersect(out))
            placed.shown.push_back(shown);
    }
    // What regions share is scaled once, in the box around them, whose edges lie on the same
    // whole output pixels.
    outputmapping::mergeOverlapping(scaled);
    for (FCRect region : scaled) {
        FCRect out = outputPlace(region, 0);
        if (out.intersect(output) && !region.isEmpty())
            placed.scaled.push_back({region, out});
    }
    return placed;
}

// The window's own region comes from the output window after a resize, or from the system:
// beneath an output smaller than the view the window is cut by its holder, and the region
// holds only the part left inside, so the whole view is painted.
void FCLayerViewport::paintOutput(const PAINTSTRUCT& paint)
{
    std::vector<FCRect> pieces;
    FCRect painted(paint.rcPaint);
    if (painted.intersect(viewRect())) {
        if ((shared::load(m_outputFlags) & fullRefresh) != 0)
            pieces.push_back(viewRect());
        else
            pieces = paintregion::piecesOf(getHandle(), paint, viewRect());
    }
    const std::vector<FCRect> pending = pendingoutput::take(this, viewRect());
    pieces.insert(pieces.end(), pending.begin(), pending.end());
    paintOutputPieces(pieces);
}

void FCLayerViewport::askRepaint(HWND view, const FCRect& area)
{
    // The view's edges lie within 16 bits.
    PostMessageA(view, msgRepaintArea, MAKEWPARAM(area.left(), area.top()), MAKELPARAM(area.right(), area.bottom()));
}

void FCLayerViewport::sendPaintOutput(HWND window)
{
    SendMessageA(window, msgPaintOutput, paintSent, 0);
}

void FCLayerViewport::paintPendingOutput(bool posted)
{
    // Ended before the take: what is kept after it asks for a paint of its own.
    if (posted)
        pendingoutput::requestEnded(this);
    shared::store(m_painting, BYTE(1));
    if (shared::load(m_suspended) == 0 && m_outputWindow != nullptr) {
        const std::vector<FCRect> pieces = pendingoutput::take(this, viewRect());
        if (m_outputWindow->getWindowWidth() > 0 && m_outputWindow->getWindowHeight() > 0)
            paintOutputPieces(pieces);
    }
    shared::store(m_painting, BYTE(0));
}

bool FCLayerViewport::coversView(const std::vector<FCRect>& pieces) const
{
    for (const FCRect& piece : pieces) {
        if (piece.contains(viewRect()))
            return true;
    }
    return false;
}

bool FCLayerViewport::refreshesWhole(const std::vector<FCRect>& pieces) const
{
    return (shared::load(m_outputFlags) & fullRefresh) != 0 && pieces.size() == 1 && pieces.front() == viewRect();
}

void FCLayerViewport::paintOutputPieces(const std::vector<FCRect>& asked)
{
    if (asked.empty())
        return;
    const std::vector<FCRect> pieces = coversView(asked) ? std::vector<FCRect>{viewRect()} : asked;
    switch (m_magnifyMode) {
    case magnifyLanczos:
    case magnifyBilinear:
        paintScaled(pieces, m_magnifyMode == magnifyBilinear);
        break;
    default:
        if ((m_magnifyMode & presenterModes) != 0) {
            const PresentResult result = presentPaced(pieces);
            // Until a lost device is back, the software scaler shows the view; the whole
            // view when the loss is new, since the window keeps what the device left there.
            if (result != presented)
                paintScaled(result == lostNow ? std::vector<FCRect>{viewRect()} : pieces, true);
        } else {
            paintStretched(pieces);
        }
        break;
    }
}

void FCLayerViewport::paintScaled(const std::vector<FCRect>& pieces, bool bilinear)
{
    FCRect buffer;
    ensureOutputBuffer(&buffer);
    OutputDC dc(m_outputWindow->getHandle());
    if (refreshesWhole(pieces)) {
        if (bilinear)
            m_surface.scaleGeneralTo(m_outputBuffer, viewRect());
        else
            m_surface.scaleTo(m_outputBuffer, viewRect());
        m_outputBuffer->draw(dc.get(), 0, 0, buffer.width(), buffer.height(), 0, 0);
        return;
    }
    const OutputPieces placed = outputPieces(pieces, softwareMarginPixels, softwareReachPixels);
    if (placed.shown.empty())
        return;
    for (const ScaledRegion& scaled : placed.scaled) {
        const FCRect& out = scaled.out;
        if (bilinear) {
            if (m_pieceSurface.width() != out.width() || m_pieceSurface.height() != out.height())
                m_pieceSurface.create(out.width(), out.height());
            m_surface.scaleGeneralTo(&m_pieceSurface, scaled.region);
            m_pieceSurface.blt(m_outputBuffer, out.left(), out.top(), 0, 0, out.width(), out.height());
        } else {
            m_surface.scaleLanczosTo(m_outputBuffer, out, scaled.region);
        }
    }
    const FCRect box = boxAround(placed.shown);
    paintregion::ClipToRects clip(dc.hdc(), placed.shown);
    m_outputBuffer->draw(dc.get(), box.left(), box.top(), box.width(), box.height(), box.left(), box.top());
}

void FCLayerViewport::paintStretched(const std::vector<FCRect>& pieces)
{
    OutputPieces placed;
    if (refreshesWhole(pieces)) {
        const FCRect output(0, 0, m_outputWindow->getWindowWidth(), m_outputWindow->getWindowHeight());
        placed.scaled.push_back({viewRect(), output});
        placed.shown.push_back(output);
    } else {
        placed = outputPieces(pieces, stretchMarginPixels, 0);
    }
    if (placed.shown.empty())
        return;
    OutputDC dc(m_outputWindow->getHandle());
    FCDeviceContext* view = m_surface.getDC();
    int oldMode = SetStretchBltMode(dc.hdc(), COLORONCOLOR);
    {
        paintregion::ClipToRects clip(dc.hdc(), placed.shown);
        for (const ScaledRegion& scaled : placed.scaled) {
            const FCRect& out = scaled.out;
            const FCRect& region = scaled.region;
            StretchBlt(dc.hdc(), out.left(), out.top(), out.width(), out.height(), view->hdc(), region.left(),
                region.top(), region.width(), region.height(), SRCCOPY);
        }
    }
    SetStretchBltMode(dc.hdc(), oldMode);
    m_surface.releaseDC();
}

// A frame's time after each present, in which paints only upload: the pieces of a reveal or
// a burst of composes then cost one present, made when the time is up.
FCLayerViewport::PresentResult FCLayerViewport::presentPaced(const std::vector<FCRect>& pieces)
{
    std::vector<RECT> rects;
    for (const FCRect& piece : pieces)
        rects.push_back(piece.rect());
    if (!m_presenter.upload(&m_surface, rects.data(), static_cast<int>(rects.size())))
        return lostBefore;
    if (m_presenter.isPacing()) {
        m_presenter.owePresent();
        return presented;
    }
    if (SetTimer(getHandle(), reinterpret_cast<UINT_PTR>(this), presentPaceMs, paceTimerProc) != 0)
        m_presenter.setPacing(true);
    return m_presenter.show() ? presented : lostNow;
}

void CALLBACK FCLayerViewport::paceTimerProc(HWND window, UINT, UINT_PTR id, DWORD)
{
    // The timer is the viewport's own and goes with its window. Another program can post
    // the message with any id: it counts only as the viewport of that window.
    auto* view = dynamic_cast<FCLayerViewport*>(FCWindow::objectOf(window));
    if (view == nullptr || reinterpret_cast<UINT_PTR>(view) != id)
        return;
    UxCallbackGuard::attempt([view] { view->endPresentPace(); });
}

void FCLayerViewport::endPresentPace()
{
    shared::store(m_painting, BYTE(1));
    if (shared::load(m_suspended) == 0) {
        if (!m_presenter.takeOwedPresent()) {
            KillTimer(getHandle(), reinterpret_cast<UINT_PTR>(this));
            m_presenter.setPacing(false);
        } else if (!m_presenter.show()) {
            invalidate(nullptr, FALSE);   // lost: the software scaler paints the whole view
        }
    }
    shared::store(m_painting, BYTE(0));
}
