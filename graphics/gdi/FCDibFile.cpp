// FCDib from files and module resources, and the BMP file header.
#include "graphics/gdi/FCDib.h"

#include "core/Diagnostic.h"
#include "core/files/FCFile.h"
#include "core/FCHeap.h"
#include "core/window/dialogs/FCFileDialog.h"
#include "graphics/image/DibFormat.h"

#include <cstring>
#include <new>

namespace {

constexpr const char* kWhere = "FCDib - create";

BITMAPINFOHEADER* headerOf(const FCHeapBlock& block) { return static_cast<BITMAPINFOHEADER*>(block.get()); }

// The info header and colour table of a BMP file, read at its position into a new block
// that the caller owns (a core header becomes a 40-byte one).
BITMAPINFOHEADER* readInfoBlock(FCFile& file)
{
    DWORD size = 0;
    file.readExactly(&size, 4, kWhere);
    if (size == 12) {
        BYTE core[12];
        std::memcpy(core, &size, 4);
        file.readExactly(core + 4, 8, kWhere);
        const auto& header = reinterpret_cast<const BITMAPCOREHEADER&>(core);
        const int count = header.bcBitCount == 24 ? 0 : (header.bcBitCount <= 8 ? 1 << header.bcBitCount : 0);
        FCHeapBlock block(dib::kInfoHeaderBytes + 4 * count, kWhere);
        BITMAPINFOHEADER* info = headerOf(block);
        info->biSize = dib::kInfoHeaderBytes;
        info->biWidth = header.bcWidth;
        info->biHeight = header.bcHeight;
        info->biPlanes = 1;
        info->biBitCount = header.bcBitCount;
        auto* table = reinterpret_cast<RGBQUAD*>(info + 1);
        for (int i = 0; i < count; ++i) {
            RGBTRIPLE triple;
            file.readExactly(&triple, 3, kWhere);
            table[i] = RGBQUAD{triple.rgbtBlue, triple.rgbtGreen, triple.rgbtRed, 0};
        }
        return static_cast<BITMAPINFOHEADER*>(block.release());
    }
    if (size < dib::kInfoHeaderBytes)
        throw CannotReadException(kWhere, file.name().text());
    BITMAPINFOHEADER given;
    std::memcpy(&given, &size, 4);
    file.readExactly(reinterpret_cast<BYTE*>(&given) + 4, dib::kInfoHeaderBytes - 4, kWhere);
    file.seek(file.position() + (size - dib::kInfoHeaderBytes));
    // The colour table must lie inside the file: a count from the header is never trusted.
    const int64_t entries = given.biSize > 35 && given.biClrUsed != 0
        ? int64_t(given.biClrUsed)
        : (given.biBitCount <= 8 ? 1 << given.biBitCount : 0) + (given.biCompression == BI_BITFIELDS ? 3 : 0);
    if (entries * 4 > file.bytesLeft())
        throw CannotReadException(kWhere, file.name().text());
    FCHeapBlock block(dib::kInfoHeaderBytes + 4 * size_t(entries), kWhere);
    *headerOf(block) = given;
    file.readExactly(headerOf(block) + 1, 4 * size_t(entries), kWhere);
    return static_cast<BITMAPINFOHEADER*>(block.release());
}

} // namespace

void FCDib::create(FCFile* file, int key)
{
    (void)key; // the GYU reader's key
    const bool open = file != nullptr && file->isOpen();
    const int64_t start = open ? file->position() : 0;
    FCBitmapFileHeader fileHeader;
    if (open)
        fileHeader.read(*file);
    release();
    if (fileHeader.header() == nullptr) {
        // MCG, GYU and plug-in pictures are for the image readers, from the noted position.
        if (open)
            file->seek(start);
        return;
    }
    file->seek(dib::kFileHeaderBytes);
    m_header = readInfoBlock(*file);
    correctHeaderImageSize(m_header);
    setColorTablePointer();
    // The rows follow the colour table. A file whose sizes do not fit gives the rest of the
    // file; the surfaces refuse rows that are too short for the picture.
    const int64_t left = file->bytesLeft();
    int64_t bytes = int64_t(fileHeader.header()->bfSize) - fileHeader.header()->bfOffBits;
    if (bytes <= 0 || bytes > left)
        bytes = left;
    m_bits = bytes > 0 ? static_cast<BYTE*>(FCHeap::malloc(size_t(bytes), FCHeap::zeroMemory)) : nullptr;
    if (bytes > 0 && m_bits == nullptr) {
        release();
        throw NotEnoughMemoryException("FCDib - create");
    }
    if (m_bits != nullptr)
        file->read(m_bits, static_cast<DWORD>(bytes));
    for (int& flag : m_paletteFlags)
        flag = 0;
}

void FCDib::load(const char* nameOrId, HMODULE module, int key)
{
    if (reinterpret_cast<ULONG_PTR>(nameOrId) > 0xFFFF) {
        loadFile(FCString(nameOrId), key);
        return;
    }
    if (module == nullptr)
        module = GetModuleHandleA(nullptr);
    // A bitmap resource is a packed DIB. "QJD" resources hold MCG pictures for the MCG reader.
    const HRSRC resource = FindResourceA(module, nameOrId, reinterpret_cast<LPCSTR>(RT_BITMAP));
    const HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
    const void* packed = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (packed != nullptr)
        create(static_cast<const BITMAPINFO*>(packed));
}

void FCDib::loadFile(const FCString& name, int key)
{
    if (name.length() == 0) {
        FCFileDialog dialog(FCFileDialog::openMode);
        if (dialog.show())
            load(dialog.getFileName(), nullptr, 0);
        else
            release();
        return;
    }
    FCFile file(name.text(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    create(&file, key);
}

FCBitmapFileHeader::FCBitmapFileHeader() : m_header(nullptr) {}

FCBitmapFileHeader::~FCBitmapFileHeader()
{
    delete m_header;
}

void FCBitmapFileHeader::create(int fileSize, int bitsOffset)
{
    delete m_header;
    m_header = new (std::nothrow) BITMAPFILEHEADER;
    if (m_header == nullptr)
        throw NotEnoughMemoryException("FCBitmapFileHeader - create");
    m_header->bfType = 0x4D42; // "BM"
    m_header->bfSize = static_cast<DWORD>(fileSize);
    m_header->bfReserved1 = 0;
    m_header->bfReserved2 = 0;
    m_header->bfOffBits = static_cast<DWORD>(bitsOffset);
}

void FCBitmapFileHeader::read(FCFile& file)
{
    if (!file.isOpen())
        return;
    create(0, 0);
    file.seek(0);
    if (file.read(m_header, sizeof(BITMAPFILEHEADER)) != sizeof(BITMAPFILEHEADER) || m_header->bfType != 0x4D42) {
        delete m_header;
        m_header = nullptr;
    }
}
