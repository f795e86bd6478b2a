// FCPrintArea: life, defaults, font, area, position, targets and clearing.

#include "engine/text/FCPrintArea.h"

#include "engine/viewport/FCViewport.h"

#include "core/FCHeap.h"
#include "core/forms/LineBreak.h"

#include <cstring>

namespace {

// Keeps the state that printing works from: font, rectangle, position, target surface and
// background. The setters only write fields; attach picks the surface, saveBackground copies the
// rectangle out of it, and clear paints that copy or a flat palette colour back and returns the
// position to its start. A clear does nothing without a target surface and can pass on through
// linked areas. Attaching, saving and clearing take the area's recursive lock, while the plain
// setters do not.
const char* const outsideAreaText =
    "表示許可領域外に初期化しようとしています\n表示許可領域の左上座標で初期化して処理を継続します";
const char* const homeOutsideText =
    "初期位置がプリントエリアの外にはみ出しています。\nシステムは、指定位置を初期化して処理を継続します。";

} // namespace

// A clear of linked areas carries the areas it has reached, so that areas linked in a ring
// are each cleared once.
class FCPrintArea::ClearChain {
public:
    // A link lives in the frame of one clearChained call and points to its caller's link, which
    // outlives it, so the chain needs no heap and no clean-up.
    ClearChain(const FCPrintArea* area, const ClearChain* outer) : m_area(area), m_outer(outer) {}
    bool reaches(const FCPrintArea* area) const
    {
        // Walks from the newest link outwards. With A linked to B and B back to A, the clear of B
        // finds A here and goes no further.
        for (const ClearChain* link = this; link != nullptr; link = link->m_outer) {
            if (link->m_area == area)
                return true;
        }
        return false;
    }

private:
    const FCPrintArea* m_area;    // borrowed
    const ClearChain* m_outer;    // borrowed from the caller's frame
};

// The list covers members that setDefaults leaves alone, such as m_workBuffer, m_dc and
// m_drawNesting. m_dc has to be null before setDefaults runs, because setFont selects the new font
// into it when it is set.
FCPrintArea::FCPrintArea()
    : m_flags(0), m_targetLayer(nullptr), m_targetWindow(nullptr), m_targetSurface(nullptr), m_shadowOverlayId(0),
      m_shadowX(0), m_shadowY(0), m_shadowColour(0), m_keptA(), m_workBuffer(nullptr), m_workBufferSize(0),
      m_keptB(), m_waveDevice(nullptr), m_linkedArea(nullptr), m_lineStep(0), m_indent(0), m_rightMargin(0),
      m_layoutFlags(0), m_background(0), m_textColours(), m_edgeColours(), m_cellColour(0), m_cellIndex(0),
      m_noBreak(FCStringRep::defaultUnit), m_waitParameter(0), m_keptByte(0), m_glyphMode(0), m_paletteBase(0),
      m_dc(nullptr), m_drawNesting(0)
{
    setDefaults();
}

FCPrintArea::~FCPrintArea()
{
    destroyLists();
    freeBuffer();
}

// Leaves the work buffer, the character lists, the conversions, the position and the embedded wait
// as they are, so calling it later does not bring back a newly built area in full.
void FCPrintArea::setDefaults()
{
    m_flags = 0;
    clearTarget();
    m_shadowOverlayId = 255;
    m_shadowX = 2;
    m_shadowY = 2;
    m_shadowColour = 0x202020;
    std::memset(m_keptA, 0, sizeof m_keptA);
    m_size = FCSize();
    m_keptB[0] = 0;
    m_keptB[1] = -1;
    m_waveDevice = nullptr;
    m_linkedArea = nullptr;
    m_area = FCRect();
    m_lineStep = 20;
    m_indent = 0;
    m_rightMargin = 0;
    m_layoutFlags = 0;
    // Palette entry 255. This also ends the use of a picture that saveBackground stored earlier.
    m_background = 255;
    m_savedRect = FCRect();
    for (int i = 0; i < 8; ++i) {
        m_textColours[i] = 0;
        m_edgeColours[i] = 0xFFFFFF;
    }
    m_cellColour = 0;
    m_cellIndex = 6;
    m_noBreak.create(FCStringRep::defaultUnit, "");
    m_waitParameter = -1;
    m_keptByte = 8;
    m_glyphMode = 0;
    m_paletteBase = 0;
    setOffset(0, 0);
    m_flags |= flagDefault;
    setFont(16, FW_NORMAL, 0, FIXED_PITCH, SHIFTJIS_CHARSET, "ＭＳ ゴシック");
}

