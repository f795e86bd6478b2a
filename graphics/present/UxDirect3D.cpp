#include "graphics/present/UxDirect3D.h"

#include "core/system/FCDll.h"

namespace {

struct PrimarySearch {
    int number;    // monitors seen so far
    int primary;   // 0 until found
};

BOOL CALLBACK findPrimary(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    auto* search = reinterpret_cast<PrimarySearch*>(data);
    ++search->number;
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(monitor, &info) && (info.dwFlags & MONITORINFOF_PRIMARY) != 0)
        search->primary = search->number;
    return TRUE;
}

} // namespace

UxDirect3D::UxDirect3D()
    : m_direct3D(nullptr), m_monitorCount(GetSystemMetrics(SM_CMONITORS)), m_primary(1), m_flags(0),
      m_module(nullptr)
{
    HMODULE library = GetModuleHandleA("d3d9.dll");
    if (library == nullptr) {
        m_module = LoadLibraryExA(FCDll::systemPath("d3d9.dll").text(), nullptr, 0);
        if (m_module == nullptr)
            return;
        m_flags |= flagLoadedLibrary;
        library = m_module;
    }
    using Create = IDirect3D9*(WINAPI*)(UINT version);
    Create create = reinterpret_cast<Create>(reinterpret_cast<void*>(GetProcAddress(library, "Direct3DCreate9")));
    if (create == nullptr)
        return;
    m_direct3D = create(sdkVersion);
    PrimarySearch search = { 0, 0 };
    EnumDisplayMonitors(nullptr, nullptr, findPrimary, reinterpret_cast<LPARAM>(&search));
    if (search.primary != 0)
        m_primary = search.primary;
}

UxDirect3D::~UxDirect3D()
{
    if (m_direct3D != nullptr)
        m_direct3D->Release();
    if (m_flags & flagLoadedLibrary)
        FreeLibrary(m_module);
}

int UxDirect3D::adapterFor(int monitor, int primaryMonitor, int monitorCount)
{
    if (monitor <= 0 || monitor == primaryMonitor || monitor > monitorCount)
        return 0;
    return monitor < primaryMonitor ? monitor : monitor - 1;
}

int UxDirect3D::adapterOf(int monitor) const
{
    return adapterFor(monitor, m_primary, m_monitorCount);
}

bool UxDirect3D::getDeviceCaps(D3DCAPS9* out, int monitor) const
{
    if (m_direct3D == nullptr)
        return false;
    return SUCCEEDED(m_direct3D->GetDeviceCaps(static_cast<UINT>(adapterOf(monitor)), D3DDEVTYPE_HAL, out));
}
