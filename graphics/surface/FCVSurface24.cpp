// FCVSurface24: life, the picture, the device context, the scalers' buffers, fill and
// assignment.
#include "graphics/surface/FCVSurface24.h"

#include "core/system/CpuFeatures.h"
#include "core/Diagnostic.h"
#include "core/FCHeap.h"
#include "graphics/kernels/Blend32.h"
#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/SurfaceForms.h"

#include <malloc.h>
#include <new>

// Builds, replaces and frees the DIB section along with what belongs to it: the memory DC, the
// alpha plane and the scalers' buffers. Each constructor runs init() before create() or assign(),
// because both start by releasing the old state and so read the pointers and the lock count. A
// failed create() leaves no picture, with width and height 0. Pixel writes go straight to m_bits,
// so GDI has to be flushed before them.
FCVSurface24::FCVSurface24(int width, int height) : m_dc(nullptr, FCDeviceContext::windowDC), m_scrambleState(0)
{
    init();
    create(width, height);
}

FCVSurface24::FCVSurface24(bool withPicture) : m_dc(nullptr, FCDeviceContext::windowDC), m_scrambleState(0)
{
    init();
    if (withPicture)
        create(16, 16);
}

FCVSurface24::FCVSurface24(const FCVSurface24& other) : m_dc(nullptr, FCDeviceContext::windowDC), m_scrambleState(0)
{
    init();
    assign(other);
}

FCVSurface24::FCVSurface24(const FCVSurface& other) : m_dc(nullptr, FCDeviceContext::windowDC), m_scrambleState(0)
{
    init();
    assign(other);
}

FCVSurface24& FCVSurface24::operator=(const FCVSurface24& other)
{
    assign(other);
    return *this;
}

FCVSurface24::~FCVSurface24()
{
    release();
}

// Overwrites the owning pointers without freeing anything, so it suits only a surface that holds
// nothing yet.
void FCVSurface24::init()
{
    m_dcLockCount = 0;
    m_bitmap = nullptr;
    m_header = nullptr;
    m_bits = nullptr;
    m_alpha = nullptr;
    m_flags = 0;
    m_loadResult = 0;
    m_scaleBufferA = m_scaleBufferA2 = m_scaleBufferB = m_indexBuffer = nullptr;
    m_scaleCapacityA = m_scaleCapacityB = m_indexCapacity = 0;
    initCpuFeatures();
}

void FCVSurface24::initCpuFeatures()
{
    m_cpuFeatures = getCpuFeatures();
}

// Any earlier alpha plane and work buffers go with the old picture, so a caller that wants a plane
// must call createAlpha() afterwards.
void FCVSurface24::create(int width, int height)
{
    release();
    FCDeviceContext screen(nullptr, FCDeviceContext::windowDC);
    // Zeroed memory also sets biCompression to BI_RGB, which is 0.
    m_header = static_cast<BITMAPINFOHEADER*>(
        FCHeap::malloc(sizeof(BITMAPINFOHEADER), FCHeap::throwOnFailure | FCHeap::zeroMemory));
    m_header->biSize = sizeof(BITMAPINFOHEADER);
    m_header->biWidth = width;
    // A positive height makes the rows bottom-up, as pixelAddress() expects: with height 16, y = 0
    // is the last row in memory, row 15.
    m_header->biHeight = height;
    m_header->biPlanes = 1;
    m_header->biBitCount = 32;
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(screen.hdc(), reinterpret_cast<BITMAPINFO*>(m_header), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_bitmap == nullptr || bits == nullptr) {
        // No pixel memory: an empty surface rather than a size without pixels.
        release();
        return;
    }
    m_bits = static_cast<BYTE*>(bits);
}

void FCVSurface24::release()
{
    // A bitmap cannot be deleted while it is selected into a DC, so outstanding locks are unwound
    // first.
    while (m_dcLockCount > 0)
        releaseDC();
    if (m_bitmap != nullptr)
        DeleteObject(m_bitmap);
    FCHeap::free(m_header, 0);
    m_bitmap = nullptr;
    m_header = nullptr;
    m_bits = nullptr;
    releaseAlpha();
    reserveScaleBuffers(0, 0);
    reserveIndexBuffer(0);
}

FCDeviceContext* FCVSurface24::getDC()
{
    return surfaceform::lockDC(m_dcLock, m_dc, m_dcLockCount, m_bitmap);
}

void FCVSurface24::releaseDC()
{
    surfaceform::unlockDC(m_dcLock, m_dc, m_dcLockCount);
}

