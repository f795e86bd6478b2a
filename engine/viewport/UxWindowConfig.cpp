/*
 * Keeps one full-screen and resizing setup as a set of flag bits plus sizes, and turns it into a
 * scaling decision. Records are filled from comma text, from a preset or through the setters,
 * which replace one bit group of m_flags at a time. fit() then derives the form bits and the
 * fitted size from the mode, the monitor and the view, so it has to run again after any of these
 * change. scaleFilter() reads those form bits and gives 0 until they are set.
 */
#include "engine/viewport/UxWindowConfig.h"

#include "engine/viewport/forms/WindowConfigText.h"

#include <climits>

namespace {

struct BitValue {
    uint32_t bit;
    int value;
};

// In the order that decides when a damaged record has several bits of one group set.
const BitValue resolutionBits[] = {
    { UxWindowConfig::flagResolutionAuto, UxWindowConfig::resolutionAuto },
    { UxWindowConfig::flagResolutionGameWidth, UxWindowConfig::resolutionGameWidth },
    { UxWindowConfig::flagResolutionNoChange, UxWindowConfig::resolutionNoChange },
    { UxWindowConfig::flagResolutionUser, UxWindowConfig::resolutionUser },
};
const BitValue scalerBits[] = {
    { UxWindowConfig::flagScaleQuality, UxWindowConfig::scalerQuality },
    { UxWindowConfig::flagScaleBalance, UxWindowConfig::scalerBalance },
    { UxWindowConfig::flagScaleSpeed, UxWindowConfig::scalerSpeed },
    { UxWindowConfig::flagScaleDirect3D, UxWindowConfig::scalerDirect3D },
};

// Table order settles conflicts: flags 0x500 hold the auto and no-change bits and read as auto.
int valueOfFirstBit(const BitValue (&table)[4], uint32_t flags, int none)
{
    for (const BitValue& entry : table)
        if (flags & entry.bit)
            return entry.value;
    return none;
}

// An unknown value takes the bit of value 0 (no change, speed).
uint32_t bitOfValue(const BitValue (&table)[4], int value)
{
    uint32_t zeroBit = 0;
    for (const BitValue& entry : table) {
        if (entry.value == value)
            return entry.bit;
        // Remembered on the way, since the entry of value 0 may come before or after the place
        // where the search gives up.
        if (entry.value == 0)
            zeroBit = entry.bit;
    }
    return zeroBit;
}

int clampToInt(long long value)
{
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

} // namespace

// The filter indexes the name table and offsets the magnify code: anything else is refused.
int UxWindowConfig::validFilter(long long filter)
{
    return windowConfigText::validFilter(filter);
}

UxWindowConfig::UxWindowConfig()
{
    clear();
}

// Leaves flagValid off, so a cleared record fails isValid() until setMonitor(), a preset or parsed
// flags set it.
void UxWindowConfig::clear()
{
    m_monitor = 0;
    m_width = 0;
    m_height = 0;
    m_fittedWidth = 0;
    m_fittedHeight = 0;
    m_flags = 0;
    m_filter = 0;
    m_owner = nullptr;
}

// Only the owner pointer is copied, so both records then refer to the same FCDesert.
void UxWindowConfig::assign(const UxWindowConfig& other)
{
    m_monitor = other.m_monitor;
    m_width = other.m_width;
    m_height = other.m_height;
    m_fittedWidth = other.m_fittedWidth;
    m_fittedHeight = other.m_fittedHeight;
    m_flags = other.m_flags;
    m_filter = other.m_filter;
    m_owner = other.m_owner;
}

void UxWindowConfig::parse(const FCString& text, FCDesert* owner)
{
    const windowConfigText::Record record = windowConfigText::read(text.text(), static_cast<size_t>(text.length()));
    // Taken unmasked, so validity, form bits and even conflicting group bits are whatever the text
    // held.
    m_flags = record.flags;
    m_monitor = record.monitor;
    m_width = record.width;
    m_height = record.height;
    m_filter = record.filter;
    m_fittedWidth = record.fittedWidth;
    m_fittedHeight = record.fittedHeight;
    m_owner = owner;
}

void UxWindowConfig::format(FCString& out) const
{
    // m_owner has no place in the text; parse() gets it from its caller instead.
    windowConfigText::Record record;
    record.flags = m_flags;
    record.monitor = m_monitor;
    record.width = m_width;
    record.height = m_height;
    record.filter = m_filter;
    record.fittedWidth = m_fittedWidth;
    record.fittedHeight = m_fittedHeight;
    out = windowConfigText::write(record).c_str();
}

void UxWindowConfig::setMonitor(int monitor)
{
    m_monitor = monitor;
    m_flags |= flagValid;
}

void UxWindowConfig::setResolution(int mode, int width, int height)
{
    // Clearing the whole group first keeps a single mode bit set. The fitted size stays as it was
    // until the next fit().
    m_flags = (m_flags & ~uint32_t(resolutionMask)) | bitOfValue(resolutionBits, mode);
    m_width = width;
    m_height = height;
}

void UxWindowConfig::setScaler(int method, int filter)
{
    m_flags = (m_flags & ~uint32_t(scalerMask)) | bitOfValue(scalerBits, method);
    // Stored for every method, though scaleFilter() uses it only with Direct3D.
    m_filter = validFilter(filter);
}

int UxWindowConfig::resolutionMode() const
{
    // A record without a mode bit reads as auto, whereas setResolution() stores an unknown mode as
    // no change.
    return valueOfFirstBit(resolutionBits, m_flags, resolutionAuto);
}

int UxWindowConfig::scaler() const
{
    return valueOfFirstBit(scalerBits, m_flags, scalerSpeed);
}

void UxWindowConfig::copyResolutionMode(const UxWindowConfig& other)
{
    // Passing through resolutionMode() reduces the other record's bits to one; the size here is
    // kept.
    setResolution(other.resolutionMode(), m_width, m_height);
}

void UxWindowConfig::setPreset(int preset)
{
    // Also drops the monitor and owner, so a caller sets these afterwards. A preset other than 1
    // or 2 leaves the record cleared and not valid.
    clear();
    if (preset == 1) {
        // Assigns all the flags, so it must come before the two setters, which only add their
        // groups.
        m_flags = flagValid | flagResizable | flagKeepAspect;
        setResolution(resolutionNoChange, 0, 0);
        setScaler(scalerBalance, 0);
    } else if (preset == 2) {
        m_flags = flagValid | flagKeepAspect;
        setResolution(resolutionGameWidth, 0, 0);
        setScaler(scalerBalance, 0);
    }
}

void UxWindowConfig::fit(int monitorWidth, int monitorHeight, int viewWidth, int viewHeight)
{
    m_flags &= ~uint32_t(scaleFormMask);
    m_fittedWidth = 0;
    m_fittedHeight = 0;
    if (isResizable()) {
        // A resizable view is scaled in both forms and follows the window, so no fitted size is
        // stored.
        m_flags |= scaleFormMask;
        return;
    }
    long long width = m_width;
    long long height = m_height;
    // Cross-multiplied in 64 bits to compare shapes without rounding. Equal shapes need no
    // correction and leave both form bits off.
    if (!keepsAspect() || width * monitorHeight == monitorWidth * height)
        return;
    // A zero size from a bad setting leaves nothing to fit, rather than a division by zero.
    if (monitorWidth <= 0 || monitorHeight <= 0 || viewWidth <= 0 || viewHeight <= 0)
        return;
    m_flags |= flagScaleFullscreen;
    m_fittedWidth = viewWidth;
    // Tries the full view width first. An 800x600 mode and view on a 1280x1024 monitor give
    // 1280*600*600/(1024*800) = 562, which fits into 600 lines.
    m_fittedHeight = clampToInt(monitorWidth * height * viewHeight / (static_cast<long long>(monitorHeight) * viewWidth));
    // Too tall for the mode, so the height is kept and the width shrinks. On 1920x1080 the same
    // mode gives 800 lines, more than 600, and becomes 600x600; stretched by the monitor, that
    // shows as 1440x1080, again 4:3.
    if (height < m_fittedHeight) {
        m_fittedHeight = viewHeight;
        m_fittedWidth = clampToInt(monitorHeight * width * viewWidth / (static_cast<long long>(monitorWidth) * viewHeight));
    }
}

int UxWindowConfig::scaleFilter(bool fullscreenForm) const
{
    if (!(m_flags & (fullscreenForm ? flagScaleFullscreen : flagScaleWindowed)))
        return 0;
    // Direct3D wins over the software methods here; filter 4 gives 36.
    if (m_flags & flagScaleDirect3D)
        return 32 + validFilter(m_filter);
    if (m_flags & flagScaleQuality)
        return 18;
    if (m_flags & flagScaleBalance)
        return 17;
    if (m_flags & flagScaleSpeed)
        return 16;
    return 0;
}

bool UxWindowConfig::differsFrom(const DEVMODEA& mode) const
{
    // A resizable or no-change record keeps the desktop mode, so its size is not compared.
    return isValid() && !isResizable() && resolutionMode() != resolutionNoChange
        && (m_width != static_cast<int>(mode.dmPelsWidth) || m_height != static_cast<int>(mode.dmPelsHeight));
}

void UxWindowConfig::sizeText(FCString& out) const
{
    out.appendInt(m_width);
    out.append(" x ");
    out.appendInt(m_height);
}
