// FCDib from files and module resources, and the BMP file header.
#include "graphics/gdi/FCDib.h"

#include "core/Diagnostic.h"
#include "core/files/FCFile.h"
#include "core/FCHeap.h"
#include "graphics/gdi/FCGyuImage.h"
#include "graphics/gdi/FCMcg.h"
#include "graphics/gdi/FCSusiePlugIn.h"
#include "graphics/gdi/FileBytes.h"
#include "graphics/gdi/ImageFileType.h"
#include "graphics/gdi/PictureFileChooser.h"
#include "graphics/gdi/PictureRefusal.h"
#include "graphics/image/BmpFormat.h"
#include "graphics/image/ImageSniffer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr const char* kWhere = "FCDib - create";
constexpr size_t kQjdHeaderBytes = 8;   // "QJD " and the size of the MCG data

// A resource's bytes as loaded and locked; null when it is missing.
const uint8_t* lockResource(HMODULE module, const char* id, const char* type, DWORD& bytes)
{
    // Set first, so a missing resource reports 0 bytes. The locked data belongs to the module and
    // is not freed by the caller.
    bytes = 0;
    const HRSRC resource = FindResourceA(module, id, type);
    const HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data != nullptr)
        bytes = SizeofResource(module, resource);
    return static_cast<const uint8_t*>(data);
}

} // namespace

void FCDib::create(FCFile* file, int key)
{
    const bool open = file != nullptr && file->isOpen();
    // Kept because the BMP test below reads from the start of the file, while the other formats
    // begin at the caller's position.
    const int64_t start = open ? file->position() : 0;
    FCBitmapFileHeader fileHeader;
    if (open)
        fileHeader.read(*file);
    // Every path from here on starts with an empty DIB, so a closed file or a picture that a
    // reader refuses leaves it empty.
    release();
    if (!open)
        return;
    if (fileHeader.header() != nullptr) {
        readBmp(*file);
        return;
    }
    file->seek(start);
    switch (detectImageFileType(*file)) {
    case image::typeMcg:
        readMcg(*file);
        break;
    case image::typeGyu: {
        FCGyuImage gyu;
        gyu.load(*file, key);
        // The result is not needed: when nothing can be decoded, the DIB stays empty from the
        // release above.
        gyu.decodeToDib(*this, key);
        break;
    }
    default: {
        // Detection may have moved the position, and the plug-ins have to begin where the caller
        // stood.
        file->seek(start);
        FCSusiePlugIn plugIns;
        plugIns.load(*file, *this);
        break;
    }
    }
}

void FCDib::readBmp(FCFile& file)
{
    // A BMP file is recognised at the file's start; its rows follow the colour table, and
    // what the file does not hold of them stays zero.
    file.seek(0);
    const FileBytes bytes(file, file.bytesLeft(), kWhere);
    bmp::File bmpFile{};
    // On a refusal the DIB keeps the empty state the caller gave it, and the flags are untouched.
    if (!acceptsPicture(file.name().text(), [&] { bmpFile = bmp::read(bytes.data(), bytes.size()); }))
        return;
    // An offset past the end is pulled back to it, so the source pointer never leaves the bytes
    // read.
    const size_t rowsAt = std::min(bmpFile.rowsOffset, bytes.size());
    take(bmpFile.block, bytes.data(), bytes.data() + rowsAt, bmpFile.rowsBytes, bmpFile.rowsHeld, "A");
    // Leaves the file just after the rows it held, for a caller that reads on.
    file.seek(int64_t(rowsAt + bmpFile.rowsHeld));
    // These zeros replace the defaults of init and outlast a release; only init or another reader
    // sets the flags again.
    for (int& flag : m_paletteFlags)
        flag = 0;
}

void FCDib::readMcg(FCFile& file)
{
    FCMcg mcg;
    mcg.attach(&file, -1);
    mcg.readPaletteFlags(m_paletteFlags);
    // A null from the decoder is passed over by takePacked, which leaves the DIB empty.
    takePacked(mcg.decodeFile());
}

void FCDib::takePacked(void* block)
{
    // Owns the block from here, so it is freed at the end even when create throws. create copies
    // what it needs.
    const FCHeapBlock packed(block);
    if (packed.get() != nullptr)
        create(static_cast<const BITMAPINFO*>(packed.get()), HeapSize(GetProcessHeap(), 0, packed.get()));
}

void FCDib::load(const char* nameOrId, HMODULE module, int key)
{
    // Windows passes integer resource ids as pointers whose value fits in 16 bits, so anything
    // larger must be a real string.
    if (reinterpret_cast<ULONG_PTR>(nameOrId) > 0xFFFF) {
        loadFile(FCString(nameOrId), key);
        return;
    }
    release();
    if (module == nullptr)
        module = GetModuleHandleA(nullptr);
    DWORD bytes = 0;
    if (const uint8_t* packed = lockResource(module, nameOrId, reinterpret_cast<LPCSTR>(RT_BITMAP), bytes)) {
        // A bitmap resource is a packed DIB without the 14-byte file header, so it goes directly
        // to the packed form.
        create(reinterpret_cast<const BITMAPINFO*>(packed), bytes);
        return;
    }
    const uint8_t* qjd = lockResource(module, nameOrId, "QJD", bytes);
    // The length test comes first: it keeps the comparison inside the resource and keeps the
    // unsigned subtraction below from wrapping.
    if (qjd == nullptr || bytes < kQjdHeaderBytes || std::memcmp(qjd, "QJD ", 4) != 0)
        return;
    DWORD mcgBytes = 0;
    std::memcpy(&mcgBytes, qjd + 4, 4);
    // A resource of 100 bytes can hold at most 92 of MCG data after its 8-byte prefix.
    if (mcgBytes > bytes - kQjdHeaderBytes) {
        tracePictureRefusal("QJD", "FCDib - load", "QJD リソースの大きさがリソースを超えています");
        return;
    }
    FCMcg mcg;
    takePacked(mcg.decodeMemory(qjd + kQjdHeaderBytes, int(mcgBytes)));
}

void FCDib::loadFile(const FCString& name, int key)
{
    if (name.length() == 0) {
        FCString chosen;
        // load comes back here with the chosen name; that name is not empty, so the player is
        // asked only once.
        if (PictureFileChooser::ask(chosen) && chosen.length() != 0)
            load(chosen.text(), nullptr, 0);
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
    // The non-throwing form sets m_header to null on a shortage, so the destructor does not delete
    // the old header a second time.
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
    // Only makes the buffer; its fields are overwritten by the read.
    create(0, 0);
    file.seek(0);
    // A file shorter than 14 bytes is dropped too. The null header is how FCDib::create learns
    // that this is no BMP, and the position is left moved for the caller to restore.
    if (file.read(m_header, sizeof(BITMAPFILEHEADER)) != sizeof(BITMAPFILEHEADER) || m_header->bfType != 0x4D42) {
        delete m_header;
        m_header = nullptr;
    }
}
