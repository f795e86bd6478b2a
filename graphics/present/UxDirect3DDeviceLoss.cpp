// UxDirect3D: a device lost to the full screen left, the screen locked or another program's
// exclusive mode, reset once it can be, or made again.
#include "graphics/present/UxDirect3D.h"

#include <cstring>

bool UxDirect3D::restore()
{
    if (!isLost())
        return true;
    if (m_device == nullptr)
        return false;
    const HRESULT state = m_device->TestCooperativeLevel();
    if (state == D3DERR_DEVICELOST)
        return false;   // not yet: the screen is still another's
    HRESULT reset = state;
    if (state == D3DERR_DEVICENOTRESET) {
        // Everything the presenter makes lives in the managed pool, which a reset keeps.
        reset = m_device->Reset(&m_presentParameters);
        if (reset == D3DERR_DEVICELOST)
            return false;
    }
    if (SUCCEEDED(reset)) {
        m_flags &= ~flagLost;
        return true;
    }
    return remakeDevice();
}

// The new device keeps the old one's window, behaviour, texture size, filters and the quad
// to draw, which the output window may have changed.
bool UxDirect3D::remakeDevice()
{
    D3DDEVICE_CREATION_PARAMETERS made = {};
    if (FAILED(m_device->GetCreationParameters(&made))) {
        releaseDevice();
        return false;
    }
    const DWORD vertexProcessing = D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_SOFTWARE_VERTEXPROCESSING
        | D3DCREATE_MIXED_VERTEXPROCESSING;
    const int width = m_textureWidth, height = m_textureHeight;
    const int minFilter = m_minFilter, magFilter = m_magFilter;
    UxQuadVertex quad[4];
    std::memcpy(quad, m_quad, sizeof quad);
    if (!createDevice(m_monitor, made.hFocusWindow, made.BehaviorFlags & ~vertexProcessing)
        || !createTexture(width, height)) {
        releaseDevice();
        return false;
    }
    setFilters(minFilter, magFilter);
    setVertices(quad);
    m_flags |= flagStale;
    return true;
}
