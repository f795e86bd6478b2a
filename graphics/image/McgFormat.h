#pragma once
// MCG pictures: a 64-byte header (all numbers 32-bit little-endian), the three masks for bit
// fields, a colour table of blue, green, red and a flag byte per entry, then the rows packed
// with the ring LZSS in MCG's reference layout, top row first. Decoding gives a packed DIB:
// the 40-byte header, the masks, the colours with their flag bytes cleared, the rows turned
// bottom-up. Pure code over (pointer, size); the writer makes the test pictures.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mcg {

constexpr size_t kHeaderBytes = 64;
constexpr uint32_t kMaxColors = 256;

struct Header {
    int32_t width;
    int32_t height;
    uint16_t bitsPerPixel;     // the low 16 bits of the field
    uint32_t unpackedBytes;    // of the rows
    uint32_t colorCount;
    uint32_t compression;      // 0 plain, 3 bit fields
};

bool isMcg(const uint8_t* data, size_t size);   // begins with "MCG "

// Refuses (CannotReadException) what the decoder cannot hold within its block: sides outside
// 0..32768, more than 256 colours or none for a depth up to 8, a table or masks past the end,
// and an unpacked size that does not cover the rows that are turned or that the DIB reads, or
// passes 2 GB. Any other depth is decoded as it stands (a surface takes only 8, 24 and 32
// bits); a side or a depth of 0 gives a DIB without rows.
Header readHeader(const uint8_t* data, size_t size);

// Bytes of a turned row: bits per pixel x width / 8, rounded up to a multiple of 4.
int64_t rowBytes(const Header& header);
// 40 + masks + 4 x colours + the unpacked size.
size_t packedDibBytes(const Header& header);

// Writes the packed DIB into `out`, packedDibBytes(header) zeroed bytes. The packed rows end
// where the data end (a lone last byte of a reference is passed over) or where the unpacked
// size is reached; rows not reached stay zero.
void decode(const uint8_t* data, size_t size, const Header& header, uint8_t* out);

// The colour table as the palette operations read and rewrite it, whatever the rest of the
// header: the count stored at offset 44 (0 when the data end inside it) and the entries of 4
// bytes from offset 64 (where the masks lie with bit fields), of which only the bytes inside
// the data are read.
constexpr size_t kColorCountOffset = 44;
constexpr size_t kPaletteOffset = kHeaderBytes;
uint32_t storedColors(const uint8_t* data, size_t size);
// Of the count's entries, the bytes a range of rangeBytes holds.
size_t heldPaletteBytes(uint32_t count, uint64_t rangeBytes);
// All 256 flags 0, then flag i the fourth byte of entry i for the stored count's entries.
void readPaletteFlags(const uint8_t* data, size_t size, int flags[256]);

// What the writer stores: rows top row first, rowBytes each.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitsPerPixel = 8;
    uint32_t compression = 0;
    uint32_t masks[3] = {};             // with compression 3
    std::vector<uint8_t> colors;        // 4 bytes per entry, the flag byte last
    std::vector<uint8_t> rows;
};
std::vector<uint8_t> write(const Picture& picture);

} // namespace mcg
