#pragma once
// The bitmap info header as bytes: reading it (a 40-byte header, a longer one, or a 12-byte
// core header) with its masks and colour table out of a block of outside bytes, the counting
// conventions, the checks that decide whether a header describes a picture the surfaces can
// take, the normalised header they write out, and the 14-byte file header of BMP files.
// Pure code; all numbers little-endian. Every read goes through ByteReader, so a header,
// table or row count that passes the end of its block is the reader's failure.

#include "core/ByteReader.h"

#include <cstddef>
#include <cstdint>

namespace dib {

constexpr int kInfoHeaderBytes = 40;
constexpr int kCoreHeaderBytes = 12;
constexpr int kFileHeaderBytes = 14;
constexpr int kMaskBytes = 12;          // red, green and blue masks of BI_BITFIELDS
constexpr int kColorTableBytes = 1024;  // 256 entries of blue, green, red, reserved
constexpr uint32_t kRgb = 0;            // no compression
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;

// The largest side the readers and surfaces accept; well below what would overflow 32-bit
// row arithmetic.
constexpr int32_t kMaxSide = 32768;

struct InfoHeader {
    uint32_t size;
    int32_t width;
    int32_t height;
    uint16_t planes;
    uint16_t bitCount;
    uint32_t compression;
    uint32_t sizeImage;
    int32_t xPelsPerMeter;
    int32_t yPelsPerMeter;
    uint32_t clrUsed;
    uint32_t clrImportant;
};

InfoHeader readInfoHeader(ByteReader& reader);   // 40 bytes
InfoHeader readInfoHeader(const uint8_t* bytes); // 40 bytes the caller holds
void writeInfoHeader(const InfoHeader& header, uint8_t* bytes);
// The 40-byte header of an uncompressed picture of these sides and depth, in one plane; the
// other fields 0.
InfoHeader pictureHeader(int32_t width, int32_t height, int bitCount);

// 32-bit entries after the 40-byte header: biClrUsed when the header is long enough and it is
// set (for BI_BITFIELDS it then counts the masks), else 2 to the bit count up to 8 bits, plus
// the 3 masks for BI_BITFIELDS. In 64 bits: biClrUsed is outside input.
int64_t colorTableSize(const InfoHeader& header);
// Colours of the table: colorTableSize without the masks, never below 0.
int64_t colorCount(const InfoHeader& header);

// Bytes of one row: bitCount * width bits rounded up to whole 32-bit words.
int64_t rowBytes(int64_t width, int64_t bitCount);
// rowBytes * |height|, in 64 bits. Products of outside counts stop at INT64_MAX.
int64_t imageBytes(const InfoHeader& header);

// An uncompressed header whose biSizeImage disagrees with its rows of ((bitCount / 8) * width
// rounded up to 4) bytes gets that size; true when it did. `stored` receives the old value.
bool correctImageSize(InfoHeader& header, uint32_t& stored);
// The bytes of a DIB's rows block: biSizeImage, or when that is 0 the rows of the depth
// (bitCount x planes). 0 when the header describes no rows.
int64_t rowsBlockBytes(const InfoHeader& header);

// How a header with its masks and colour table lies in a block of bytes, and the header
// block a DIB makes of it: the 40-byte header (a core header converted, a longer one cut to
// 40 bytes; a shorter one is taken as 40 bytes with its biSize as stored), the three masks
// for BI_BITFIELDS, then the colours as 4-byte entries. The block always holds at least
// colorTableSize entries, and for BI_BITFIELDS at least the three masks.
struct HeaderBlock {
    InfoHeader header;      // as the made block holds it
    bool coreTriples;       // the source's colours are 3-byte entries (a core header)
    size_t maskOffset;      // where the source's masks lie (BI_BITFIELDS only)
    size_t colorOffset;     // where the source's colours begin
    uint32_t colorEntries;  // colours the source holds after any masks
    size_t endOffset;       // the first byte after the source's table (past sourceBytes when a file's end cuts it)
    uint32_t blockEntries;  // 32-bit entries of the made block after its 40 bytes
    size_t sourceBytes;     // of the source block: what lies past it is taken as zeros
};

// What a table that runs past the end of its block is: the reader's failure (a block in
// memory, which is all there is), or zeros, as a file's read gives fewer bytes at its end, for
// masks and colour tables of at most 256 colours.
enum class ShortTable { refused, zeroFilled };
constexpr uint32_t kMaxZeroFilledColors = 256;

// Reads a header at the reader's position and passes its masks and colours; the reader is
// left right after them (at the block's end when they run past it). Refuses
// (CannotReadException) a header that passes the end of the block, core headers of depths
// other than 1, 4, 8 and 24, and tables that pass the end where `shortTable` does not take
// them.
HeaderBlock readHeaderBlock(ByteReader& reader, ShortTable shortTable = ShortTable::refused);
size_t headerBlockBytes(const HeaderBlock& block);
// Fills the made block (headerBlockBytes of it) from the source block the layout was read from.
void writeHeaderBlock(const HeaderBlock& block, const uint8_t* source, uint8_t* out);

// The rows block of a header as its DIB will hold it: rowsBlockBytes once the image size
// is corrected (the header itself is left as read).
int64_t correctedRowsBytes(const InfoHeader& header);

// A packed DIB: header block, then its rows block. `rowsBytes` (correctedRowsBytes) lies
// inside the data, else the reader's failure; 0 means a header without rows.
struct PackedDib {
    HeaderBlock block;
    size_t rowsOffset;
    int64_t rowsBytes;
};
PackedDib readPacked(const uint8_t* data, size_t size, const char* readerName);

// True when the header describes an uncompressed single-plane picture of this depth with
// sides 1..kMaxSide (the height as an absolute value, or positive only when asked).
bool isPlainPicture(const InfoHeader& header, int bitCount, bool positiveHeight);

// The header a surface keeps and writes: 40 bytes, one plane, the given depth, uncompressed,
// bottom-up (positive height), the image size of its rows, no colour counts; the
// resolution is kept.
InfoHeader normalised(const InfoHeader& header, int bitCount);

// "BM", the file size, two zero words, the offset of the pixels.
void writeFileHeader(uint32_t fileBytes, uint32_t bitsOffset, uint8_t* bytes);

} // namespace dib