// The fill value reaches only a new or resized plane; one of matching size comes back with its
// contents. A resize keeps the same FCVSurface object, so pointers to it stay valid.
FCVSurface* FCVSurface24::createAlpha(unsigned fill)
{
    if (m_alpha != nullptr) {
        if (m_alpha->width() != width() || m_alpha->height() != height())
            m_alpha->create(width(), height(), fill);
        return m_alpha;
    }
    m_alpha = new (std::nothrow) FCVSurface(width(), height(), fill);
    if (m_alpha == nullptr)
        throw NotEnoughMemoryException("FCVSurface24 - createAlpha()");
    return m_alpha;
}

void FCVSurface24::releaseAlpha()
{
    delete m_alpha;
    m_alpha = nullptr;
}

namespace {

// One 16-byte-aligned buffer of the rules of reserveScaleBuffers; the capacity counts entries
// of `arrays` arrays of 4-byte entries.
void reserveBuffer(int*& buffer, int& capacity, int request, int step, int arrays, const char* where)
{
    // Other negative requests are not caught here and free the buffer just as 0 does.
    if (request == -1 || (request > 0 && request <= capacity))
        return;
    // Pointer and capacity are cleared before allocating, so a throw leaves an empty buffer and
    // not a dangling one.
    _aligned_free(buffer);
    buffer = nullptr;
    capacity = 0;
    if (request <= 0)
        return;
    // Rounds up to whole steps: a request of 1500 with step 1024 gives 2048 entries, which for
    // three arrays is 24576 bytes.
    const int entries = (request + step - 1) / step * step;
    buffer = static_cast<int*>(_aligned_malloc(size_t(entries) * 4 * arrays, 16));
    if (buffer == nullptr)
        throw NotEnoughMemoryException(where);
    capacity = entries;
}

} // namespace

void FCVSurface24::reserveScaleBuffers(int entriesA, int entriesB)
{
    reserveBuffer(m_scaleBufferA, m_scaleCapacityA, entriesA, 1024, 3, "FCVSurface24 - reserveScaleBuffers");
    // Derived again on each call, since the buffer may have moved; it uses the rounded capacity,
    // so the third array starts another m_scaleCapacityA entries on.
    m_scaleBufferA2 = m_scaleBufferA != nullptr ? m_scaleBufferA + m_scaleCapacityA : nullptr;
    reserveBuffer(m_scaleBufferB, m_scaleCapacityB, entriesB, 512, 1, "FCVSurface24 - reserveScaleBuffers");
}

void FCVSurface24::reserveIndexBuffer(int entries)
{
    reserveBuffer(m_indexBuffer, m_indexCapacity, entries, 2048, 1, "FCVSurface24 - reserveIndexBuffer");
}

void FCVSurface24::fill(COLORREF colour, const FCRect* rect)
{
    if (m_bits == nullptr)
        return;
    // COLORREF keeps red in the low byte but the pixel keeps blue there, so the two swap: RGB(255,
    // 128, 0) becomes 0x00FF8000. The fourth byte is 0.
    const uint32_t value = GetBValue(colour) | (GetGValue(colour) << 8) | (GetRValue(colour) << 16);
    const pixel::Rect area = rect != nullptr ? pixel::Rect{rect->left(), rect->top(), rect->right(), rect->bottom()}
                                             : pixel::Rect{0, 0, width(), height()};
    // GDI may still hold batched drawing for this bitmap, which could otherwise land on top of the
    // fill.
    GdiFlush();
    blend32::fill(m_bits, width(), height(), value, &area);
}

void FCVSurface24::assign(const FCVSurface24& other)
{
    // create() would free the very pixels that are to be copied.
    if (&other == this)
        return;
    create(other.width(), other.height());
    if (m_bits == nullptr || other.m_bits == nullptr)
        return;
    // The pixels themselves: blending them through the other's alpha plane onto the new black
    // picture would lose them.
    GdiFlush();
    blend32::copyRows(pixelAddress(0, 0), stride(), other.pixelAddress(0, 0), other.stride(), width(), height(), m_cpuFeatures);
    // A plane switched off by flagAlphaOff is not copied, and neither are the flags themselves.
    if (other.hasAlpha())
        other.m_alpha->blt(createAlpha(0), 0, 0, 0, 0, width(), height(), FCVSurface::keyNone);
}

void FCVSurface24::assign(const FCVSurface& other)
{
    create(other.width(), other.height());
    if (other.alphaSurface() == nullptr) {
        other.blt(this, 0, 0, 0, 0, width(), height(), FCVSurface::keyNone);
        return;
    }
    // create() dropped any earlier plane, so this one is new, filled with 0 and sized to the new
    // picture.
    createAlpha(0);
    // The colours alone, without changing the other surface's flags.
    other.bltColors(this, 0, 0, 0, 0, width(), height(), FCVSurface::keyNone, FCVSurface::drawIgnoreAlpha);
    other.bltAlpha(this, 0, 0, 0, 0, width(), height());
}
