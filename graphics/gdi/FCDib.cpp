// FCDib: the two blocks, the counting conventions and the making from memory.
#include "graphics/gdi/FCDib.h"

#include "core/Diagnostic.h"
#include "core/FCHeap.h"
#include "graphics/kernels/PaletteFade.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

dib::InfoHeader infoOf(const BITMAPINFOHEADER* header) { return dib::readInfoHeader(reinterpret_cast<const uint8_t*>(header)); }

// The counts come as 64-bit values worked out from header fields, so one above INT32_MAX is cut to
// it; a plain cast could turn it negative.
int clampedInt(int64_t value) { return int(std::min<int64_t>(value, INT32_MAX)); }

// A block its caller vouches for reaches as far as its header says; none in a 32-bit process
// is longer than this.
constexpr size_t kVouchedBytes = 0x7FFFFFFF;

} // namespace

FCDib::FCDib() : m_header(nullptr), m_colorTable(nullptr), m_bits(nullptr)
{
    init();
}

FCDib::~FCDib()
{
    release();
}

void FCDib::init()
{
    // Entries 0 to 9 and 246 to 255 are where Windows keeps its 20 static colours in a 256-colour
    // palette; the 236 between them get the 1.
    for (int i = 0; i < 256; ++i)
        m_paletteFlags[i] = (i >= 10 && i <= 245) ? 1 : 0;
}

void FCDib::release()
{
    FCHeap::free(m_header, 0);
    FCHeap::free(m_bits, 0);
    // All three are cleared, the colour table too because it points into the header block just
    // freed. A second release, or the destructor after one, then has no old block to free again.
    m_header = nullptr;
    m_colorTable = nullptr;
    m_bits = nullptr;
}

int FCDib::depth() const
{
    return m_header != nullptr ? m_header->biBitCount * m_header->biPlanes : 0;
}

int FCDib::colorCount() const
{
    return m_header != nullptr ? clampedInt(dib::colorCount(infoOf(m_header))) : 0;
}

int FCDib::colorTableSize() const
{
    return m_header != nullptr ? clampedInt(dib::colorTableSize(infoOf(m_header))) : 0;
}

bool FCDib::hasColorTable() const
{
    // Up to 8 bits the pixels are indices and need a table; above that one exists only when
    // biClrUsed names entries.
    return m_header != nullptr && (m_header->biBitCount <= 8 || m_header->biClrUsed != 0);
}

int FCDib::width() const
{
    // A header kept without rows counts as no picture here, so loops over the sides, and stride
    // with them, come to 0.
    return m_header != nullptr && m_bits != nullptr ? m_header->biWidth : 0;
}

int FCDib::height() const
{
    return m_header != nullptr && m_bits != nullptr ? m_header->biHeight : 0;
}

int FCDib::stride() const
{
    // Works in whole bytes per pixel, so it is meant for depths of 8 and up. At 24 bits a width of
    // 5 takes 15 bytes, and (15 + 3) & ~3 gives 16.
    return ((depth() / 8) * width() + 3) & ~3;
}

const BYTE* FCDib::pixelAddress(int x, int y) const
{
    // A top-down picture (negative height) keeps its top row first.
    const int row = height() >= 0 ? height() - y - 1 : y;
    // x and y must lie inside the picture, and the rows must exist. In a bottom-up picture 10
    // high, y = 0 is stored row 9 and y = 9 is row 0.
    return m_bits + x * (depth() / 8) + stride() * row;
}

size_t FCDib::bitsBytes() const
{
    // The length comes from the heap, not from the header, so it can be used to check the header.
    // This relies on FCHeap blocks living in the process heap.
    return m_bits != nullptr ? HeapSize(GetProcessHeap(), 0, m_bits) : 0;
}

bool FCDib::isPlainPicture() const
{
    if (m_header == nullptr || m_bits == nullptr)
        return false;
    // A copy, so the changes made below for the test never reach the stored header.
    dib::InfoHeader header = infoOf(m_header);
    // The header block is 40 bytes whatever biSize it keeps.
    header.size = dib::kInfoHeaderBytes;
    // A bit-fields header block always holds its three masks.
    const DWORD* masks = reinterpret_cast<const DWORD*>(m_header + 1);
    // These masks describe the same byte order as an uncompressed 32-bit picture, so the copy is
    // treated as one. The compression is tested first because the masks are only there for bit
    // fields.
    if (header.bitCount == 32 && header.compression == dib::kBitFields && masks[0] == 0xFF0000 && masks[1] == 0xFF00
        && masks[2] == 0xFF)
        header.compression = dib::kRgb;
    return dib::isPlainPicture(header, header.bitCount, false) && int64_t(bitsBytes()) >= dib::imageBytes(header);
}

