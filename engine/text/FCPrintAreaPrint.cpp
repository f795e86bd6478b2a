// FCPrintArea: printing a text line by line, line feeds and the page wait, bringing the
// target up to date.

#include "engine/text/FCPrintArea.h"

#include "engine/anim/FCAnimationArea.h"
#include "engine/layers/FCLayerSurface.h"
#include "engine/viewport/FCViewport.h"

#include "core/forms/CodePage932.h"
#include "core/forms/LineBreak.h"
#include "graphics/surface/UxLayerVSurface.h"
#include "sound/device/FCWaveDevice.h"

#include <algorithm>

namespace {

const char* const feedOutsideText =
    "表示開始位置が、文字表示領域の外にはみ出しています。\nシステムは、位置を初期化して処理を継続します。";

// The directions of isNextLineOutside.
enum : int { downward = 1, leftward = 2 };

// Edge mode keeps this many pixels of a line free.
const int edgeReserve = 4;

} // namespace

// What plays while a print draws, stopped after its wait, and on every way out by an
// exception; a print that ends normally without a wait leaves it playing.
class FCPrintArea::Accompaniment {
public:
    Accompaniment(FCWaveDevice* voiceDevice, FCAnimationArea* animation) : m_device(voiceDevice), m_animation(animation) {}
    ~Accompaniment() { stop(); }
    Accompaniment(const Accompaniment&) = delete;
    Accompaniment& operator=(const Accompaniment&) = delete;

    void stop()
    {
        if (m_device != nullptr)
            m_device->stop(0);
        else if (m_animation != nullptr)
            m_animation->stop(1);
        dismiss();
    }
    void dismiss()
    {
        m_device = nullptr;
        m_animation = nullptr;
    }

private:
    FCWaveDevice* m_device;         // borrowed; the voice's device; null once stopped or dismissed
    FCAnimationArea* m_animation;   // borrowed; when no voice plays
};

int FCPrintArea::print(const char* text, FCHitret* wait, const char* voiceFile, FCAnimationArea* animation, int flags)
{
    FCCriticalSectionLock lock(m_lock);
    if (m_targetSurface == nullptr)
        return 0;
    DrawScope drawing(*this);
    if (m_glyphMode != 0)
        setupColors();
    const bool voice = m_waveDevice != nullptr && m_waveDevice->m_devicePresent && voiceFile != nullptr
        && *voiceFile != '\0';
    Accompaniment accompaniment(voice ? m_waveDevice : nullptr, voice ? nullptr : animation);
    if (voice) {
        const int voiceChannel = 0;
        m_waveDevice->load(voiceChannel, voiceFile, FCWaveChannel::callerFlag, 0, -1, 20, nullptr, 0, 0, 0, 0);
        m_waveDevice->play(voiceChannel, true);
    } else if (animation != nullptr) {
        animation->start(0, nullptr, nullptr);
    }

    FCString copy(text != nullptr ? text : "");
    convertText(copy);
    PrintRun run = {wait != nullptr ? wait : &m_hitret, false};
    const int result = printLines(copy, run);

    if ((flags & printUpdate) != 0)
        update();
    if (result != areaFull && (flags & printWait) != 0 && m_targetWindow != nullptr) {
        run.wait->wait(m_area, m_targetWindow, m_waitParameter);
        accompaniment.stop();
        home();
        redraw(1, 1);
    }
    accompaniment.dismiss();
    if ((m_layoutFlags & layoutHomeAfterPrint) != 0)
        home();
    return result;
}

int FCPrintArea::printLines(FCString& text, PrintRun& run)
{
    while (text.currentChar() == '\n') {
        if (lineFeed(run.wait, 0) == areaFull)
            return areaFull;
        text.next();
    }
    // A run of line breaks between two lines feeds once: the token skips the rest.
    FCString line;
    while (text.token(line, "\n", 0) != nullptr) {
        if (printLine(line.text(), line.length(), run) == areaFull)
            return areaFull;
        if (text.currentChar() == '\n' && lineFeed(run.wait, 0) == areaFull)
            return areaFull;
    }
    return 0;
}

int FCPrintArea::printLine(const char* line, int bytes, PrintRun& run)
{
    const char* p = line;
    const char* end = line + bytes;
    // Line feeds made while nothing of the piece at p fitted.
    int feedsForPiece = 0;
    while (p < end) {
        int length = static_cast<int>(end - p);
        const int available = m_area.right() - m_rightMargin - m_indent - m_position.m_x;
        int extent = 0;
        int fit = measure(p, length, available, &extent);
        if ((m_layoutFlags & layoutEdge) != 0) {
            while (available < extent + edgeReserve) {
                const int shorter = lineBreak::charCountFit(p, length, fit - 1);
                if (shorter < 1) {
                    fit = 0;
                    break;
                }
                fit = measure(p, shorter, available, &extent);
            }
        }
        fit = lineBreak::charCountFit(p, length, fit);
        if ((m_layoutFlags & layoutCut) != 0 && fit > 0 && fit < length) {
            end = p + fit;
            length = fit;
            extent = textExtent(p, fit);
        }
        // A character wider than a whole line would be fed line after line and page after
        // page: it goes, sticking out, on a line that has the whole width, or in vertical
        // mode (where each column gives the text more room) once the feeds for it have
        // passed every column of a page.
        if (fit == 0
            && (isVertical() ? feedsForPiece > m_area.width() / std::max(m_lineStep, 1) + 1
                             : m_position.m_x <= m_area.left() + m_indent)) {
            fit = static_cast<int>(cp932::next(p, end) - p);
            extent = textExtent(p, fit);
        }
        if (fit == 0) {
            if (lineFeed(run.wait, 0) == areaFull)
                return areaFull;
            ++feedsForPiece;
            continue;
        }
        feedsForPiece = 0;
        if (fit >= length) {
            if ((m_layoutFlags & layoutCentre) != 0) {
                const int centring = (m_area.width() - extent) / 2;
                if (centring > 0)
                    m_position.m_x = m_area.left() + centring;
            }
            drawPiece(p, length, run);
            p = end;
            m_position.m_x += extent;
            continue;
        }
        fit = lineBreak::keepTogether(p, length, fit, m_noBreak.text(), m_noBreak.length());
        drawPiece(p, fit, run);
        p += fit;
        if (lineFeed(run.wait, 0) == areaFull)
            return areaFull;
    }
    return 0;
}

