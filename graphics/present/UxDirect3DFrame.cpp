// UxDirect3D: the texture and its quad, the filters, and presenting a frame.
#include "graphics/present/UxDirect3D.h"

#include "graphics/surface/FCVSurface24.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Smallest power of two not below the size: 640 gives 1024, 512 stays 512, zero or less gives 1.
// The 1 << 30 bound stops the doubling before a signed int would overflow.
int powerOfTwoAtLeast(int size)
{
    int side = 1;
    while (side < size && side < (1 << 30))
        side <<= 1;
    return side;
}

} // namespace

void UxDirect3D::setVertex(UxQuadVertex* out, float x, float y, float z, float rhw, DWORD colour, float u, float v)
{
    *out = UxQuadVertex{x, y, z, rhw, colour, u, v};
}

// Gives the quad as createTexture laid it out, not the one being drawn, so a caller can work out a
// new placement from the unscrolled original even after setVertices.
void UxDirect3D::getVertices(UxQuadVertex* out) const
{
    std::memcpy(out, m_preparedQuad, sizeof m_preparedQuad);
}

void UxDirect3D::setVertices(const UxQuadVertex* in)
{
    std::memcpy(m_quad, in, sizeof m_quad);
}

bool UxDirect3D::createTexture(int width, int height)
{
    if (m_device == nullptr)
        return true;
    // The old buffer and texture go first, because the Create calls below overwrite both pointers.
    releaseTexture();
    const int tw = powerOfTwoAtLeast(width);
    const int th = powerOfTwoAtLeast(height);
    // The left and top edges sit half a pixel out so that texel centres meet pixel centres;
    // the right and bottom edges carry no offset.
    const float right = m_scaleX * tw;
    const float bottom = m_scaleY * th;
    // Right-top, right-bottom, left-top, left-bottom is triangle strip order: vertices 0, 1, 2 and
    // 1, 2, 3 make the two triangles. The quad spans the whole texture, so an 800 x 600 frame gets
    // a 1024 x 1024 quad at scale 1.
    setVertex(&m_preparedQuad[0], right, -0.5f, 0, 1, 0xFFFFFFFF, 1, 0);
    setVertex(&m_preparedQuad[1], right, bottom, 0, 1, 0xFFFFFFFF, 1, 1);
    setVertex(&m_preparedQuad[2], -0.5f, -0.5f, 0, 1, 0xFFFFFFFF, 0, 0);
    setVertex(&m_preparedQuad[3], -0.5f, bottom, 0, 1, 0xFFFFFFFF, 0, 1);
    // This drops a quad given to setVertices, so one that must survive has to be set again after
    // createTexture, as remakeDevice does.
    std::memcpy(m_quad, m_preparedQuad, sizeof m_quad);
    m_textureWidth = tw;
    m_textureHeight = th;
    if (FAILED(m_device->CreateVertexBuffer(sizeof m_quad, D3DUSAGE_WRITEONLY, quadFvf, D3DPOOL_MANAGED,
            &m_vertexBuffer, nullptr))
        || FAILED(m_device->CreateTexture(UINT(tw), UINT(th), 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &m_texture,
            nullptr))) {
        releaseTexture();
        return false;
    }
    return true;
}

int UxDirect3D::filterOfIndex(int index)
{
    static const int filters[] = {D3DTEXF_POINT, D3DTEXF_LINEAR, D3DTEXF_ANISOTROPIC, D3DTEXF_PYRAMIDALQUAD,
        D3DTEXF_GAUSSIANQUAD};
    return index >= 0 && index < 5 ? filters[index] : D3DTEXF_POINT;
}

void UxDirect3D::setFilters(int minFilter, int magFilter)
{
    m_minFilter = minFilter;
    m_magFilter = magFilter;
}

void UxDirect3D::setFilterIndex(int minIndex, int magIndex)
{
    setFilters(filterOfIndex(minIndex), filterOfIndex(magIndex));
}

void UxDirect3D::copyFrame(const FCVSurface24& frame, const RECT& area, const D3DLOCKED_RECT& locked,
    POINT origin) const
{
    // The locked pointer addresses the origin texel, not texel 0,0, so the origin is subtracted:
    // area corner 120,60 in a box starting at 100,50 lies 10 pitches and 80 bytes in. Rows are
    // copied singly because the texture's pitch may exceed the row's bytes.
    BYTE* to = static_cast<BYTE*>(locked.pBits) + (area.top - origin.y) * locked.Pitch + (area.left - origin.x) * 4;
    const size_t rowBytes = size_t(area.right - area.left) * 4;
    for (int y = area.top; y < area.bottom; ++y, to += locked.Pitch)
        std::memcpy(to, frame.pixelAddress(area.left, y), rowBytes);
}

