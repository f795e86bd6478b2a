// FCDib: the two blocks, the counting conventions and the making from memory.
#include "graphics/gdi/FCDib.h"

#include "core/Diagnostic.h"
#include "core/FCHeap.h"
#include "graphics/image/DibFormat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr DWORD kCoreHeaderBytes = 12;

// Colours of a core header: none for 24 bits, else 2 to the bit count.
int coreColorCount(WORD bitCount) { return bitCount == 24 ? 0 : (bitCount <= 8 ? 1 << bitCount : 0); }

// colorTableSize for a header not yet held.
int tableEntries(const BITMAPINFOHEADER& h)
{
    int entries = 0;
    if (h.biSize > 35 && h.biClrUsed != 0)
        return static_cast<int>(h.biClrUsed);
    if (h.biBitCount <= 8)
        entries = 1 << h.biBitCount;
    return entries + (h.biCompression == BI_BITFIELDS ? 3 : 0);
}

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
    for (int i = 0; i < 256; ++i)
        m_paletteFlags[i] = (i >= 10 && i <= 245) ? 1 : 0;
}

void FCDib::release()
{
    FCHeap::free(m_header, 0);
    FCHeap::free(m_bits, 0);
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
    if (m_header == nullptr)
        return 0;
    if (m_header->biSize > 35 && m_header->biClrUsed != 0)
        return static_cast<int>(m_header->biClrUsed) - (m_header->biCompression == BI_BITFIELDS ? 3 : 0);
    return m_header->biBitCount <= 8 ? 1 << m_header->biBitCount : 0;
}

int FCDib::colorTableSize() const
{
    return m_header != nullptr ? tableEntries(*m_header) : 0;
}

bool FCDib::hasColorTable() const
{
    return m_header != nullptr && (m_header->biBitCount <= 8 || m_header->biClrUsed != 0);
}

int FCDib::width() const
{
    return m_header != nullptr && m_bits != nullptr ? m_header->biWidth : 0;
}

int FCDib::height() const
{
    return m_header != nullptr && m_bits != nullptr ? m_header->biHeight : 0;
}

int FCDib::stride() const
{
    return ((depth() / 8) * width() + 3) & ~3;
}

const BYTE* FCDib::pixelAddress(int x, int y) const
{
    // A top-down picture (negative height) keeps its top row first.
    const int row = height() >= 0 ? height() - y - 1 : y;
    return m_bits + x * (depth() / 8) + stride() * row;
}

size_t FCDib::bitsBytes() const
{
    return m_bits != nullptr ? HeapSize(GetProcessHeap(), 0, m_bits) : 0;
}

bool FCDib::isPlainPicture() const
{
    if (m_header == nullptr || m_bits == nullptr)
        return false;
    dib::InfoHeader header = dib::readInfoHeader(reinterpret_cast<const uint8_t*>(m_header));
    const DWORD* masks = reinterpret_cast<const DWORD*>(m_header + 1);
    if (header.bitCount == 32 && header.compression == dib::kBitFields && masks[0] == 0xFF0000 && masks[1] == 0xFF00
        && masks[2] == 0xFF)
        header.compression = dib::kRgb;
    return dib::isPlainPicture(header, header.bitCount, false) && int64_t(bitsBytes()) >= dib::imageBytes(header);
}

bool FCDib::correctHeaderImageSize(BITMAPINFOHEADER* header)
{
    if (header == nullptr || header->biSizeImage == 0 || header->biCompression != BI_RGB)
        return false;
    // The rows of a top-down picture count like those of a bottom-up one.
    const int64_t calc = int64_t(((header->biBitCount / 8) * header->biWidth + 3) & ~3) * std::llabs(header->biHeight);
    if (int64_t(header->biSizeImage) == calc)
        return false;
    char trace[96];
    std::snprintf(trace, sizeof trace, "FCDib::correctHeaderImageSize: ORG:%lu CALC:%lld\n",
        static_cast<unsigned long>(header->biSizeImage), static_cast<long long>(calc));
    OutputDebugStringA(trace);
    header->biSizeImage = static_cast<DWORD>(calc);
    return true;
}

