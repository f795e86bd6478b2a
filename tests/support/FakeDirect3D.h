#pragma once
// A Direct3D interface of the tests' own over the real one. It records each CreateDevice
// attempt and refuses all but the one numbered `succeedAt` (0-based; -1 refuses all; -2
// takes every attempt); an attempt taken is made on the real interface as a hardware device
// (REF being absent here) and handed out as a FakeDirect3DDevice, which the interface keeps
// for the test to look at. The other calls go to the real interface. The interface and its
// devices must outlive the presenter they are given to.

#include "support/FakeDirect3DDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

class FakeDirect3D : public IDirect3D9 {
public:
    enum : int { refuseAll = -1, takeAll = -2 };
    struct Attempt {
        D3DDEVTYPE type;
        DWORD flags;
    };

    FakeDirect3D(IDirect3D9* real, int succeedAt) : m_real(real), m_succeedAt(succeedAt) {}
    FakeDirect3D(const FakeDirect3D&) = delete;
    FakeDirect3D& operator=(const FakeDirect3D&) = delete;

    std::vector<Attempt> attempts;
    std::vector<std::unique_ptr<FakeDirect3DDevice>> devices;   // in the order they were made
    LONG references = 1;
    FakeDirect3DDevice& lastDevice() { return *devices.back(); }

    STDMETHOD(QueryInterface)(REFIID, void**) override { return E_NOINTERFACE; }
    STDMETHOD_(ULONG, AddRef)() override { return ULONG(++references); }
    STDMETHOD_(ULONG, Release)() override { return ULONG(--references); }
    STDMETHOD(RegisterSoftwareDevice)(void*) override { return E_NOTIMPL; }
    STDMETHOD_(UINT, GetAdapterCount)() override { return m_real->GetAdapterCount(); }
    STDMETHOD(GetAdapterIdentifier)(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER9* out) override
    {
        return m_real->GetAdapterIdentifier(adapter, flags, out);
    }
    STDMETHOD_(UINT, GetAdapterModeCount)(UINT adapter, D3DFORMAT format) override
    {
        return m_real->GetAdapterModeCount(adapter, format);
    }
    STDMETHOD(EnumAdapterModes)(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* out) override
    {
        return m_real->EnumAdapterModes(adapter, format, mode, out);
    }
    STDMETHOD(GetAdapterDisplayMode)(UINT adapter, D3DDISPLAYMODE* out) override
    {
        return m_real->GetAdapterDisplayMode(adapter, out);
    }
    STDMETHOD(CheckDeviceType)(UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, WINBOOL) override { return E_NOTIMPL; }
    STDMETHOD(CheckDeviceFormat)(UINT, D3DDEVTYPE, D3DFORMAT, DWORD, D3DRESOURCETYPE, D3DFORMAT) override
    {
        return E_NOTIMPL;
    }
    STDMETHOD(CheckDeviceMultiSampleType)(UINT, D3DDEVTYPE, D3DFORMAT, WINBOOL, D3DMULTISAMPLE_TYPE, DWORD*) override
    {
        return E_NOTIMPL;
    }
    STDMETHOD(CheckDepthStencilMatch)(UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, D3DFORMAT) override { return E_NOTIMPL; }
    STDMETHOD(CheckDeviceFormatConversion)(UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT) override { return E_NOTIMPL; }
    STDMETHOD(GetDeviceCaps)(UINT adapter, D3DDEVTYPE type, D3DCAPS9* out) override
    {
        return m_real->GetDeviceCaps(adapter, type, out);
    }
    STDMETHOD_(HMONITOR, GetAdapterMonitor)(UINT adapter) override { return m_real->GetAdapterMonitor(adapter); }
    STDMETHOD(CreateDevice)(UINT adapter, D3DDEVTYPE type, HWND focus, DWORD flags,
        D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) override;

private:
    IDirect3D9* m_real;   // borrowed from the test
    int m_succeedAt;
};

// The system's Direct3D interface, made as the presenter makes it (null when there is none).
IDirect3D9* createRealDirect3D();

// The system's Direct3D interface for a test's time.
class RealDirect3D {
public:
    RealDirect3D() : m_direct3D(createRealDirect3D()) {}
    ~RealDirect3D()
    {
        if (m_direct3D != nullptr)
            m_direct3D->Release();
    }
    RealDirect3D(const RealDirect3D&) = delete;
    RealDirect3D& operator=(const RealDirect3D&) = delete;
    IDirect3D9* get() const { return m_direct3D; }

private:
    IDirect3D9* m_direct3D;   // owned
};

// 0x00RRGGBB of the texel (x, y) of the texture the device draws with (stage 0): what the
// presents copied in. 0xDEAD when there is none.
uint32_t stageTexel(IDirect3DDevice9* device, int x, int y);
