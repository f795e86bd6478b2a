// FCVSurface24: the serial form, the 24-bit BMP writer, the row-scrambled BMP and the packed
// 24-bit DIB of the clipboard.
#include "graphics/surface/FCVSurface24.h"

#include "core/files/FCFile.h"
#include "graphics/image/DibFormat.h"
#include "graphics/image/Packed24Dib.h"
#include "graphics/gdi/FCDib.h"
#include "core/FCHeap.h"
#include "graphics/kernels/PixelConvert.h"
#include "graphics/kernels/RowScramble.h"
#include "graphics/surface/SurfaceForms.h"

namespace {

// Turns the surface into stored forms and reads one of them back. The serial form keeps the 32-bit
// pixels under a tag that write and read share, while the BMP and the clipboard DIB are packed to
// 24 bits. The scrambled BMP takes the ordinary BMP path after its rows have been rotated.
// Scrambling and random share m_scrambleState, so the order of those calls affects the numbers
// drawn.
constexpr const char* kTag = "FCVSurface24";
// A 24-bit BMP has no colour table, so the pixels follow the two headers directly: 14 + 40 = 54
// bytes in the standard layout.
constexpr uint32_t kBmpBitsOffset = dib::kFileHeaderBytes + dib::kInfoHeaderBytes;

dib::InfoHeader storedHeader(const BITMAPINFOHEADER& header)
{
    return dib::readInfoHeader(reinterpret_cast<const uint8_t*>(&header));
}

} // namespace

void FCVSurface24::write(FCFile& file)
{
    if (!file.isOpen() || m_bits == nullptr)
        return;
    GdiFlush();
    // The cast comes before the multiplication, so the byte count is worked out in size_t rather
    // than int.
    surfaceform::write(file, kTag, *m_header, 32, nullptr, 0, m_bits, size_t(stride()) * height(), "FCVSurface24 - write");
}

void FCVSurface24::read(FCFile& file)
{
    FCDib dib;
    // A failed read must not reach loadDib, which would replace the picture with a red 32 by 32
    // square if the DIB were empty.
    if (surfaceform::read(file, kTag, 32, 0, "FCVSurface24 - read", dib))
        loadDib(&dib, 0);
}

void FCVSurface24::saveBmp(const char* name)
{
    FCFile file;
    surfaceform::openBmp(file, name);
    writeBmp(file);
    file.close();
}

void FCVSurface24::writeBmp(FCFile& file)
{
    constexpr const char* where = "FCVSurface24 - writeBmp";
    if (!file.isOpen() || m_bits == nullptr)
        return;
    // BMP rows are padded to four bytes: 5 pixels take 15 colour bytes and 1 of padding, so 3 such
    // rows make 48.
    const size_t imageBytes = size_t(convert::packedRowBytes(width())) * height();
    // A buffer that cannot be had is the out-of-memory failure, not a file without its picture.
    const FCHeapBlock rows(imageBytes, where);
    GdiFlush();
    convert::pack32To24(m_bits, width(), height(), static_cast<uint8_t*>(rows.get()));
    uint8_t headers[kBmpBitsOffset];
    // The file size counts the headers too: 48 image bytes give 102.
    dib::writeFileHeader(uint32_t(imageBytes + kBmpBitsOffset), kBmpBitsOffset, headers);
    packed24::writeHeader(storedHeader(*m_header), headers + dib::kFileHeaderBytes);
    file.writeAll(headers, sizeof headers, where);
    file.writeAll(rows.get(), imageBytes, where);
}

// Returns 0 once the DIB is written, otherwise the bytes it needs. A caller can therefore ask with
// a null buffer, allocate that size and call again.
int FCVSurface24::toPackedDib(void* buffer, int size) const
{
    const int dibBytes = static_cast<int>(packed24::dibBytes(width(), height()));
    if (m_bits == nullptr || buffer == nullptr || size < dibBytes)
        return dibBytes;
    GdiFlush();
    packed24::writeDib(storedHeader(*m_header), m_bits, width(), height(), static_cast<uint8_t*>(buffer));
    return 0;
}

void FCVSurface24::saveScrambled(const char* name, unsigned code)
{
    // Scrambling works in place, so it is done on a copy to keep this surface's picture and
    // m_scrambleState.
    FCVSurface24 copy(*this);
    copy.scramble(code);
    copy.saveBmp(name);
}

void FCVSurface24::scramble(unsigned code)
{
    if (code > 0xFFFF || m_bits == nullptr)
        return;
    const FCHeapBlock row(size_t(stride()), "FCVSurface24 - scramble");
    GdiFlush();
    uint32_t state = scramble::seedFor(code);
    // A byte count: colour bytes move across pixel boundaries.
    scramble::rotateRows(m_bits, stride(), stride(), height(), stride(), state, static_cast<uint8_t*>(row.get()));
    // Keeps the state reached after the last row, from which random carries on.
    m_scrambleState = state;
}

unsigned FCVSurface24::random(int n)
{
    uint32_t state = m_scrambleState;
    const unsigned value = scramble::random(state, n);
    m_scrambleState = state;
    return value;
}
