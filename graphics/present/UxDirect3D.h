#pragma once
// Shows a 32-bit surface in a window through Direct3D 9: the frame is copied into a managed
// texture, drawn as one textured quad and presented. The layer viewport holds one for its
// scaled output window; the start-up checks make a temporary one to ask each monitor's
// adapter for its capabilities. Every failure is a false result (or a null interface), and
// the caller then draws through GDI. The presenter takes no lock: its user serialises frames.
//
// Section index:
//   UxDirect3D.cpp             life, library, interface, adapters, present parameters, device
//   UxDirect3DFrame.cpp        texture, quad, filters and presenting a frame
//   UxDirect3DDeviceLoss.cpp   a lost device reset or made again

#include "core/LayoutCheck.h"
#include "graphics/present/UxMonitorManager.h"

#include "core/Win32.h"

#include <d3d9.h>

class FCVSurface24;

// One vertex of the quad (D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1).
struct UxQuadVertex {
    float x, y, z, rhw;   // screen position; z 0 and rhw 1 for the engine's quad
    DWORD colour;         // 0xFFFFFFFF
    float u, v;           // texture position, 0..1
};
static_assert(sizeof(UxQuadVertex) == 28, "UxQuadVertex size");

class UxDirect3D {
public:
    enum : DWORD { quadFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1 };
    enum DeviceType : int { deviceNone = 0, deviceHal = 1, deviceRef = 2 };
    // Device fallback modes (flags bits 0-1): which attempts createDevice makes.
    enum FallbackMode : int {
        fallbackAll = 0,        // HAL hardware, HAL software, REF hardware, REF software
        fallbackHal = 1,        // HAL hardware, HAL software
        fallbackHardware = 2,   // HAL hardware, REF hardware
        fallbackNone = 3,       // HAL hardware
    };

    UxDirect3D();    // takes d3d9.dll (loading it when the process has not), creates the interface, lists the monitors
    ~UxDirect3D();   // releases everything and frees a library it loaded
    UxDirect3D(const UxDirect3D&) = delete;
    UxDirect3D& operator=(const UxDirect3D&) = delete;

    // Library and interface.
    int loadLibrary();   // 0 already in the process, 1 loaded here, -1 not to be had; a reference held in both
    void freeLibrary();
    void createDirect3D();
    bool isAvailable() const { return m_direct3D != nullptr; }
    // Takes over an interface in place of the one held (null releases it); for an interface
    // that does not come from Direct3DCreate9.
    void attachDirect3D(IDirect3D9* direct3D);

    // Monitors and adapters. Adapter 0 is the primary monitor; the others follow in monitor
    // order.
    const UxMonitorManager& monitors() const { return m_monitors; }
    int adapterOf(int monitor) const;
    static int adapterFor(int monitor, int primaryMonitor, int monitorCount);
    bool getDeviceCaps(D3DCAPS9* out, int monitor) const;

    // Present parameters. A monitor number of 0 or outside the monitors means the primary.
    void resetPresentParameters(int monitor);
    void setDeviceWindow(HWND window);
    void setBackBufferSize(int width, int height);
    void setVSync(bool on, int refreshRate);   // a negative rate leaves the rate
    const D3DPRESENT_PARAMETERS& presentParameters() const { return m_presentParameters; }

    // The device, through the fallback chain of the mode.
    bool createDevice(int monitor, HWND focusWindow, DWORD behaviourFlags);
    IDirect3DDevice9* device() const { return m_device; }
    int deviceType() const { return m_deviceType; }
    int fallbackMode() const { return int(m_flags & fallbackMask); }
    void setFallbackMode(int mode) { m_flags = (m_flags & ~fallbackMask) | (DWORD(mode) & fallbackMask); }

    // Texture and quad for frames of width x height (the texture's sides are powers of two).
    // Without a device nothing is made and the result is true.
    bool createTexture(int width, int height);
    int textureWidth() const { return m_textureWidth; }
    int textureHeight() const { return m_textureHeight; }
    // The frame (or its rectangle) into the texture, then the quad drawn and presented. The
    // copy is clipped to the frame and the texture. False while the device is lost.
    bool present(const FCVSurface24* frame, const RECT* rect);
    // The two halves of present, so that several rectangles go into the texture for one
    // present. upload first brings a lost device back when it can, and then copies the whole
    // frame, since the frames shown while it was lost never reached the texture.
    bool upload(const FCVSurface24* frame, const RECT* rect);
    // The frame's rectangles (count of them; none: the whole frame) under one lock of the
    // texture, as the pieces of one paint go.
    bool upload(const FCVSurface24* frame, const RECT* rects, int count);
    bool show();

    // A device is lost when the full screen is left, the screen is locked or another program
    // takes the screen for itself: show finds it in Present's answer. restore resets it once
    // it can be reset, or makes it again when the reset fails for another cause; a device
    // that cannot be made again is released, and present fails from then on.
    bool isLost() const { return (m_flags & flagLost) != 0; }
    bool restore();

