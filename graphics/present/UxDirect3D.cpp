// UxDirect3D: life, the library and the interface, adapters, present parameters and the
// device with its fallback chain.
#include "graphics/present/UxDirect3D.h"

#include "core/system/FCDll.h"

#include <cstring>

UxDirect3D::UxDirect3D()
    : m_direct3D(nullptr), m_device(nullptr), m_deviceType(deviceNone), m_flags(0), m_module(nullptr), m_monitor(0),
      m_secondDevice(nullptr)
{
    std::memset(&m_presentParameters, 0, sizeof m_presentParameters);
    std::memset(m_preparedQuad, 0, sizeof m_preparedQuad);
    std::memset(m_quad, 0, sizeof m_quad);
    initTextureState();
    // A negative result means no library. m_direct3D then stays null, and getDeviceCaps and
    // createDevice return false.
    if (loadLibrary() >= 0) {
        resetPresentParameters(0);
        createDirect3D();
    }
    m_monitors.enumerate(true);
}

UxDirect3D::~UxDirect3D()
{
    // The interfaces must go first, since their Release code lives in the library that freeLibrary
    // may unload.
    releaseAll();
    freeLibrary();
}

// Either way the presenter holds a reference of its own: the interfaces it makes must not
// outlive the library because another presenter, which loaded it, let it go.
int UxDirect3D::loadLibrary()
{
    // With flags 0 this call adds a reference to a library that is already loaded, so FreeLibrary
    // is owed here just as after LoadLibraryExA.
    if (GetModuleHandleExA(0, "d3d9.dll", &m_module) != 0) {
        m_flags |= flagLoadedLibrary;
        return 0;
    }
    // From the system folder only: a d3d9.dll beside the program or in the current folder
    // is not ours to run.
    m_module = LoadLibraryExA(FCDll::systemPath("d3d9.dll").text(), nullptr, 0);
    if (m_module == nullptr) {
        m_flags &= ~flagLoadedLibrary;
        return -1;
    }
    m_flags |= flagLoadedLibrary;
    return 1;
}

void UxDirect3D::freeLibrary()
{
    // The flag stands for one owed FreeLibrary; clearing it below makes a second call do nothing.
    if ((m_flags & flagLoadedLibrary) == 0)
        return;
    FreeLibrary(m_module);
    m_flags &= ~flagLoadedLibrary;
    m_module = nullptr;
}

void UxDirect3D::createDirect3D()
{
    using Create = IDirect3D9*(WINAPI*)(UINT version);
    Create create = m_module != nullptr
        ? reinterpret_cast<Create>(reinterpret_cast<void*>(GetProcAddress(m_module, "Direct3DCreate9")))
        : nullptr;
    m_direct3D = create != nullptr ? create(sdkVersion) : nullptr;
}

// Takes over the caller's reference without an AddRef; releaseInterfaces gives it back later. The
// old device goes first because it was made by the interface being replaced.
void UxDirect3D::attachDirect3D(IDirect3D9* direct3D)
{
    releaseDevice();
    if (m_direct3D != nullptr)
        m_direct3D->Release();
    m_direct3D = direct3D;
}

// Monitors count from 1, while adapter 0 is the primary and the others follow in order. With
// monitor 2 of 3 as primary, monitor 2 gives 0, monitor 1 gives 1 and monitor 3 gives 2. Numbers
// out of range fall back to adapter 0.
int UxDirect3D::adapterFor(int monitor, int primaryMonitor, int monitorCount)
{
    if (monitor <= 0 || monitor == primaryMonitor || monitor > monitorCount)
        return 0;
    return monitor < primaryMonitor ? monitor : monitor - 1;
}

int UxDirect3D::adapterOf(int monitor) const
{
    return adapterFor(monitor, m_monitors.primary(), m_monitors.count());
}

bool UxDirect3D::getDeviceCaps(D3DCAPS9* out, int monitor) const
{
    if (m_direct3D == nullptr)
        return false;
    return SUCCEEDED(m_direct3D->GetDeviceCaps(static_cast<UINT>(adapterOf(monitor)), D3DDEVTYPE_HAL, out));
}

void UxDirect3D::resetPresentParameters(int monitor)
{
    if (monitor <= 0 || monitor > m_monitors.count())
        monitor = m_monitors.primary();
    m_monitor = monitor;
    // Clears the window, back buffer size and refresh rate too, so setDeviceWindow,
    // setBackBufferSize and setVSync have to be called after this.
    std::memset(&m_presentParameters, 0, sizeof m_presentParameters);
    m_presentParameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    m_presentParameters.Windowed = TRUE;
    m_presentParameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
}

