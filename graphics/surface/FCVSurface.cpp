// FCVSurface: life, the picture, the device context, fill and assignment.
#include "graphics/surface/FCVSurface.h"

#include "core/system/CpuFeatures.h"
#include "core/FCHeap.h"
#include "graphics/kernels/PixelRows.h"
#include "graphics/kernels/Rows8.h"
#include "graphics/surface/SurfaceForms.h"

#include <cstdlib>
#include <cstring>

namespace {

// Room for the full colour table behind the header: 40 + 256 * 4 = 1064 bytes.
constexpr size_t kInfoBytes = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
static_assert(kInfoBytes == 1064, "the colour description is a header and 256 entries");

} // namespace

FCVSurface::FCVSurface() : FCVSurface(16, 16, noFill) {}

FCVSurface::FCVSurface(int width, int height, unsigned fill) : m_dc(nullptr, FCDeviceContext::windowDC), m_scrambleState(0)
{
    // init must come before create, which starts with release and would otherwise act on
    // uninitialised pointers and a random lock count.
    init();
    create(width, height, fill);
}

FCVSurface::FCVSurface(const FCVSurface& other) : m_dc(nullptr, FCDeviceContext::windowDC), m_scrambleState(0)
{
    init();
    assign(other);
}

FCVSurface& FCVSurface::operator=(const FCVSurface& other)
{
    assign(other);
    return *this;
}

FCVSurface::~FCVSurface()
{
    release();
}

void FCVSurface::init()
{
    m_drawingFlags = 0;
    m_dcLockCount = 0;
    m_bitmap = nullptr;
    m_info = nullptr;
    m_bits = nullptr;
    initCpuFeatures();
    m_pixelMode = modeIndex;
    m_flags = 0;
    m_alpha = nullptr;
    m_ownedBlock = nullptr;
}

void FCVSurface::initCpuFeatures()
{
    m_cpuFeatures = getCpuFeatures();
}

int FCVSurface::height() const
{
    return m_info != nullptr ? std::abs(m_info->bmiHeader.biHeight) : 0;
}

// Rows lie bottom-up at one byte per pixel, so y 0 is the last row in memory: with height 16 and
// pitch 16 it starts at byte 240. Neither coordinate is checked.
BYTE* FCVSurface::pixelAddress(int x, int y) const
{
    return m_bits + (height() - y - 1) * pitch() + x;
}

void FCVSurface::initPalette(HDC screen)
{
    RGBQUAD* table = m_info->bmiColors;
    if ((GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) != 0) {
        // A palette display: the twenty static colours, nothing between them.
        for (int i = 0; i < 256; ++i) {
            PALETTEENTRY entry{};
            if (i < 10 || i >= 246)
                GetSystemPaletteEntries(screen, i, 1, &entry);
            table[i] = RGBQUAD{entry.peBlue, entry.peGreen, entry.peRed, 0};
        }
        return;
    }
    // Other displays get a grey ramp, where an index is its own brightness.
    for (int i = 0; i < 256; ++i)
        table[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
}

void FCVSurface::create(int width, int height, unsigned fill)
{
    release();
    FCDeviceContext screen(nullptr, FCDeviceContext::windowDC);
    m_info = static_cast<BITMAPINFO*>(FCHeap::malloc(kInfoBytes, FCHeap::throwOnFailure | FCHeap::zeroMemory));
    // The colours must be in place before CreateDIBSection, which takes the bitmap's colour table
    // from this description.
    initPalette(screen.hdc());
    BITMAPINFOHEADER& header = m_info->bmiHeader;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    // A positive height makes the section bottom-up, the row order pixelAddress counts on.
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 8;
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(screen.hdc(), m_info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_bitmap == nullptr || bits == nullptr) {
        // No pixel memory: an empty surface rather than a size without pixels.
        release();
        return;
    }
    m_bits = static_cast<BYTE*>(bits);
    // Rows are padded to four bytes, so a width of 13 leaves 3 bytes per row outside the picture;
    // the whole block is cleared to give them a known value.
    if ((width & 3) != 0)
        std::memset(m_bits, 0, size_t(pitch()) * this->height());
    // Only 0 to 255 are colour indices; a larger value leaves the pixels unfilled.
    if (fill < 256)
        this->fill(fill, nullptr);
}

void FCVSurface::release()
{
    // GDI does not delete a bitmap that is still selected into a device context, so outstanding
    // getDC locks are undone first.
    while (m_dcLockCount > 0)
        releaseDC();
    if (m_bitmap != nullptr)
        DeleteObject(m_bitmap);
    FCHeap::free(m_info, 0);
    // Nulled so that release can run again, as it does when create fails and the destructor
    // follows. The pixels belong to the DIB section and went with the bitmap, so m_bits is only
    // forgotten.
    m_bitmap = nullptr;
    m_info = nullptr;
    m_bits = nullptr;
    m_pixelMode = modeIndex;
    m_flags = 0;
    releaseAlpha();
    ::operator delete(m_ownedBlock);
    m_ownedBlock = nullptr;
}

FCDeviceContext* FCVSurface::getDC()
{
    return surfaceform::lockDC(m_dcLock, m_dc, m_dcLockCount, m_bitmap);
}

void FCVSurface::releaseDC()
{
    surfaceform::unlockDC(m_dcLock, m_dc, m_dcLockCount);
}

void FCVSurface::fill(unsigned index, const FCRect* rect)
{
    if (m_bits == nullptr)
        return;
    // GDI may still hold batched drawing for the bitmap; it has to land before the pixels are
    // written directly, or it could paint over the fill.
    GdiFlush();
    const pixel::Rect area = rect != nullptr ? pixel::Rect{rect->left(), rect->top(), rect->right(), rect->bottom()}
                                             : pixel::Rect{0, 0, width(), height()};
    rows8::fill(m_bits, pitch(), width(), height(), static_cast<uint8_t>(index), rect != nullptr ? &area : nullptr);
}

void FCVSurface::assign(const FCVSurface& other)
{
    // A surface of the same size keeps its bitmap; otherwise create drops everything, alpha
    // included. No fill is needed, since the copy below covers the full area.
    if (m_bits == nullptr || width() != other.width() || height() != other.height())
        create(other.width(), other.height(), noFill);
    if (other.m_alpha != nullptr) {
        if (m_alpha == nullptr)
            createAlpha(keyNone, (other.m_flags & flagAlpha256) != 0, 0);
        other.m_alpha->blt(m_alpha, 0, 0, 0, 0, other.width(), other.height(), keyNone);
    }
    setPalette(&other);
    other.blt(this, 0, 0, 0, 0, other.width(), other.height(), keyNone);
    // Copied after the steps above, because create resets the flags and the pixel mode through
    // release.
    m_flags = other.m_flags;
    m_pixelMode = other.m_pixelMode;
    m_drawingFlags = other.m_drawingFlags;
    m_cpuFeatures = other.m_cpuFeatures;
    // An alpha plane kept from before may hold levels of the wider range, so they are clamped once
    // the source's flags are in force.
    if (m_alpha != nullptr && !hasAlpha256())
        clampAlphaLevels();
}

void FCVSurface::invalidate(const FCRect* rect)
{
    (void)rect;
}
