/*
 * Turns DIB headers into structures and back, and works out how many bytes their tables and rows
 * take. Reading and copying are two steps: readHeaderBlock only records offsets and counts, and
 * writeHeaderBlock later copies by them, so it must be given the same source bytes. readPacked
 * adds the rows that follow the table. The functions share no state but the ByteReader's position.
 * Sizes that come from header fields are counted in 64 bits and compared with the data before they
 * are used as offsets.
 */
#include "graphics/image/DibFormat.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace dib {

namespace {

void write32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void write16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// a * b for a, b >= 0, held at INT64_MAX instead of overflowing: counts from outside input
// can make any product.
int64_t product(int64_t a, int64_t b)
{
    // This also keeps b away from 0 in the division below.
    if (a <= 0 || b <= 0)
        return 0;
    // Dividing the limit tests for overflow without causing one.
    return a > INT64_MAX / b ? INT64_MAX : a * b;
}

// The offset after `entries` of `bytes` each from `offset`: they lie in the reader's block,
// or run past it as zeros where the table may. Counted in 64 bits, so that a huge count is
// refused before anything is multiplied in 32 bits.
size_t passTable(const ByteReader& reader, size_t offset, uint64_t entries, int bytes, ShortTable shortTable)
{
    // At most 2^32 - 1 entries of 4 bytes, so the product stays below 2^34.
    const uint64_t length = entries * uint64_t(bytes);
    // The offset may already lie past the end when masks were cut there: in a block of 50 bytes,
    // masks at 40 end at 52. The min makes that 0 bytes held instead of a wrapped difference.
    const uint64_t held = reader.size() - std::min(offset, reader.size());
    // With 1000 bytes held, 256 entries of 4 bytes (1024) pass as zeroFilled, while 257 entries
    // are refused in either mode.
    if (length > held && (shortTable == ShortTable::refused || entries > kMaxZeroFilledColors))
        reader.refuse("色テーブルがデータの外にあります");
    // The result can lie past the end of the data, so callers clamp it before they seek.
    return offset + size_t(length);
}

// [offset, offset + length) of the source into out, but for the bytes past its end, which
// stay as out has them (zero).
void copyHeld(uint8_t* out, const uint8_t* source, size_t sourceBytes, size_t offset, size_t length)
{
    if (offset < sourceBytes)
        std::memcpy(out, source + offset, std::min(length, sourceBytes - offset));
}

// Expects the reader just after the 4-byte size field. Both sides are unsigned 16-bit values here,
// so a core header cannot describe a top-down picture.
HeaderBlock readCoreHeader(ByteReader& reader, ShortTable shortTable)
{
    HeaderBlock block{};
    block.sourceBytes = reader.size();
    InfoHeader& h = block.header;
    h.size = kInfoHeaderBytes;
    h.width = reader.u16le();
    h.height = reader.u16le();
    reader.u16le(); // the core header's planes: a DIB has one
    h.planes = 1;
    h.bitCount = reader.u16le();
    if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 24)
        reader.refuse("コアヘッダのビット数が 1, 4, 8, 24 のいずれでもありません");
    block.coreTriples = true;
    // Depths 1, 4 and 8 give 2, 16 and 256 entries, which stays within kMaxZeroFilledColors.
    block.colorEntries = h.bitCount == 24 ? 0 : 1u << h.bitCount;
    block.colorOffset = reader.offset();
    block.endOffset = passTable(reader, block.colorOffset, block.colorEntries, 3, shortTable);
    block.blockEntries = block.colorEntries;
    reader.seek(std::min(block.endOffset, reader.size()));
    return block;
}

} // namespace

InfoHeader readInfoHeader(ByteReader& r)
{
    InfoHeader h;
    h.size = r.u32le();
    h.width = r.i32le();
    h.height = r.i32le();
    h.planes = r.u16le();
    h.bitCount = r.u16le();
    h.compression = r.u32le();
    h.sizeImage = r.u32le();
    h.xPelsPerMeter = r.i32le();
    h.yPelsPerMeter = r.i32le();
    h.clrUsed = r.u32le();
    h.clrImportant = r.u32le();
    return h;
}

InfoHeader readInfoHeader(const uint8_t* bytes)
{
    ByteReader reader(bytes, kInfoHeaderBytes, "DIB - readInfoHeader");
    return readInfoHeader(reader);
}