void FCPrintArea::drawPiece(const char* piece, int bytes, PrintRun& run)
{
    const int x = m_position.m_x, y = m_position.m_y;
    if (!run.drawn) {
        m_firstPrinted = m_position;
        run.drawn = true;
    }
    if (m_glyphMode == 0 && (m_layoutFlags & layoutEdge) != 0) {
        const COLORREF text = SetTextColor(m_dc, m_edgeColours[0]);
        TextOutA(m_dc, x - 1, y, piece, bytes);
        TextOutA(m_dc, x + 1, y, piece, bytes);
        TextOutA(m_dc, x, y - 1, piece, bytes);
        TextOutA(m_dc, x, y + 1, piece, bytes);
        SetTextColor(m_dc, text);
    }
    textOut(x, y, piece, bytes);
}

int FCPrintArea::measure(const char* piece, int bytes, int available, int* extent) const
{
    int fit = 0;
    SIZE size = {};
    if (!GetTextExtentExPointA(m_dc, piece, bytes, std::max(available, 0), &fit, nullptr, &size)) {
        *extent = 0;
        return 0;
    }
    *extent = size.cx;
    return std::min(std::max(fit, 0), bytes);
}

int FCPrintArea::textExtent(const char* piece, int bytes) const
{
    SIZE size = {};
    GetTextExtentPoint32A(m_dc, piece, bytes, &size);
    return size.cx;
}

int FCPrintArea::lineFeed(FCHitret* wait, int flags)
{
    const bool returnWhenFull = ((flags | static_cast<int>(m_layoutFlags)) & layoutReturnWhenFull) != 0;
    const int direction = isVertical() ? leftward : downward;
    FCPoint next = isVertical() ? FCPoint(m_position.m_x - m_lineStep, m_area.top() + m_indent)
                                : FCPoint(m_area.left() + m_indent, m_position.m_y + m_lineStep);
    // A line that starts past the area's last one fills the area, as one that does not fit
    // completely does: an area of whole lines is full after its last line, not in error.
    const bool pastLastLine = isVertical() ? next.m_x < m_area.left() : next.m_y >= m_area.bottom();
    if (!pastLastLine && !m_area.contains(next.m_x, next.m_y)) {
        warn(feedOutsideText);
        m_indent = 0;
        next = areaStart();
    }
    m_position = next;
    if (!pastLastLine && !isNextLineOutside(next.m_x, next.m_y, direction))
        return fed;
    if (returnWhenFull)
        return areaFull;
    update();
    (wait != nullptr ? wait : &m_hitret)->wait(m_area, m_targetWindow, m_waitParameter);
    redraw(0, 1);
    return fedAfterWait;
}

void FCPrintArea::update()
{
    FCCriticalSectionLock lock(m_lock);
    if (m_area.isEmpty())
        return;
    const bool shadow = (m_flags & flagShadow) != 0 && hasLayerTarget();
    if (shadow)
        updateShadow();
    if (m_targetLayer != nullptr) {
        // The shadow reaches past the area by its offset.
        FCRect changed = m_area;
        if (shadow) {
            FCRect shadowed = m_area;
            shadowed.offset(m_shadowX, m_shadowY);
            changed.unite(shadowed);
        }
        m_targetLayer->invalidate(&changed);
    } else if (m_targetWindow != nullptr) {
        m_targetWindow->redraw(&m_area.rect(), FALSE);
    }
}

bool FCPrintArea::hasLayerTarget() const
{
    return m_targetLayer != nullptr && m_targetLayer->m_content.kind() == UxLayerSurface::kind8;
}

void FCPrintArea::updateShadow()
{
    FCLayerSurface& layer = *m_targetLayer;
    FCOverlayLayers& overlays = layer.m_overlays;
    const FCVSurface& content = *layer.m_content.surface8();
    const int id = m_shadowOverlayId;
    if (overlays.find(id) == nullptr || overlays.widthOf(id) != m_area.width() || overlays.heightOf(id) != m_area.height()) {
        const int width = layer.m_dest.width(), height = layer.m_dest.height();
        const int behindContent = -1, eightBit = 0;
        overlays.add(id, behindContent, eightBit, layer.m_dest.left(), layer.m_dest.top(), content, 0, 0, width, height,
            m_shadowX, m_shadowY, -1, -1);
        if (auto* picture = static_cast<FCVSurface*>(overlays.findSurface(id)))
            picture->fillPaletteEntries(m_shadowColour, 0, 128);
        overlays.setProperties(id, FCOverlayLayers::setVisible | FCOverlayLayers::setGlyphMode, 1, &layer.m_content, 0, 0,
            0);
    }
    if (overlays.find(id) != nullptr)
        overlays.drawOne(id, content, 0, 0, 0, 0, content.width(), content.height());
}