size_t FCDib::takeHeader(const BITMAPINFO* source)
{
    const BITMAPINFOHEADER& given = source->bmiHeader;
    if (given.biSize == kCoreHeaderBytes) {
        const auto& core = reinterpret_cast<const BITMAPCOREHEADER&>(given);
        const int count = coreColorCount(core.bcBitCount);
        m_header = static_cast<BITMAPINFOHEADER*>(
            FCHeap::malloc(dib::kInfoHeaderBytes + 4 * count, FCHeap::throwOnFailure | FCHeap::zeroMemory));
        m_header->biSize = dib::kInfoHeaderBytes;
        m_header->biWidth = core.bcWidth;
        m_header->biHeight = core.bcHeight;
        m_header->biPlanes = 1;
        m_header->biBitCount = core.bcBitCount;
        const auto* triples = reinterpret_cast<const RGBTRIPLE*>(reinterpret_cast<const BYTE*>(source) + kCoreHeaderBytes);
        auto* table = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(m_header) + dib::kInfoHeaderBytes);
        for (int i = 0; i < count; ++i)
            table[i] = RGBQUAD{triples[i].rgbtBlue, triples[i].rgbtGreen, triples[i].rgbtRed, 0};
        return kCoreHeaderBytes + 3 * count;
    }
    const size_t bytes = dib::kInfoHeaderBytes + 4 * size_t(tableEntries(given));
    m_header = static_cast<BITMAPINFOHEADER*>(FCHeap::malloc(bytes, FCHeap::throwOnFailure));
    std::memcpy(m_header, source, bytes);
    return bytes;
}

void FCDib::setColorTablePointer()
{
    BYTE* afterHeader = reinterpret_cast<BYTE*>(m_header) + dib::kInfoHeaderBytes;
    if (!hasColorTable())
        m_colorTable = nullptr;
    else
        m_colorTable = reinterpret_cast<RGBQUAD*>(afterHeader + (m_header->biCompression == BI_BITFIELDS ? 12 : 0));
}

bool FCDib::takeBits(const void* bits, const char* failureTag)
{
    correctHeaderImageSize(m_header);
    setColorTablePointer();
    int64_t bytes = m_header->biSizeImage;
    if (bytes == 0)
        bytes = std::llabs(int64_t(m_header->biHeight)) * ((int64_t(depth()) * m_header->biWidth + 31) / 32) * 4;
    if (bytes <= 0) {
        char text[160];
        std::snprintf(text, sizeof text, "FCDibの作成に失敗しました(%s)\ncolor depth:%d\nwidth:%ld\nheight:%ld", failureTag,
            depth(), static_cast<long>(m_header->biWidth), static_cast<long>(m_header->biHeight));
        MessageBoxA(nullptr, text, "FCString class", MB_SETFOREGROUND | MB_TASKMODAL);
        return false;
    }
    m_bits = bytes <= 0x7FFFFFFF ? static_cast<BYTE*>(FCHeap::malloc(size_t(bytes), FCHeap::zeroMemory)) : nullptr;
    if (m_bits == nullptr) {
        release();
        throw NotEnoughMemoryException("FCDib - create");
    }
    if (bits != nullptr)
        std::memcpy(m_bits, bits, size_t(bytes));
    return true;
}

void FCDib::create(const BITMAPINFO* packed)
{
    release();
    if (packed == nullptr)
        return;
    const size_t headerBytes = takeHeader(packed);
    takeBits(reinterpret_cast<const BYTE*>(packed) + headerBytes, "A");
}

void FCDib::create(const BITMAPINFO* header, const void* bits)
{
    if (header == nullptr || bits == nullptr)
        return;
    release();
    takeHeader(header);
    takeBits(bits, "B");
}
