// FCDesert: what the window settings dialog asks of the monitors: whether Direct3D can show
// the view there and with which filters, and the monitor, filter and resolution controls.

#include "shell/frame/FCDesert.h"

#include "core/window/dialogs/FCDialog.h"

#include "resources/resource.h"

namespace {

// Judges from the stored Direct3D capabilities whether a monitor can show the view, and fills the
// monitor, filter and resolution controls of the settings dialog. canUseDirect3D decides whether
// fillFilterCombo offers filters, and hasFilterCaps then decides on each table entry. Both take
// monitor 0 as the primary one. The capabilities, the monitor table and the view size are only
// read here, so they must be filled beforehand.
struct FilterEntry {
    const char* text;
    DWORD caps;   // both the magnifying and the minifying capability
};

// The number in each text is the entry's place in this table, not in the combo box: without the
// anisotropic capability the list holds 0, 1 and 3, and filter 3 sits at position 2.
const FilterEntry filterEntries[] = {
    { "0.ポイントサンプル", D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MINFPOINT },
    { "1.バイリニア補間", D3DPTFILTERCAPS_MAGFLINEAR | D3DPTFILTERCAPS_MINFLINEAR },
    { "2.異方性フィルタ", D3DPTFILTERCAPS_MAGFANISOTROPIC | D3DPTFILTERCAPS_MINFANISOTROPIC },
    { "3.ピラミッドフィルタ", D3DPTFILTERCAPS_MAGFPYRAMIDALQUAD | D3DPTFILTERCAPS_MINFPYRAMIDALQUAD },
    { "4.ガウスフィルタ", D3DPTFILTERCAPS_MAGFGAUSSIANQUAD | D3DPTFILTERCAPS_MINFGAUSSIANQUAD },
};
static_assert(sizeof filterEntries / sizeof filterEntries[0] == UxWindowConfig::filterCount, "one entry per filter");

// The resolution radio of each mode, in mode order.
const int resolutionRadios[] = { IDC_RESOLUTION_NO_CHANGE, IDC_RESOLUTION_AUTO, IDC_RESOLUTION_GAME_WIDTH,
    IDC_RESOLUTION_USER };

// Rounds up to a power of two: 640 gives 1024, 512 stays 512, 0 gives 1. The upper bound ends the
// loop for a negative size, which turns into a huge unsigned number; doubling would otherwise
// reach 0 and never stop.
DWORD nextPowerOfTwo(int size)
{
    DWORD side = 1;
    while (side < static_cast<DWORD>(size) && side < 0x40000000u)
        side <<= 1;
    return side;
}

} // namespace

bool FCDesert::canUseDirect3D(int monitor) const
{
    if (monitor == 0)
        monitor = m_primaryMonitor;
    if (!isValidMonitor(monitor))
        return false;
    const D3DCAPS9& caps = m_direct3DCaps[monitor];
    // No Direct3D device type has the value 0, so 0 marks an entry without capabilities.
    if (caps.DeviceType == 0)
        return false;
    if ((caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) && !(caps.TextureCaps & D3DPTEXTURECAPS_NONPOW2CONDITIONAL))
        return false;
    // The texture sides are powers of two, so an 800 x 600 view needs 1024 x 1024 and not just its
    // own size.
    return nextPowerOfTwo(m_viewWidth) <= caps.MaxTextureWidth && nextPowerOfTwo(m_viewHeight) <= caps.MaxTextureHeight;
}

bool FCDesert::hasFilterCaps(int monitor, DWORD mask) const
{
    if (monitor == 0)
        monitor = m_primaryMonitor;
    // Both bits of the mask must be there: a filter that can magnify but not minify is refused.
    return isValidMonitor(monitor) && (m_direct3DCaps[monitor].TextureFilterCaps & mask) == mask;
}

// Returns the monitor really used, which is the primary one when the given number is not valid.
// Without Direct3D the list stays empty.
int FCDesert::fillFilterCombo(FCDialog& dialog, int control, int monitor) const
{
    if (!isValidMonitor(monitor))
        monitor = m_primaryMonitor;
    HWND list = GetDlgItem(dialog.getHandle(), control);
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    if (!canUseDirect3D(monitor))
        return monitor;
    for (const FilterEntry& entry : filterEntries) {
        if (hasFilterCaps(monitor, entry.caps))
            SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text));
    }
    SendMessageA(list, CB_SETCURSEL, 0, 0);
    return monitor;
}

void FCDesert::fillMonitorCombo(FCDialog& dialog, int control, int selected) const
{
    HWND list = GetDlgItem(dialog.getHandle(), control);
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    for (int monitor = 1; monitor <= m_monitorCount; ++monitor) {
        FCString entry;
        entry.appendInt(monitor);
        entry.append(".");
        entry.append(m_monitors[monitor].szDevice);
        // The index comes from the combo box because a sorted one would put "10." before "2.", and
        // the monitor number would select the wrong entry.
        LRESULT index = SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text()));
        if (monitor == selected)
            SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

void FCDesert::setResolutionRadios(FCDialog& dialog, const UxWindowConfig& config) const
{
    if (!config.isValid())
        return;
    dialog.enableItems(IDC_RESOLUTION_AUTO, IDC_RESOLUTION_GAME_WIDTH, IDC_RESOLUTION_USER);
    dialog.uncheckItems(IDC_RESOLUTION_AUTO, IDC_RESOLUTION_GAME_WIDTH, IDC_RESOLUTION_USER, IDC_RESOLUTION_NO_CHANGE);
    dialog.disableItem(IDC_RESOLUTION_LIST);
    int mode = config.resolutionMode();
    // The mode is used directly as an index, so resolutionRadios must keep the order of the modes.
    dialog.checkRadio(resolutionRadios[mode], IDC_RESOLUTION_AUTO, IDC_RESOLUTION_GAME_WIDTH, IDC_RESOLUTION_USER,
        IDC_RESOLUTION_NO_CHANGE);
    if (mode == UxWindowConfig::resolutionUser) {
        dialog.enableItem(IDC_RESOLUTION_LIST, TRUE);
        FCString size;
        config.sizeText(size);
        dialog.selectComboString(IDC_RESOLUTION_LIST, size.text());
    }
}
