/*
 * Parses, decodes and writes GYU pictures: a header, a colour table, a packed colour plane, an
 * optional alpha plane and an optional extra block, in that order. parse cuts the lengths to the
 * data and points the image at the caller's buffer; decodeColor and decodeAlpha then each build a
 * complete DIB in memory the caller supplies. A scrambled colour plane is put in order inside that
 * buffer and scrambled again after the decode, so the buffer must be writable, outlive the image
 * and not serve two decodes at once. write produces the same layout from a picture.
 */
#include "graphics/image/GyuFormat.h"

#include "core/ByteReader.h"
#include "core/Diagnostic.h"
#include "graphics/image/DibFormat.h"
#include "graphics/image/Lzss2.h"
#include "graphics/image/LzssRing.h"

#include <algorithm>
#include <cstring>

namespace gyu {

namespace {

constexpr const char* kReader = "FCGyuImage - load";
constexpr const char* kDecoder = "FCGyuImage - decodePixels";
// Exchanges of the scramble: a count of the program's own, the same for reading and writing.
constexpr int kExchanges = 256;

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// A caller's key of 0 means the header's key; any other value overrides it.
int32_t keyFor(const Header& h, int32_t key) { return key == 0 ? h.key : key; }

// Holds a packed plane unscrambled for one decode and scrambles it back on the way out,
// whether the decode ends or fails.
class Unscrambled {
public:
    Unscrambled(uint8_t* packed, size_t bytes, uint32_t key, UxStaticRandom& random)
        : m_packed(packed), m_bytes(bytes), m_key(key), m_random(random)
    {
        unscramble(m_packed, m_bytes, m_key, m_random);
    }
    // Reseeding with the same key and length redraws the same exchanges, so the packed bytes end
    // up as they were and the image can be decoded again.
    ~Unscrambled() { scramble(m_packed, m_bytes, m_key, m_random); }
    // A copy would scramble the plane a second time when it is destroyed.
    Unscrambled(const Unscrambled&) = delete;
    Unscrambled& operator=(const Unscrambled&) = delete;

private:
    uint8_t* m_packed;
    size_t m_bytes;
    uint32_t m_key;
    UxStaticRandom& m_random;
};

struct Exchange {
    uint32_t p;
    uint32_t q;
};

// Both directions depend on this one sequence, so the draws must keep their order, p before q for
// each pair. Seeding makes the generator's earlier state irrelevant. bytes must not be 0, as it is
// the divisor.
void drawExchanges(Exchange (&pairs)[kExchanges], size_t bytes, uint32_t key, UxStaticRandom& random)
{
    random.seed(key);
    for (Exchange& pair : pairs) {
        pair.p = uint32_t(random.next() % bytes);
        pair.q = uint32_t(random.next() % bytes);
    }
}

// Relies on parse having cut h.packedBytes to the bytes present. An unknown coding leaves the
// pixels untouched.
void decodePlane(const Header& h, const uint8_t* packed, uint8_t* pixels, size_t capacity)
{
    switch (h.flags & codingMask) {
    case codingRing:
    case codingRingToo:
        lzss::decode(pixels, capacity, packed, h.packedBytes);
        break;
    case codingLzss2:
        lzss2::decode(pixels, capacity, packed, h.packedBytes);
        break;
    default:
        break;
    }
}

// The colour DIB's header: its image size is the plane of stride x height bytes.
dib::InfoHeader colorInfoHeader(const Header& h)
{
    dib::InfoHeader info = dib::pictureHeader(h.width, h.height, h.bitsPerPixel);
    info.compression = (h.flags & flagBitFields) != 0 ? dib::kBitFields : dib::kRgb;
    info.sizeImage = uint32_t(std::min<uint64_t>(uint64_t(stride(h)) * uint64_t(h.height), UINT32_MAX));
    // With flagBitFields this count includes the three masks, which is why pictureFault asks for
    // at least 3.
    info.clrUsed = h.colorCount;
    return info;
}

} // namespace

bool isGyu(const uint8_t* data, size_t size)
{
    // The top byte is widened to unsigned before its shift, which would otherwise reach the sign
    // bit of an int.
    return size >= 4 && (data[0] | data[1] << 8 | data[2] << 16 | uint32_t(data[3]) << 24) == kMagic;
}

size_t extraBlockBytes(uint32_t flags)
{
    if ((flags & 0xFF) < 64)
        return 0;
    // Bits 6 and 7 hold the kind, and only kind 1 has a block: 0x41 gives 1, while 0x81 gives 2
    // and no block.
    return ((flags >> 6) & 3) == 1 ? kExtraBlockBytes : 0;
}

bool hasAlpha(const Header& h) { return (h.flags & flagAlpha) != 0; }

// A 24-bit row of 5 pixels is 15 bytes, padded to 16.
size_t stride(const Header& h) { return (size_t(h.bitsPerPixel / 8) * size_t(h.width) + 3) & ~size_t(3); }

size_t alphaStride(const Header& h) { return (size_t(h.width) + 3) & ~size_t(3); }

int64_t dibRowsBytes(const Header& h) { return dib::correctedRowsBytes(colorInfoHeader(h)); }

// Summed in 64 bits because the stored lengths are 32-bit values that can pass 4 GB together. An
// alpha length without its flag is ignored, as in parse.
uint64_t bodyBytes(const Header& h)
{
    return 4 * uint64_t(h.colorCount) + h.packedBytes + (hasAlpha(h) ? h.alphaBytes : 0) + extraBlockBytes(h.flags);
}

Header readHeader(const uint8_t* data, size_t size)
{
    ByteReader reader(data, size, kReader);
    Header h;
    h.magic = reader.u32le();
    if (h.magic != kMagic)
        reader.refuse("GYU ファイルではありません");
    h.flags = reader.u32le();
    h.key = reader.i32le();
    h.bitsPerPixel = reader.i32le();
    h.width = reader.i32le();
    h.height = reader.i32le();
    h.packedBytes = reader.u32le();
    h.alphaBytes = reader.u32le();
    h.colorCount = reader.u32le();
    // Sides and depth are not checked here; that is left to pictureFault and sidesFault before a
    // decode.
    if (h.colorCount > kMaxColors)
        reader.refuse("色数が多すぎます");
    return h;
}

const char* sidesFault(const Header& h)
{
    if (h.width < 0 || h.width > dib::kMaxSide || h.height < 0 || h.height > dib::kMaxSide)
        return "画像の大きさが範囲外です";
    return nullptr;
}

const char* pictureFault(const Header& h)
{
    // This must come before the size checks below, because stride converts the sides to size_t,
    // where a negative one would become huge.
    if (const char* fault = sidesFault(h))
        return fault;
    // Any depth a DIB's header holds: the surfaces take only some of them.
    if (h.bitsPerPixel < 0 || h.bitsPerPixel > 0xFFFF)
        return "画素のビット数が扱えません";
    // The DIB reads a table of 2 to the depth entries where the count is 0.
    if (h.colorCount > kMaxColors || (h.bitsPerPixel <= 8 && h.colorCount == 0)
        || ((h.flags & flagBitFields) != 0 && h.colorCount < 3))
        return "色数が正しくありません";
    // The rows are below 2 GB: a plane of 32768 x 32768 x 4 bytes is no picture for a 32-bit process.
    if (uint64_t(stride(h)) * uint64_t(h.height) > 0x7FFFF000u || dibRowsBytes(h) > 0x7FFFF000)
        return "画像が大きすぎます";
    if (h.packedBytes == 0)
        return "色の面がありません";
    return nullptr;
}

void checkSides(const Header& h)
{
    if (const char* fault = sidesFault(h))
        throw CannotReadException(kDecoder, fault);
}

void checkPicture(const Header& h)
{
    if (const char* fault = pictureFault(h))
        throw CannotReadException(kDecoder, fault);
}

// Needs only the header bytes and counts the lengths as stored, before parse would cut them.
uint64_t fileBytes(const uint8_t* head, size_t size) { return kHeaderBytes + bodyBytes(readHeader(head, size)); }

Image parse(uint8_t* data, size_t size, int32_t callerKey)
{
    Image image{};
    image.header = readHeader(data, size);
    Header& h = image.header;
    ByteReader reader(data, size, kReader);
    reader.seek(kHeaderBytes);
    // The table must be present in full, unlike the planes and the extra block below, which are
    // shortened to what is left.
    if (4 * uint64_t(h.colorCount) > reader.remaining())
        reader.refuse("色テーブルがデータの外にあります");
    image.colors = reader.bytes(4 * size_t(h.colorCount));
    // Stored back in the header, which the decoders take their length from: 5000 declared with
    // 4200 left becomes 4200.
    h.packedBytes = uint32_t(std::min<uint64_t>(h.packedBytes, reader.remaining()));
    image.packed = data + reader.offset();
    reader.skip(h.packedBytes);
    if (hasAlpha(h)) {
        h.alphaBytes = uint32_t(std::min<uint64_t>(h.alphaBytes, reader.remaining()));
        image.alpha = reader.bytes(h.alphaBytes);
    }
    if (extraBlockBytes(h.flags) != 0) {
        image.extraBytes = std::min(extraBlockBytes(h.flags), reader.remaining());
        image.extra = reader.bytes(image.extraBytes);
    }
    // Once replaced, the key no longer shows where it came from, so the flag records it.
    if (h.key == kCallersKey) {
        h.key = callerKey;
        h.flags |= flagCallersKey;
    }
    return image;
}

// Expects a header that passed pictureFault, which bounds the rows before the cast to size_t.
size_t colorDibBytes(const Header& h)
{
    return dib::kInfoHeaderBytes + 4 * size_t(h.colorCount) + size_t(dibRowsBytes(h));
}

// For 5 x 2 pixels this is 40 + 1024 + 2 rows of 8 bytes, 1080.
size_t alphaDibBytes(const Header& h)
{
    return dib::kInfoHeaderBytes + dib::kColorTableBytes + alphaStride(h) * size_t(h.height);
}

void decodeColor(const Image& image, int32_t key, UxStaticRandom& random, uint8_t* out)
{
    const Header& h = image.header;
    // Must precede the size arithmetic and the writes: out is only as large as colorDibBytes of a
    // valid header.
    checkPicture(h);
    const size_t plane = stride(h) * size_t(h.height);
    dib::writeInfoHeader(colorInfoHeader(h), out);
    std::memcpy(out + dib::kInfoHeaderBytes, image.colors, 4 * size_t(h.colorCount));
    uint8_t* pixels = out + dib::kInfoHeaderBytes + 4 * size_t(h.colorCount);
    const uint32_t coding = h.flags & codingMask;
    // Raw planes are not scrambled, whatever the key says; write keeps the same rule. A short
    // plane fills only the start of the pixels.
    if (coding == codingRaw) {
        std::memcpy(pixels, image.packed, std::min<size_t>(plane, h.packedBytes));
        return;
    }
    key = keyFor(h, key);
    if (key == kNotScrambled) {
        decodePlane(h, image.packed, pixels, plane);
        return;
    }
    // Leaves before the exchanges, as there would be nothing to decode; the header and colours are
    // already written.
    if (coding != codingRing && coding != codingRingToo && coding != codingLzss2)
        return;
    // It needs a name to live until the end of the function. An unnamed temporary would scramble
    // the plane back before decodePlane reads it.
    const Unscrambled unscrambled(image.packed, h.packedBytes, uint32_t(key), random);
    decodePlane(h, image.packed, pixels, plane);
}

// The alpha plane is ring coded whatever the colour coding is, and no key applies to it.
void decodeAlpha(const Image& image, uint8_t* out)
{
    const Header& h = image.header;
    checkSides(h);
    const size_t plane = alphaStride(h) * size_t(h.height);
    dib::InfoHeader info = dib::pictureHeader(h.width, h.height, 8);
    info.sizeImage = uint32_t(plane);
    info.clrUsed = 256;
    dib::writeInfoHeader(info, out);
    // Entry i is the grey i, so the 8-bit pixels show their alpha value directly.
    uint8_t* ramp = out + dib::kInfoHeaderBytes;
    for (int i = 0; i < 256; ++i) {
        ramp[4 * i] = ramp[4 * i + 1] = ramp[4 * i + 2] = uint8_t(i);
        ramp[4 * i + 3] = 0;
    }
    // Without an alpha plane the header and ramp are still written, and the pixels stay as the
    // caller left them.
    if (image.alpha != nullptr)
        lzss::decode(ramp + dib::kColorTableBytes, plane, image.alpha, h.alphaBytes);
}

void unscramble(uint8_t* packed, size_t bytes, uint32_t key, UxStaticRandom& random)
{
    // Nothing to exchange, and a length of 0 would make drawExchanges divide by zero.
    if (bytes < 2)
        return;
    Exchange pairs[kExchanges];
    drawExchanges(pairs, bytes, key, random);
    for (const Exchange& pair : pairs)
        std::swap(packed[pair.p], packed[pair.q]);
}

void scramble(uint8_t* packed, size_t bytes, uint32_t key, UxStaticRandom& random)
{
    if (bytes < 2)
        return;
    Exchange pairs[kExchanges];
    drawExchanges(pairs, bytes, key, random);
    // Pairs can share positions, so they must be undone last to first. ABC under (0,1), (1,2)
    // becomes BAC, then BCA; undoing (1,2), then (0,1) gives BAC, then ABC, while the forward
    // order would end at CAB.
    for (int i = kExchanges - 1; i >= 0; --i)
        std::swap(packed[pairs[i].p], packed[pairs[i].q]);
}

std::vector<uint8_t> write(const Picture& p)
{
    std::vector<uint8_t> packed;
    switch (p.coding) {
    case codingRing:
    case codingRingToo: {
        packed.resize(lzss::RingEncoder::worstCase(p.pixels.size()));
        lzss::RingEncoder encoder;
        // The buffer starts at the worst case and shrinks to the bytes written.
        packed.resize(encoder.encode(lzss::Pairs::formatA, packed.data(), packed.size(), p.pixels.data(), p.pixels.size()));
        break;
    }
    case codingLzss2: {
        packed.resize(lzss2::Encoder::worstCase(p.pixels.size()));
        lzss2::Encoder encoder;
        packed.resize(encoder.encode(packed.data(), packed.size(), p.pixels.data(), p.pixels.size()));
        break;
    }
    default:
        packed = p.pixels;
        break;
    }
    // Mirrors decodeColor. For kCallersKey the file stores just that marker, so a reader must hand
    // scrambleKey to parse as callerKey.
    if (p.coding != codingRaw && p.key != kNotScrambled) {
        UxStaticRandom random;
        scramble(packed.data(), packed.size(), p.key == kCallersKey ? p.scrambleKey : uint32_t(p.key), random);
    }
    std::vector<uint8_t> alpha;
    if (!p.alpha.empty()) {
        alpha.resize(lzss::RingEncoder::worstCase(p.alpha.size()));
        lzss::RingEncoder encoder;
        alpha.resize(encoder.encode(lzss::Pairs::formatA, alpha.data(), alpha.size(), p.alpha.data(), p.alpha.size()));
    }
    // The kind lands in bits 6 and 7, where extraBlockBytes looks for it: kind 1 adds 64.
    uint32_t flags = p.coding | p.extraKind << 6;
    if (!p.alpha.empty())
        flags |= p.alpha256 ? flagAlpha | flagAlpha256 : flagAlpha;
    if (p.bitFields)
        flags |= flagBitFields;
    std::vector<uint8_t> out;
    put32(out, kMagic);
    put32(out, flags);
    put32(out, uint32_t(p.key));
    put32(out, uint32_t(p.bitsPerPixel));
    put32(out, uint32_t(p.width));
    put32(out, uint32_t(p.height));
    put32(out, uint32_t(packed.size()));
    put32(out, uint32_t(alpha.size()));
    put32(out, uint32_t(p.colors.size() / 4));
    // The parts must follow in the order in which parse steps through them.
    out.insert(out.end(), p.colors.begin(), p.colors.end());
    out.insert(out.end(), packed.begin(), packed.end());
    out.insert(out.end(), alpha.begin(), alpha.end());
    // The flags alone decide the block's length: shorter extra data is padded with zeros, longer
    // data is cut, and a kind without a block drops it.
    std::vector<uint8_t> extra(extraBlockBytes(flags), 0);
    std::copy_n(p.extra.begin(), std::min(p.extra.size(), extra.size()), extra.begin());
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

} // namespace gyu