void writeInfoHeader(const InfoHeader& h, uint8_t* b)
{
    write32(b, h.size);
    write32(b + 4, uint32_t(h.width));
    write32(b + 8, uint32_t(h.height));
    write16(b + 12, h.planes);
    write16(b + 14, h.bitCount);
    write32(b + 16, h.compression);
    write32(b + 20, h.sizeImage);
    write32(b + 24, uint32_t(h.xPelsPerMeter));
    write32(b + 28, uint32_t(h.yPelsPerMeter));
    write32(b + 32, h.clrUsed);
    write32(b + 36, h.clrImportant);
}

InfoHeader pictureHeader(int32_t width, int32_t height, int bitCount)
{
    InfoHeader h{};
    h.size = kInfoHeaderBytes;
    h.width = width;
    h.height = height;
    h.planes = 1;
    h.bitCount = uint16_t(bitCount);
    h.compression = kRgb;
    return h;
}

int64_t colorTableSize(const InfoHeader& h)
{
    // clrUsed occupies bytes 32 to 35, so a header whose size is 35 or less does not contain it.
    if (h.size > 35 && h.clrUsed != 0)
        return h.clrUsed;
    return (h.bitCount <= 8 ? int64_t(1) << h.bitCount : 0) + (h.compression == kBitFields ? 3 : 0);
}

int64_t colorCount(const InfoHeader& h)
{
    // With bit fields and a clrUsed of 2, the difference is -1 and the count becomes 0.
    if (h.size > 35 && h.clrUsed != 0)
        return std::max<int64_t>(0, int64_t(h.clrUsed) - (h.compression == kBitFields ? 3 : 0));
    return h.bitCount <= 8 ? int64_t(1) << h.bitCount : 0;
}

int64_t rowBytes(int64_t width, int64_t bitCount)
{
    const int64_t bits = product(width, bitCount);
    // The saturated value is passed on as it is, because adding 31 would overflow. A width of 3 at
    // 24 bits is 72 bits: (72 + 31) / 32 = 3 words, 12 bytes.
    return bits == INT64_MAX ? bits : (bits + 31) / 32 * 4;
}

int64_t imageBytes(const InfoHeader& header)
{
    // Widened before llabs, since the lowest 32-bit height has no positive 32-bit counterpart.
    return product(rowBytes(header.width, header.bitCount), std::llabs(int64_t(header.height)));
}

bool correctImageSize(InfoHeader& h, uint32_t& stored)
{
    // Set even when the function returns false.
    stored = h.sizeImage;
    if (h.sizeImage == 0 || h.compression != kRgb)
        return false;
    // The rows of a top-down picture count like those of a bottom-up one.
    const int64_t row = h.width > 0 ? (int64_t(h.bitCount / 8) * h.width + 3) & ~int64_t(3) : 0;
    // Depths below 8 have bitCount / 8 = 0, so calc is 0 and a stored size is cleared;
    // rowsBlockBytes then counts the rows from their bits. For 10 x 6 at 4 bits with 48 stored,
    // the size becomes 0 and rowsBlockBytes gives 6 rows of 8 bytes, 48 again.
    const int64_t calc = product(row, std::llabs(int64_t(h.height)));
    if (int64_t(h.sizeImage) == calc)
        return false;
    h.sizeImage = static_cast<uint32_t>(std::min<int64_t>(calc, UINT32_MAX));
    return true;
}

int64_t rowsBlockBytes(const InfoHeader& h)
{
    if (h.sizeImage != 0)
        return h.sizeImage;
    const int64_t depth = int64_t(h.bitCount) * h.planes;
    return product(std::llabs(int64_t(h.height)), rowBytes(h.width, depth));
}

int64_t correctedRowsBytes(const InfoHeader& header)
{
    InfoHeader corrected = header;
    uint32_t stored = 0;
    correctImageSize(corrected, stored);
    return rowsBlockBytes(corrected);
}