void UxDirect3D::setDeviceWindow(HWND window)
{
    m_presentParameters.hDeviceWindow = window;
}

void UxDirect3D::setBackBufferSize(int width, int height)
{
    m_presentParameters.BackBufferWidth = static_cast<UINT>(width);
    m_presentParameters.BackBufferHeight = static_cast<UINT>(height);
}

void UxDirect3D::setVSync(bool on, int refreshRate)
{
    m_presentParameters.PresentationInterval = on ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
    // A negative rate leaves the stored one as it is; 0 is stored like other values.
    if (refreshRate >= 0)
        m_presentParameters.FullScreen_RefreshRateInHz = static_cast<UINT>(refreshRate);
}

bool UxDirect3D::tryDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD flags)
{
    // Set before the attempt, so after a failure it names a device that does not exist until
    // createDevice tries again or sets deviceNone. The caller must have checked m_direct3D.
    m_deviceType = type == D3DDEVTYPE_HAL ? deviceHal : deviceRef;
    return SUCCEEDED(m_direct3D->CreateDevice(adapter, type, focusWindow, flags, &m_presentParameters, &m_device))
        && m_device != nullptr;
}

bool UxDirect3D::createDevice(int monitor, HWND focusWindow, DWORD behaviourFlags)
{
    // Monitor 0 is accepted and means adapter 0. Refused arguments return before the release
    // below, so an existing device survives them.
    if (m_direct3D == nullptr || monitor < 0 || monitor > m_monitors.count())
        return false;
    releaseDevice();
    struct Attempt {
        D3DDEVTYPE type;
        DWORD vertexProcessing;
    };
    const Attempt halHardware = {D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING};
    const Attempt halSoftware = {D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING};
    const Attempt refHardware = {D3DDEVTYPE_REF, D3DCREATE_HARDWARE_VERTEXPROCESSING};
    const Attempt refSoftware = {D3DDEVTYPE_REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING};
    // One row per fallback mode, tried from left to right: HAL before the reference device,
    // hardware before software vertex processing. Short rows are filled up with zeros, so the loop
    // must stop at the matching entry of lengths, and the mode must lie in 0 to 3.
    const Attempt chains[4][4] = {
        {halHardware, halSoftware, refHardware, refSoftware},
        {halHardware, halSoftware},
        {halHardware, refHardware},
        {halHardware},
    };
    const int lengths[4] = {4, 2, 2, 1};
    const int mode = fallbackMode();
    const UINT adapter = static_cast<UINT>(adapterOf(monitor));
    for (int i = 0; i < lengths[mode]; ++i) {
        const Attempt& attempt = chains[mode][i];
        // behaviourFlags should carry no vertex processing flag of its own, because Direct3D wants
        // exactly one and the attempt supplies it.
        if (tryDevice(adapter, attempt.type, focusWindow, behaviourFlags | attempt.vertexProcessing))
            return true;
        m_device = nullptr;
    }
    m_deviceType = deviceNone;
    return false;
}

// Overwrites the pointers without releasing them, so whatever they hold must be released first, as
// releaseTexture does.
void UxDirect3D::initTextureState()
{
    m_texture = nullptr;
    m_surface = nullptr;
    m_vertexBuffer = nullptr;
    m_scaleX = 1.0f;
    m_scaleY = 1.0f;
    m_minFilter = D3DTEXF_POINT;
    m_magFilter = D3DTEXF_POINT;
    m_textureWidth = 1;
    m_textureHeight = 1;
}

namespace {

// Takes the pointer by reference so that the member itself becomes null, which makes repeated
// releases harmless.
template <class Interface>
void releaseInterface(Interface*& held)
{
    if (held != nullptr)
        held->Release();
    held = nullptr;
}

} // namespace

void UxDirect3D::releaseTexture()
{
    releaseInterface(m_surface);
    releaseInterface(m_texture);
    releaseInterface(m_vertexBuffer);
    initTextureState();
}

// The texture, surface and vertex buffer belong to the device and go with it, as do the flags
// describing its state. The Direct3D interface and the library stay, ready for another
// createDevice.
void UxDirect3D::releaseDevice()
{
    releaseTexture();
    releaseInterface(m_device);
    m_flags &= ~deviceStateFlags;
}

void UxDirect3D::releaseInterfaces()
{
    releaseInterface(m_direct3D);
    releaseInterface(m_device);
}

// Leaves m_flags alone, so flagLoadedLibrary still tells the destructor's freeLibrary call that a
// reference is owed.
void UxDirect3D::releaseAll()
{
    releaseInterface(m_secondDevice);
    releaseTexture();
    releaseInterfaces();
}