    // The output window's pacing of presents, kept with the device it paces: while a frame's
    // time runs after a present, frames are only uploaded and owe the present that ends the
    // time. Cleared when the device is released.
    bool isPacing() const { return (m_flags & flagPacing) != 0; }
    void setPacing(bool on) { setFlag(flagPacing, on); }
    void owePresent() { m_flags |= flagPresentOwed; }
    bool takeOwedPresent();

    // D3DTEXTUREFILTERTYPE values; an index 0..4 picks point, linear, anisotropic, pyramidal
    // quad or Gaussian quad, any other index point.
    void setFilters(int minFilter, int magFilter);
    void setFilterIndex(int minIndex, int magIndex);
    static int filterOfIndex(int index);
    int minFilter() const { return m_minFilter; }
    int magFilter() const { return m_magFilter; }

    // The prepared quad (4 vertices) out; the quad to draw replaced, for a part of the
    // texture or another place.
    void getVertices(UxQuadVertex* out) const;
    void setVertices(const UxQuadVertex* in);
    static void setVertex(UxQuadVertex* out, float x, float y, float z, float rhw, DWORD colour, float u, float v);

    void initTextureState();
    void releaseTexture();
    void releaseDevice();
    void releaseInterfaces();
    void releaseAll();

private:
    enum : DWORD {
        flagLoadedLibrary = 0x80000000u,
        flagLost = 0x40000000,          // Present failed; restore before the next frame
        flagStale = 0x20000000,         // the texture misses frames: the next upload is whole
        flagPacing = 0x10000000,        // a frame's time runs after a present
        flagPresentOwed = 0x08000000,   // a frame was uploaded in it and not yet presented
        deviceStateFlags = flagLost | flagStale | flagPacing | flagPresentOwed,
        fallbackMask = 0x3,
    };
    enum : UINT { sdkVersion = 31 };   // the interface version the presenter is written for

    bool tryDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD flags);
    bool remakeDevice();
    void setFlag(DWORD flag, bool on) { m_flags = on ? m_flags | flag : m_flags & ~flag; }
    // The frame's area into the locked rectangle, whose top-left corner is the texel origin.
    void copyFrame(const FCVSurface24& frame, const RECT& area, const D3DLOCKED_RECT& locked, POINT origin) const;

    IDirect3D9* m_direct3D;                       // owned; null when not created
    IDirect3DDevice9* m_device;                   // owned; null when none
    UxMonitorManager m_monitors;                  // embedded
    int m_deviceType;                             // DeviceType of the device (or the last attempt)
    DWORD m_flags;                                // flagLoadedLibrary (a reference held), device state; fallback mode
    HMODULE m_module;                             // d3d9.dll
    int m_monitor;                                // 1-based monitor of the present parameters
    D3DPRESENT_PARAMETERS m_presentParameters;    // for createDevice
    IDirect3DTexture9* m_texture;                 // owned; managed, X8R8G8B8
    IDirect3DSurface9* m_surface;                 // owned while a frame is copied
    IDirect3DVertexBuffer9* m_vertexBuffer;       // owned; managed, 4 vertices
    int m_minFilter;                              // D3DTEXTUREFILTERTYPE
    int m_magFilter;                              // D3DTEXTUREFILTERTYPE
    float m_scaleX;                               // quad scale, 1.0
    float m_scaleY;                               // quad scale, 1.0
    UxQuadVertex m_preparedQuad[4];               // made by createTexture
    UxQuadVertex m_quad[4];                       // drawn; copied into the vertex buffer each frame
    int m_textureWidth;                           // texels, a power of two
    int m_textureHeight;                          // texels, a power of two
    IDirect3DDevice9* m_secondDevice;             // reserved; always null, released when set
    friend struct LayoutCheck<UxDirect3D>;
};
template<> struct LayoutCheck<UxDirect3D> {
    LAYOUT_SIZE(UxDirect3D, 2640);
    LAYOUT_OFFSET(UxDirect3D, m_device, 4);
    LAYOUT_OFFSET(UxDirect3D, m_monitors, 8);
    LAYOUT_OFFSET(UxDirect3D, m_deviceType, 2304);
    LAYOUT_OFFSET(UxDirect3D, m_flags, 2308);
    LAYOUT_OFFSET(UxDirect3D, m_module, 2312);
    LAYOUT_OFFSET(UxDirect3D, m_monitor, 2316);
    LAYOUT_OFFSET(UxDirect3D, m_presentParameters, 2320);
    LAYOUT_OFFSET(UxDirect3D, m_texture, 2376);
    LAYOUT_OFFSET(UxDirect3D, m_surface, 2380);
    LAYOUT_OFFSET(UxDirect3D, m_vertexBuffer, 2384);
    LAYOUT_OFFSET(UxDirect3D, m_minFilter, 2388);
    LAYOUT_OFFSET(UxDirect3D, m_scaleX, 2396);
    LAYOUT_OFFSET(UxDirect3D, m_preparedQuad, 2404);
    LAYOUT_OFFSET(UxDirect3D, m_quad, 2516);
    LAYOUT_OFFSET(UxDirect3D, m_textureWidth, 2628);
    LAYOUT_OFFSET(UxDirect3D, m_secondDevice, 2636);
};
