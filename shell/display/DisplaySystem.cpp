/*
 * Puts the system's display and window calls behind one replaceable object. current answers the
 * object in use; install swaps the pointer and hands back the former object, so a test can put
 * that one back afterwards. A null install selects systemDisplays, so the pointer is never null
 * and current can dereference it without a check.
 */
#include "shell/display/DisplaySystem.h"

#include "core/threads/SharedWord.h"

namespace {

class SystemDisplays : public DisplaySystem {
public:
    int monitorCount() override { return GetSystemMetrics(SM_CMONITORS); }

    BOOL enumMonitors(MONITORENUMPROC proc, LPARAM data) override
    {
        // The two nulls, no device context and no clipping rectangle, are what makes this cover
        // every monitor.
        return EnumDisplayMonitors(nullptr, nullptr, proc, data);
    }

    BOOL getMonitorInfo(HMONITOR monitor, MONITORINFOEXA* info) override { return GetMonitorInfoA(monitor, info); }

    HMONITOR monitorFromRect(const RECT& rect) override { return MonitorFromRect(&rect, MONITOR_DEFAULTTOPRIMARY); }

    bool readPresentMode(const char* device, DEVMODEA& mode) override
    {
        HDC context = CreateICA("DISPLAY", *device != '\0' ? device : nullptr, nullptr, nullptr);
        if (context == nullptr)
            return false;
        // dmFields names the four members filled here; the rest of the record, dmSize included,
        // stays as the caller set it.
        mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
        mode.dmPelsWidth = GetDeviceCaps(context, HORZRES);
        mode.dmPelsHeight = GetDeviceCaps(context, VERTRES);
        mode.dmBitsPerPel = GetDeviceCaps(context, BITSPIXEL);
        mode.dmDisplayFrequency = GetDeviceCaps(context, VREFRESH);
        DeleteDC(context);
        return true;
    }

    BOOL enumDisplaySettings(const char* device, DWORD index, DEVMODEA* mode) override
    {
        return EnumDisplaySettingsA(device, index, mode);
    }

    LONG changeDisplaySettings(const char* device, DEVMODEA* mode, DWORD flags) override
    {
        return ChangeDisplaySettingsExA(device, mode, nullptr, flags, nullptr);
    }

    HWND findDesktopListView() override
    {
        HWND desktop = FindWindowA("Progman", "Program Manager");
        // Each null is tested because FindWindowExA takes a null parent as the desktop window and
        // would search the top-level windows instead.
        HWND view = desktop != nullptr ? FindWindowExA(desktop, nullptr, "SHELLDLL_DefView", nullptr) : nullptr;
        return view != nullptr ? FindWindowExA(view, nullptr, "SysListView32", nullptr) : nullptr;
    }

    BOOL enumTopLevelWindows(WNDENUMPROC proc, LPARAM data) override { return EnumWindows(proc, data); }
};

SystemDisplays systemDisplays;
DisplaySystem* g_system = &systemDisplays;   // shared: the crash guard reads it on any thread

} // namespace

DisplaySystem::~DisplaySystem() = default;

DisplaySystem& displaysystem::current()
{
    return *shared::load(g_system);
}

DisplaySystem* displaysystem::install(DisplaySystem* system)
{
    return shared::exchange(g_system, system != nullptr ? system : &systemDisplays);
}
