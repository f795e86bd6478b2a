/*
 * Turns a GYU picture into packed DIBs in two steps. load copies the colour table and the packed
 * planes out of the file into blocks the image owns; the decoders lend those parts to the gyu
 * functions, which fill a new DIB block. m_magic marks a loaded image and is set last, so the
 * decoders give null until a load has succeeded. The forms that take an FCDib let it copy the
 * block and then free it. Decoding the alpha plane overwrites the colour table, so the colour
 * picture has to be decoded first.
 */
#include "graphics/gdi/FCGyuImage.h"

#include "core/Diagnostic.h"
#include "core/FCHeap.h"
#include "core/files/FCFile.h"
#include "graphics/gdi/FCDib.h"
#include "graphics/gdi/FileBytes.h"
#include "graphics/gdi/PictureRefusal.h"
#include "graphics/image/GyuFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr const char* kLoad = "FCGyuImage - load";

// A copy of `bytes` of a plane in a new block; null for an empty plane.
BYTE* copyPlane(const uint8_t* plane, size_t bytes, size_t blockBytes)
{
    if (blockBytes == 0)
        return nullptr;
    // The block may be longer than the plane, never shorter; what the plane does not fill stays
    // zero. The holder frees it if anything throws before it is handed to the caller.
    FCHeapBlock block(FCHeap::malloc(blockBytes, FCHeap::zeroMemory));
    if (block.get() == nullptr)
        throw NotEnoughMemoryException(kLoad);
    std::memcpy(block.get(), plane, bytes);
    return static_cast<BYTE*>(block.release());
}

} // namespace

bool isGyuFile(FCFile& file)
{
    uint8_t magic[4] = {};
    const DWORD got = file.read(magic, sizeof magic);
    // Steps back by what was really read: in a file with 2 bytes left, by 2 and not 4.
    file.seek(file.position() - got);
    return gyu::isGyu(magic, got);
}

FCColorTable::FCColorTable() : m_count(0), m_entries(nullptr) {}

FCColorTable::~FCColorTable()
{
    clear();
}

void FCColorTable::clear()
{
    FCHeap::free(m_entries, 0);
    m_entries = nullptr;
    m_count = 0;
}

void FCColorTable::create(int count, int mode)
{
    clear();
    if (count <= 0)
        return;
    m_entries = static_cast<RGBQUAD*>(FCHeap::malloc(4 * size_t(count), FCHeap::zeroMemory));
    // A shortage is not thrown here; callers that care see it as null entries with a count above
    // 0.
    if (m_entries == nullptr)
        return;
    m_count = count;
    // One entry alone would divide by zero. With 256 entries each gets its own index; with 16 the
    // steps are 17, from 0 to 255.
    if (mode == 1 && count > 1) {
        for (int i = 0; i < count; ++i) {
            const BYTE grey = BYTE(i * 255 / (count - 1));
            m_entries[i] = RGBQUAD{grey, grey, grey, 0};
        }
    }
}

void FCColorTable::read(FCFile& file)
{
    clear();
    uint32_t count = 0;
    file.readExactly(&count, 4, kLoad);
    // Tested before anything is allocated. The 64-bit product cannot wrap for a huge count, and
    // the table is already empty when this throws.
    if (count > gyu::kMaxColors || 4 * int64_t(count) > file.bytesLeft())
        throw CannotReadException(kLoad, file.name().text());
    if (count == 0)
        return;
    create(int(count), 0);
    if (m_entries == nullptr)
        throw NotEnoughMemoryException(kLoad);
    file.readExactly(m_entries, 4 * count, kLoad);
}

void FCColorTable::copyFrom(const void* entries, int count)
{
    // The old entries are freed first, so the source must not be this table's own.
    create(count, 0);
    if (m_entries == nullptr && count > 0)
        throw NotEnoughMemoryException(kLoad);
    if (count > 0)
        std::memcpy(m_entries, entries, 4 * size_t(count));
}