HFONT FCPrintArea::setFont(int size, int weight, int style, int pitchAndFamily, int charset, const char* face)
{
    LOGFONTA& record = m_font.record();
    record.lfQuality = PROOF_QUALITY;
    if (size >= 0)
        m_font.setHeight(size, 0);
    if (weight >= 0)
        record.lfWeight = weight;
    // Bit 1 is underline, 2 strike-out and 4 italic, so 5 gives underlined italics and 0 turns all
    // three off. Only -1 keeps the present style.
    if (style != -1) {
        record.lfUnderline = static_cast<BYTE>(style & 1);
        record.lfStrikeOut = static_cast<BYTE>(style & 2);
        record.lfItalic = static_cast<BYTE>(style & 4);
    }
    if (pitchAndFamily >= 0)
        record.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (charset >= 0)
        record.lfCharSet = static_cast<BYTE>(charset);
    m_font.setFaceName(face);
    HFONT font = m_font.createFont();
    // Open drawing goes on with the new font; the old one goes when it is no longer selected.
    if (m_dc != nullptr && font != nullptr)
        SelectObject(m_dc, font);
    return font;
}

// Turns a size into corners: (16, 300, 600, 160) ends at (616, 460). The position is not moved, so
// call home or setPosition afterwards.
void FCPrintArea::setArea(int x, int y, int width, int height)
{
    m_area.set(x, y, x + width, y + height);
}

FCPoint FCPrintArea::areaStart() const
{
    // The right edge lies just outside the area, so columns start one pixel before it: a right
    // edge of 640 gives x 639.
    return isVertical() ? FCPoint(m_area.right() - 1, m_area.top()) : FCPoint(m_area.left(), m_area.top());
}

void FCPrintArea::setPosition(int x, int y)
{
    if (m_area.contains(x, y)) {
        m_position = FCPoint(x, y);
        return;
    }
    warn(outsideAreaText);
    m_position = areaStart();
}

void FCPrintArea::setPosition(const FCPoint& position)
{
    setPosition(position.m_x, position.m_y);
}

void FCPrintArea::setOffset(int x, int y)
{
    m_offset = FCPoint(x, y);
}

// Drops a target layer as well as the old window. Null only detaches. The surface is a member of
// the window, so the window must outlive its use here.
FCViewport* FCPrintArea::attach(FCViewport* window)
{
    FCCriticalSectionLock lock(m_lock);
    FCViewport* previous = m_targetWindow;
    clearTarget();
    m_targetWindow = window;
    if (window != nullptr)
        m_targetSurface = &window->m_surface;
    return previous;
}

void FCPrintArea::clearTarget()
{
    m_flags &= ~flagTargetBit;
    m_targetLayer = nullptr;
    m_targetWindow = nullptr;
    m_targetSurface = nullptr;
}

// Blocks the calling thread until the box is closed, with any lock the caller holds still held.
void FCPrintArea::warn(const char* text) const
{
    HWND owner = m_targetWindow != nullptr ? m_targetWindow->getHandle() : nullptr;
    MessageBoxA(owner, text, "FCPrintArea manager", MB_OK | MB_ICONWARNING | MB_TASKMODAL | MB_SETFOREGROUND);
}

// Answers 0 both after saving and when there is no target or no width; an area with width but no
// height answers its width and saves nothing.
int FCPrintArea::saveBackground()
{
    FCCriticalSectionLock lock(m_lock);
    if (m_targetSurface == nullptr || m_area.width() == 0)
        return 0;
    if (m_area.height() == 0)
        return m_area.width();
    m_workSurface.create(m_area.width(), m_area.height(), FCVSurface::noFill);
    m_workSurface.setPalette(static_cast<const FCVSurface*>(m_targetSurface));
    m_targetSurface->blt(&m_workSurface, 0, 0, m_area.left(), m_area.top(), m_area.width(), m_area.height(),
        FCVSurface::keyNone);
    m_savedRect.set(0, 0, m_workSurface.width(), m_workSurface.height());
    // From here on fillArea tiles the saved copy. The pointer refers to this object's own member,
    // so it must not be handed to another area that may live longer.
    m_background = reinterpret_cast<UINT_PTR>(&m_workSurface);
    return 0;
}