bool FCDib::correctHeaderImageSize(BITMAPINFOHEADER* header)
{
    if (header == nullptr)
        return false;
    dib::InfoHeader info = infoOf(header);
    uint32_t stored = 0;
    // Works on the copy: the size found goes into info and the old one into stored. Only
    // biSizeImage is written back to the caller's header.
    if (!dib::correctImageSize(info, stored))
        return false;
    char trace[96];
    std::snprintf(trace, sizeof trace, "FCDib::correctHeaderImageSize: ORG:%lu CALC:%lu\n", static_cast<unsigned long>(stored),
        static_cast<unsigned long>(info.sizeImage));
    OutputDebugStringA(trace);
    header->biSizeImage = info.sizeImage;
    return true;
}

void FCDib::setColorTablePointer()
{
    // The table starts after 40 bytes even where biSize says otherwise, since writeHeaderBlock
    // lays the block out that way.
    BYTE* afterHeader = reinterpret_cast<BYTE*>(m_header) + dib::kInfoHeaderBytes;
    if (!hasColorTable())
        m_colorTable = nullptr;
    else
        m_colorTable = reinterpret_cast<RGBQUAD*>(afterHeader + (m_header->biCompression == BI_BITFIELDS ? dib::kMaskBytes : 0));
}

void FCDib::take(const dib::HeaderBlock& block, const uint8_t* source, const uint8_t* rows, int64_t rowsBytes,
    size_t heldBytes, const char* failureTag)
{
    // The pointers are overwritten without being freed, so callers release first. A shortage here
    // throws while the DIB is still empty.
    m_header = static_cast<BITMAPINFOHEADER*>(
        FCHeap::malloc(dib::headerBlockBytes(block), FCHeap::throwOnFailure | FCHeap::zeroMemory));
    dib::writeHeaderBlock(block, source, reinterpret_cast<uint8_t*>(m_header));
    correctHeaderImageSize(m_header);
    setColorTablePointer();
    // The header stays and m_bits stays null. The box reads the sides straight from the header
    // because width() and height() answer 0 without rows.
    if (rowsBytes <= 0) {
        char text[160];
        std::snprintf(text, sizeof text, "FCDibの作成に失敗しました(%s)\ncolor depth:%d\nwidth:%ld\nheight:%ld", failureTag,
            depth(), static_cast<long>(m_header->biWidth), static_cast<long>(m_header->biHeight));
        MessageBoxA(nullptr, text, "FCString class", MB_SETFOREGROUND | MB_TASKMODAL);
        return;
    }
    // A size above 0x7FFFFFFF is never asked for and ends as a shortage, like a failed allocation.
    m_bits = rowsBytes <= 0x7FFFFFFF ? static_cast<BYTE*>(FCHeap::malloc(size_t(rowsBytes), FCHeap::zeroMemory)) : nullptr;
    if (m_bits == nullptr) {
        // Frees the header already made, so the caller that catches the exception finds an empty
        // DIB and not a header without rows.
        release();
        throw NotEnoughMemoryException("FCDib - create");
    }
    // When the source holds fewer bytes than the rows need, the rest keeps the zeros of the
    // allocation.
    std::memcpy(m_bits, rows, std::min(heldBytes, size_t(rowsBytes)));
}

void FCDib::create(const BITMAPINFO* packed, size_t packedBytes)
{
    // Done before the layout is read, so a null or refused source leaves the DIB empty. The source
    // must therefore not be this DIB's own block.
    release();
    if (packed == nullptr)
        return;
    create(packed, dib::readPacked(reinterpret_cast<const uint8_t*>(packed), packedBytes, "FCDib - create"));
}

void FCDib::create(const BITMAPINFO* packed)
{
    create(packed, kVouchedBytes);
}

void FCDib::create(const BITMAPINFO* header, const void* bits)
{
    create(header, kVouchedBytes, bits, kVouchedBytes);
}

void FCDib::create(const BITMAPINFO* packed, const dib::PackedDib& layout)
{
    release();
    const auto* bytes = reinterpret_cast<const uint8_t*>(packed);
    // rowsOffset counts from the start of packed, so the layout has to have been read from this
    // same block.
    take(layout.block, bytes, bytes + layout.rowsOffset, layout.rowsBytes, size_t(layout.rowsBytes), "A");
}

void FCDib::create(const BITMAPINFO* header, size_t headerBytes, const void* bits, size_t bitsBytes)
{
    // Returns before the release: a null argument leaves the current picture in place, unlike the
    // packed form.
    if (header == nullptr || bits == nullptr)
        return;
    release();
    const auto* bytes = reinterpret_cast<const uint8_t*>(header);
    ByteReader reader(bytes, headerBytes, "FCDib - create");
    const dib::HeaderBlock block = dib::readHeaderBlock(reader);
    const int64_t rowsBytes = dib::correctedRowsBytes(block.header);
    // The cast also turns a negative size into a huge one, which is refused as well.
    if (uint64_t(rowsBytes) > bitsBytes)
        reader.refuse("画素データが渡された大きさを超えます");
    take(block, bytes, static_cast<const uint8_t*>(bits), rowsBytes, size_t(rowsBytes), "B");
}

void fillColorGradient(RGBQUAD* out, int count, const BYTE* from, const BYTE to[3])
{
    // With 4 entries from 0 to 200 a channel gets 0, 50, 100 and 150.
    palette::gradient(from, to, count, reinterpret_cast<uint8_t*>(out));
}