void FCColorTable::copyTo(void* out) const
{
    if (m_count > 0)
        std::memcpy(out, m_entries, 4 * size_t(m_count));
}

FCGyuImage::FCGyuImage()
    : m_magic(0)
    , m_flags(0)
    , m_key(gyu::kNotScrambled)
    , m_bitsPerPixel(0)
    , m_width(0)
    , m_height(0)
    , m_packedBytes(0)
    , m_alphaBytes(0)
    , m_packed(nullptr)
    , m_alpha(nullptr)
    , m_extra(nullptr)
{
}

FCGyuImage::~FCGyuImage()
{
    releaseBuffers();
}

void FCGyuImage::releaseBuffers()
{
    FCHeap::free(m_packed, 0);
    FCHeap::free(m_alpha, 0);
    FCHeap::free(m_extra, 0);
    // m_magic, the sides and the colour table stay, so isLoaded still answers true afterwards;
    // decodePixels therefore tests the plane as well.
    m_packed = m_alpha = m_extra = nullptr;
    m_flags &= ~DWORD(gyu::flagCallersKey);
    m_packedBytes = m_alphaBytes = 0;
}

bool FCGyuImage::isLoaded() const
{
    return m_magic == gyu::kMagic;
}

void FCGyuImage::load(FCFile& file, int callerKey)
{
    releaseBuffers();
    // Cleared before the file is looked at, so a file that is refused does not leave the earlier
    // picture looking loaded.
    m_magic = 0;
    if (!isGyuFile(file))
        return;
    // The header tells how far the file's parts reach: they are read at once and walked in
    // memory by the pure reader. A file cut short keeps what it holds.
    const int64_t start = file.position();
    uint8_t head[gyu::kHeaderBytes] = {};
    const DWORD headBytes = file.read(head, sizeof head);
    // The header is read again as part of the whole, since the parser wants everything from the
    // magic on in one block.
    file.seek(start);
    const char* name = file.name().text();
    uint64_t span = 0;
    if (!acceptsPicture(name, [&] { span = gyu::fileBytes(head, headBytes); }))
        return;
    // The cap keeps a huge unsigned span from turning negative in the cast.
    FileBytes bytes(file, int64_t(std::min<uint64_t>(span, INT64_MAX)), kLoad);
    gyu::Image image{};
    if (!acceptsPicture(name, [&] { image = gyu::parse(bytes.data(), bytes.size(), callerKey); }))
        return;
    const gyu::Header& h = image.header;
    // The parsed image points into bytes, which ends with this method, so each part is copied into
    // a block of its own.
    m_colors.copyFrom(image.colors, int(h.colorCount));
    m_packed = copyPlane(image.packed, h.packedBytes, h.packedBytes);
    m_packedBytes = h.packedBytes;
    if (gyu::hasAlpha(h)) {
        m_alpha = copyPlane(image.alpha, h.alphaBytes, h.alphaBytes);
        m_alphaBytes = h.alphaBytes;
    }
    // The block's size follows from the flags and not from what the file holds; a shorter part is
    // padded with zeros.
    m_extra = copyPlane(image.extra, image.extraBytes, gyu::extraBlockBytes(h.flags));
    m_flags = h.flags;
    m_key = h.key;
    m_bitsPerPixel = h.bitsPerPixel;
    m_width = h.width;
    m_height = h.height;
    m_magic = h.magic;   // last: a load that a shortage ends part way leaves no image
    // Whether it is decoded at all is the key's to say; the reason it cannot be is traced here,
    // where the file's name is known.
    if (const char* fault = gyu::pictureFault(h))
        tracePictureRefusal(name, kLoad, fault);
}

