/*
 * Device creation, loss and recovery for the fakes, and a reader for the texture they draw with. A
 * creation that is let through wraps a real device, whose state then decides which calls still
 * reach the real one.
 */
#include "support/FakeDirect3D.h"

#include <cstring>

HRESULT FakeDirect3D::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focus, DWORD flags,
    D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device)
{
    *device = nullptr;
    attempts.push_back({type, flags});
    // The newest attempt has index size - 1: with m_succeedAt 2, the first two calls are refused
    // and the third is taken. refuseAll is -1, which no index equals.
    if (m_succeedAt != takeAll && int(attempts.size()) - 1 != m_succeedAt)
        return D3DERR_NOTAVAILABLE;
    IDirect3DDevice9* real = nullptr;
    // The type asked for is kept in attempts; the real device is made as HAL whatever it was.
    const HRESULT made = m_real->CreateDevice(adapter, D3DDEVTYPE_HAL, focus, flags, parameters, &real);
    if (FAILED(made))
        return made;
    // The list owns the wrapper, so a test can still read its counters after the last Release.
    devices.push_back(std::make_unique<FakeDirect3DDevice>(real));
    *device = devices.back().get();
    return made;
}

IDirect3D9* createRealDirect3D()
{
    using Create = IDirect3D9*(WINAPI*)(UINT);
    HMODULE library = LoadLibraryA("d3d9.dll");
    auto create = reinterpret_cast<Create>(reinterpret_cast<void*>(GetProcAddress(library, "Direct3DCreate9")));
    return create != nullptr ? create(31) : nullptr;
}

ULONG FakeDirect3DDevice::Release()
{
    if (--references == 0 && m_real != nullptr) {
        m_real->Release();
        m_real = nullptr;
    }
    return ULONG(references);
}

HRESULT FakeDirect3DDevice::TestCooperativeLevel()
{
    ++levelTests;
    switch (m_state) {
    case lost:
        return D3DERR_DEVICELOST;
    case resettable:
        return D3DERR_DEVICENOTRESET;
    default:
        return m_real->TestCooperativeLevel();
    }
}

HRESULT FakeDirect3DDevice::Reset(D3DPRESENT_PARAMETERS* parameters)
{
    ++resets;
    if (m_state == lost)
        return D3DERR_DEVICELOST;
    // The prepared failure stays in force for later resets until the test changes resetAnswer.
    if (FAILED(resetAnswer)) {
        if (resetAnswer == D3DERR_DEVICELOST)
            m_state = lost;
        return resetAnswer;
    }
    const HRESULT answer = m_real->Reset(parameters);
    if (SUCCEEDED(answer))
        m_state = working;
    return answer;
}

HRESULT FakeDirect3DDevice::Present(const RECT* source, const RECT* dest, HWND window, const RGNDATA* region)
{
    ++presents;
    if (m_state != working)
        return D3DERR_DEVICELOST;
    return m_real->Present(source, dest, window, region);
}

uint32_t stageTexel(IDirect3DDevice9* device, int x, int y)
{
    IDirect3DBaseTexture9* stage = nullptr;
    IDirect3DTexture9* texture = nullptr;
    uint32_t value = 0xDEAD;
    // GetTexture and QueryInterface each add a reference, hence the two releases below.
    if (device != nullptr && SUCCEEDED(device->GetTexture(0, &stage)) && stage != nullptr
        && SUCCEEDED(stage->QueryInterface(__uuidof(IDirect3DTexture9), reinterpret_cast<void**>(&texture)))) {
        D3DLOCKED_RECT locked = {};
        if (SUCCEEDED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) {
            // Rows are Pitch bytes apart, which may exceed width * 4; a texel is taken as 4 bytes,
            // and the mask then drops its top byte.
            std::memcpy(&value, static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch + x * 4, 4);
            value &= 0xFFFFFF;
            texture->UnlockRect(0);
        }
        texture->Release();
    }
    if (stage != nullptr)
        stage->Release();
    return value;
}