HeaderBlock readHeaderBlock(ByteReader& reader, ShortTable shortTable)
{
    const size_t start = reader.offset();
    const uint32_t size = reader.u32le();
    // The size was only peeked at: readInfoHeader reads it again as the first of its 40 bytes.
    reader.seek(start);
    if (size == uint32_t(kCoreHeaderBytes)) {
        reader.skip(4);
        return readCoreHeader(reader, shortTable);
    }
    HeaderBlock block{};
    block.sourceBytes = reader.size();
    block.header = readInfoHeader(reader);
    InfoHeader& h = block.header;
    // A header of another size is taken as 40 bytes; a longer one is passed over.
    if (size > uint32_t(kInfoHeaderBytes)) {
        // Subtracting from size cannot wrap inside this branch, whereas adding size to the offset
        // could.
        if (size - uint32_t(kInfoHeaderBytes) > reader.remaining())
            reader.refuse("情報ヘッダがデータの外まで続いています");
        reader.skip(size - kInfoHeaderBytes);
        h.size = kInfoHeaderBytes;
    }
    const bool bitFields = h.compression == kBitFields;
    const int64_t entries = colorTableSize(h);
    block.colorEntries = uint32_t(std::max<int64_t>(0, entries - (bitFields ? 3 : 0)));
    block.colorOffset = reader.offset();
    if (bitFields) {
        // A longer header holds the masks itself; after a 40-byte one they lead the table.
        if (size >= uint32_t(kInfoHeaderBytes + kMaskBytes)) {
            // The masks sit at bytes 40 to 51 of the long header, and the colours follow the whole
            // header, where the reader now stands.
            block.maskOffset = start + kInfoHeaderBytes;
        } else {
            block.maskOffset = block.colorOffset;
            // The masks are passed first, so that the colour offset starts 12 bytes later.
            block.colorOffset = passTable(reader, block.maskOffset, 3, 4, shortTable);
        }
    }
    block.endOffset = passTable(reader, block.colorOffset, block.colorEntries, 4, shortTable);
    // A clrUsed of 1 with bit fields gives entries = 1 and no colours, yet the made block needs 3
    // entries for its masks. With clrUsed 259 both sides are 259.
    block.blockEntries = uint32_t(std::max<int64_t>(entries, (bitFields ? 3 : 0) + int64_t(block.colorEntries)));
    reader.seek(std::min(block.endOffset, reader.size()));
    return block;
}

size_t headerBlockBytes(const HeaderBlock& block) { return kInfoHeaderBytes + 4 * size_t(block.blockEntries); }

void writeHeaderBlock(const HeaderBlock& block, const uint8_t* source, uint8_t* out)
{
    // Later copies rely on this clearing: source bytes past the end, the fourth byte of widened
    // core colours and entries without a source all stay 0.
    std::memset(out, 0, headerBlockBytes(block));
    writeInfoHeader(block.header, out);
    uint8_t* table = out + kInfoHeaderBytes;
    if (block.header.compression == kBitFields && !block.coreTriples) {
        copyHeld(table, source, block.sourceBytes, block.maskOffset, kMaskBytes);
        table += kMaskBytes;
    }
    // Source entry i at 3 * i moves to 4 * i, so triples cannot be copied in one piece.
    if (block.coreTriples) {
        for (uint32_t i = 0; i < block.colorEntries; ++i)
            copyHeld(table + 4 * i, source, block.sourceBytes, block.colorOffset + 3 * size_t(i), 3);
    } else {
        copyHeld(table, source, block.sourceBytes, block.colorOffset, 4 * size_t(block.colorEntries));
    }
}

PackedDib readPacked(const uint8_t* data, size_t size, const char* readerName)
{
    ByteReader reader(data, size, readerName);
    PackedDib packed{};
    // Uses the default ShortTable::refused, so the table lies wholly in the data and the reader
    // stands exactly at the rows.
    packed.block = readHeaderBlock(reader);
    packed.rowsOffset = reader.offset();
    packed.rowsBytes = correctedRowsBytes(packed.block.header);
    // A row count saturated at INT64_MAX fails here too.
    if (uint64_t(packed.rowsBytes) > reader.remaining())
        reader.refuse("画素データがデータの外まで続いています");
    return packed;
}

bool isPlainPicture(const InfoHeader& header, int bitCount, bool positiveHeight)
{
    // Held in 64 bits so that the absolute value below is defined for any stored height.
    const int64_t height = header.height;
    return header.size >= uint32_t(kInfoHeaderBytes) && header.planes == 1 && header.bitCount == bitCount
        && header.compression == kRgb && header.width >= 1 && header.width <= kMaxSide
        && (positiveHeight ? height >= 1 : height != 0) && std::llabs(height) <= kMaxSide;
}

InfoHeader normalised(const InfoHeader& header, int bitCount)
{
    InfoHeader out = pictureHeader(header.width, header.height < 0 ? -header.height : header.height, bitCount);
    out.xPelsPerMeter = header.xPelsPerMeter;
    out.yPelsPerMeter = header.yPelsPerMeter;
    // Computed from the new header, so it follows the requested depth and not the source's.
    out.sizeImage = static_cast<uint32_t>(imageBytes(out));
    return out;
}

void writeFileHeader(uint32_t fileBytes, uint32_t bitsOffset, uint8_t* bytes)
{
    bytes[0] = 'B';
    bytes[1] = 'M';
    write32(bytes + 2, fileBytes);
    write16(bytes + 6, 0);
    write16(bytes + 8, 0);
    write32(bytes + 10, bitsOffset);
}

} // namespace dib