gyu::Image FCGyuImage::heldImage() const
{
    gyu::Image image{};
    // The header is rebuilt from the members, so it follows later changes such as a replaced
    // colour table. The pointers hold only until the next load, releaseBuffers or change of
    // m_colors.
    image.header = gyu::Header{m_magic, m_flags, m_key, m_bitsPerPixel, m_width, m_height, m_packedBytes, m_alphaBytes,
        uint32_t(m_colors.count())};
    image.colors = reinterpret_cast<const uint8_t*>(m_colors.entries());
    image.packed = m_packed;
    // Without an alpha block m_alphaBytes is 0, so the pointer given in its place has no bytes to
    // offer.
    image.alpha = m_alpha != nullptr ? m_alpha : reinterpret_cast<const uint8_t*>("");
    return image;
}

void* FCGyuImage::decodePixels(int key, size_t* packedBytes)
{
    // Without a colour plane (none in the file, or released) there is no picture.
    if (!isLoaded() || m_packed == nullptr)
        return nullptr;
    const gyu::Image picture = heldImage();
    // Tested before the size is worked out, so that only sides and depths the decoder can handle
    // reach the allocation.
    if (gyu::pictureFault(picture.header) != nullptr)
        return nullptr;
    const size_t bytes = gyu::colorDibBytes(picture.header);
    FCHeapBlock block(FCHeap::malloc(bytes, FCHeap::throwOnFailure | FCHeap::zeroMemory));
    gyu::decodeColor(picture, key, m_random, static_cast<uint8_t*>(block.get()));
    if (packedBytes != nullptr)
        *packedBytes = bytes;
    // Ownership passes to the caller; until here the holder would free the block if the decoding
    // threw.
    return block.release();
}

void* FCGyuImage::decodeAlphaPixels(size_t* packedBytes)
{
    if (!isLoaded() || !hasAlpha())
        return nullptr;
    // Has to come before heldImage, which borrows the table and its count. The ramp stays even
    // when the sides are refused below.
    m_colors.create(256, 1);
    const gyu::Image plane = heldImage();
    if (gyu::sidesFault(plane.header) != nullptr)
        return nullptr;
    const size_t bytes = gyu::alphaDibBytes(plane.header);
    FCHeapBlock block(FCHeap::malloc(bytes, FCHeap::throwOnFailure | FCHeap::zeroMemory));
    gyu::decodeAlpha(plane, static_cast<uint8_t*>(block.get()));
    if (packedBytes != nullptr)
        *packedBytes = bytes;
    return block.release();
}

void FCGyuImage::freeDib(void* block)
{
    FCHeap::free(block, 0);
}

bool FCGyuImage::decodeToDib(FCDib& dib, int key)
{
    size_t bytes = 0;
    const FCHeapBlock block(decodePixels(key, &bytes));
    // On false the target DIB is not touched and keeps what it held.
    if (block.get() == nullptr)
        return false;
    dib.create(static_cast<const BITMAPINFO*>(block.get()), bytes);
    return true;
}

bool FCGyuImage::decodeAlphaToDib(FCDib& dib)
{
    size_t bytes = 0;
    const FCHeapBlock block(decodeAlphaPixels(&bytes));
    if (block.get() == nullptr)
        return false;
    dib.create(static_cast<const BITMAPINFO*>(block.get()), bytes);
    return true;
}

bool FCGyuImage::decodeColorAndAlpha(FCDib& colour, FCDib& alpha, int key)
{
    // If the alpha fails, the colour DIB has already been replaced although the result is false.
    return decodeToDib(colour, key) && decodeAlphaToDib(alpha);
}

int FCGyuImage::stride() const
{
    if (!isLoaded() || m_packedBytes == 0)
        return 0;
    // At 24 bits a width of 10 gives 30 bytes, padded to 32. After releaseBuffers the packed size
    // is 0 and so is the answer.
    return ((m_bitsPerPixel / 8) * m_width + 3) & ~3;
}

int FCGyuImage::extraBlockSize() const
{
    return int(gyu::extraBlockBytes(m_flags));
}