// Small values and pointers share one field: 0 to 255 fill with that palette entry, anything
// higher is taken as a surface address. The caller must have checked the target surface.
void FCPrintArea::fillArea()
{
    if (m_background < backgroundSurfaceFrom)
        m_targetSurface->fill(static_cast<unsigned>(m_background), &m_area);
    else
        reinterpret_cast<FCVSurface*>(m_background)->tile(m_targetSurface, &m_area, 0);
}

void FCPrintArea::clear(int flags)
{
    clearChained(flags, nullptr);
}

void FCPrintArea::clearChained(int flags, const ClearChain* outer)
{
    FCCriticalSectionLock lock(m_lock);
    if (m_targetSurface == nullptr)
        return;
    fillArea();
    if ((flags & clearUpdate) != 0)
        update();
    const ClearChain chain(this, outer);
    // The link for this area is added before the test, so an area linked to itself is caught too.
    // The same flags go on, so the linked area updates its target as well.
    if ((flags & clearLinked) != 0 && m_linkedArea != nullptr && !chain.reaches(m_linkedArea)) {
        m_linkedArea->clearChained(flags, &chain);
        // A linked area without a target surface returns before its own home call; with this flag
        // its position is still reset.
        if ((m_linkedArea->m_layoutFlags & layoutHomeAfterPrint) != 0)
            m_linkedArea->home();
    }
    home();
}

void FCPrintArea::redraw(int withLinked, int updateTarget)
{
    clear((withLinked != 0 ? clearLinked : 0) | (updateTarget != 0 ? clearUpdate : 0));
}

void FCPrintArea::home()
{
    // The indent runs along the line: down the column in vertical mode, to the right otherwise.
    // With a right edge of 640 and an x offset of 4, the first column is at 635.
    if (isVertical())
        setPosition(m_area.right() - m_offset.m_x - 1, m_area.top() + m_offset.m_y + m_indent);
    else
        setPosition(m_area.left() + m_offset.m_x + m_indent, m_area.top() + m_offset.m_y);
    if (!m_area.contains(m_position.m_x, m_position.m_y)) {
        warn(homeOutsideText);
        m_indent = 0;
        m_position = areaStart();
    }
}

// Tests the last pixel the line would need, not its start: with a step of 20, a line at y 80
// reaches row 99 and a column at x 100 reaches back to 81. Unlisted directions answer false.
bool FCPrintArea::isNextLineOutside(int x, int y, int direction) const
{
    switch (direction) {
    case 1:
    case 4:
        return !m_area.contains(x, y + m_lineStep - 1);
    case 2:
    case 8:
        return !m_area.contains(x + 1 - m_lineStep, y);
    default:
        return false;
    }
}

// Each pair works on the result of the one before, so list order matters: "a" to "b" followed by
// "b" to "c" turns "a" into "c".
void FCPrintArea::convertText(FCString& text)
{
    FCXListIterator<FCPAConvertContainer> walk(m_conversions);
    while (FCPAConvertContainer* pair = walk.next())
        text.replaceAll(pair->m_find.text(), pair->m_replacement.text());
}

// Looks at two bytes at most and stops at a terminator, so a single-byte character at the end of a
// text is not read past.
bool FCPrintArea::isKinsoku(const char* character)
{
    return character != nullptr
        && lineBreak::isNoBreak(character, character + strnlen(character, 2), m_noBreak.text(), m_noBreak.length());
}

// Scans no further than n + 1 bytes: for n 20, a text of 100 bytes is passed on as 21, which still
// shows that it is longer than n. Null text or n below 1 answers 0.
int FCPrintArea::charCountFit(const char* text, int n)
{
    return text != nullptr && n > 0 ? lineBreak::charCountFit(text, static_cast<int>(strnlen(text, n + 1)), n) : 0;
}

void FCPrintArea::freeBuffer()
{
    FCHeap::free(m_workBuffer, 0);
    m_workBuffer = nullptr;
    m_workBufferSize = 0;
}

void FCPrintArea::destroyLists()
{
    m_chars.removeAll();
    m_charQueue.removeAll();
}