bool UxDirect3D::present(const FCVSurface24* frame, const RECT* rect)
{
    return upload(frame, rect) && show();
}

bool UxDirect3D::upload(const FCVSurface24* frame, const RECT* rect)
{
    return upload(frame, rect, rect != nullptr ? 1 : 0);
}

bool UxDirect3D::upload(const FCVSurface24* frame, const RECT* rects, int count)
{
    // restore runs first because it may replace the device and texture; the pointer tests after it
    // then see the new ones, and the stale flag it may set is read below.
    if (!restore() || m_device == nullptr || m_texture == nullptr || frame == nullptr || !frame->hasPicture())
        return false;
    // Only what lies in both the frame and the texture is copied; rectangles outside them
    // copy nothing and the texture is drawn as it is.
    const RECT inside = {0, 0, std::min(frame->width(), m_textureWidth), std::min(frame->height(), m_textureHeight)};
    bool whole = rects == nullptr || count <= 0 || (m_flags & flagStale) != 0;
    std::vector<RECT> areas;
    RECT box = {};
    // Gathers the clipped pieces and their bounding box. Pieces 0,0-10,10 and 50,50-60,60 lock
    // 0,0-60,60, but only the two are copied and the texels between keep their content. A
    // rectangle equal to the frame ends the loop, and the whole area then replaces the pieces.
    for (int i = 0; !whole && i < count; ++i) {
        const RECT& r = rects[i];
        whole = r.left == 0 && r.top == 0 && r.right == frame->width() && r.bottom == frame->height();
        RECT area;
        if (IntersectRect(&area, &inside, &r)) {
            areas.push_back(area);
            UnionRect(&box, &box, &area);
        }
    }
    if (whole) {
        areas.assign(1, inside);
        box = inside;
    }
    if (FAILED(m_texture->GetSurfaceLevel(0, &m_surface))) {
        m_surface = nullptr;
        releaseTexture();
        return false;
    }
    if (!areas.empty() && !IsRectEmpty(&box)) {
        D3DLOCKED_RECT locked;
        // Locking without a rectangle returns texel 0,0, which is also the box's corner in the
        // whole case, so copyFrame's origin holds for both.
        if (FAILED(m_surface->LockRect(&locked, whole ? nullptr : &box, 0))) {
            m_surface->Release();
            m_surface = nullptr;
            return false;
        }
        for (const RECT& area : areas)
            copyFrame(*frame, area, locked, POINT{box.left, box.top});
        m_surface->UnlockRect();
    }
    m_surface->Release();
    m_surface = nullptr;
    // Cleared only here, so an upload that failed above leaves the flag set and the next one still
    // copies the whole frame.
    m_flags &= ~flagStale;
    return true;
}

bool UxDirect3D::show()
{
    if (m_device == nullptr || m_texture == nullptr || isLost())
        return false;
    // Cleared before drawing, so the debt is gone even when this present fails.
    m_flags &= ~flagPresentOwed;
    m_device->SetTexture(0, m_texture);
    // Border addressing keeps filtering at the quad's edges from wrapping in texels of the
    // opposite side. The states are set each time, so new filters apply from the next show and a
    // remade device needs no extra setup.
    m_device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_BORDER);
    m_device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_BORDER);
    m_device->SetSamplerState(0, D3DSAMP_MINFILTER, DWORD(m_minFilter));
    m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, DWORD(m_magFilter));
    void* vertices = nullptr;
    if (FAILED(m_vertexBuffer->Lock(0, sizeof m_quad, &vertices, 0)))
        return false;
    std::memcpy(vertices, m_quad, sizeof m_quad);
    m_vertexBuffer->Unlock();
    m_device->BeginScene();
    m_device->SetStreamSource(0, m_vertexBuffer, 0, sizeof(UxQuadVertex));
    m_device->SetFVF(quadFvf);
    m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    m_device->EndScene();
    // A lost device draws nothing from here on: the frames until it is back miss the texture.
    if (FAILED(m_device->Present(nullptr, nullptr, nullptr, nullptr))) {
        m_flags |= flagLost | flagStale;
        return false;
    }
    return true;
}

bool UxDirect3D::takeOwedPresent()
{
    // Reading the debt also clears it, so one owed present is reported once.
    const bool owed = (m_flags & flagPresentOwed) != 0;
    m_flags &= ~flagPresentOwed;
    return owed;
}
