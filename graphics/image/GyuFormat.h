#pragma once
// GYU pictures, the engine's own image file (all integers 32-bit little-endian):
//   0 magic "GYU" 0x1A, 4 flags, 8 key, 12 bits per pixel, 16 width, 20 height,
//   24 packed size of the colour plane, 28 packed size of the alpha plane,
//   32 a colour count n and n entries of blue, green, red, reserved,
//   then the colour plane, the alpha plane (flag bit 0), and an extra block (low flag byte
//   64 or more: 1024 bytes when bits 6-7 are 1, else none).
// The colour plane is the rows of a bottom-up DIB, raw or packed with either LZSS format;
// packed planes may be scrambled by byte exchanges at positions drawn from MT19937 seeded
// with the key. The alpha plane, one byte per pixel in rows padded to 4, is packed with the
// ring format and never scrambled. Pure code over (pointer, size); the writer makes the test
// pictures.

#include "core/values/UxStaticRandom.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gyu {

constexpr uint32_t kMagic = 0x1A555947;
constexpr size_t kHeaderBytes = 36;   // the eight values and the colour count
constexpr uint32_t kMaxColors = 256;
constexpr size_t kExtraBlockBytes = 1024;

enum : uint32_t {
    flagAlpha = 0x1,          // an alpha plane follows
    flagAlpha256 = 0x2,       // with flagAlpha: it holds 0..255, else the 17 levels 0..16
    flagCallersKey = 0x1000,  // set by the reader: the file's key was 0 and the caller's was taken
    flagBitFields = 0x8000,   // the colour table holds the three masks
    codingMask = 0xFFFF0000,
    codingRaw = 0x01000000,
    codingRing = 0x02000000,      // format A
    codingRingToo = 0x04000000,   // format A as well
    codingLzss2 = 0x08000000,     // format B
};

// Keys: -1 the packed plane is not scrambled; 0 in a file, the caller's key applies.
constexpr int32_t kNotScrambled = -1;
constexpr int32_t kCallersKey = 0;

struct Header {
    uint32_t magic;
    uint32_t flags;
    int32_t key;
    int32_t bitsPerPixel;
    int32_t width;
    int32_t height;
    uint32_t packedBytes;
    uint32_t alphaBytes;
    uint32_t colorCount;
};

bool isGyu(const uint8_t* data, size_t size);   // begins with the magic

// The header and the colour count; a file without the magic or with more than 256 colours
// is refused (CannotReadException). What the picture itself must be is checkPicture's: a
// file is read whole before its key tells whether it is decoded at all.
Header readHeader(const uint8_t* data, size_t size);
// Why the decoders cannot make a DIB of the picture, or null when they can: sides outside
// 0..32768, depths that no DIB header holds, a picture of up to 8 bits without colours, bit
// fields without their three masks, rows of 2 GB or more, an empty colour plane. A side of 0
// gives a DIB without rows. sidesFault is the first of these alone, all the alpha plane
// needs. checkPicture and checkSides refuse (CannotReadException) with it.
const char* pictureFault(const Header& header);
const char* sidesFault(const Header& header);
void checkPicture(const Header& header);
void checkSides(const Header& header);

size_t extraBlockBytes(uint32_t flags);
bool hasAlpha(const Header& header);
// The colour table, the two planes and the extra block, in 64 bits: sizes from the file.
uint64_t bodyBytes(const Header& header);
// The bytes of a file that its walk reads, from the file's first kHeaderBytes (or fewer):
// the header and the parts it gives. Refuses what readHeader refuses.
uint64_t fileBytes(const uint8_t* head, size_t size);
// ((bits per pixel / 8) x width + 3) & ~3, and ((width + 3) & ~3) for the alpha plane.
size_t stride(const Header& header);
size_t alphaStride(const Header& header);
// The rows of the colour DIB as the DIB reader takes them: stride x height bytes, or, where
// that is 0 (below 8 bits), whole rows of the depth.
int64_t dibRowsBytes(const Header& header);

// The parts of a file, borrowed. The packed colour plane is written to while it is decoded
// with a key (unscrambled, then scrambled back).
struct Image {
    Header header;
    const uint8_t* colors;   // colorCount entries of 4 bytes
    uint8_t* packed;         // packedBytes
    const uint8_t* alpha;    // alphaBytes, null without an alpha plane
    const uint8_t* extra;    // extraBytes of the extra block, null without one
    size_t extraBytes;
};
// The walk of a file's bytes as the game reads them: readHeader, the colour table (inside the
// data, else the reader's failure), then the colour plane, the alpha plane (flag bit 0) and
// the extra block, each cut where the data end: a file cut short keeps what it holds, and the
// header gives the sizes held. A stored key of 0 becomes callerKey, with flagCallersKey.
Image parse(uint8_t* data, size_t size, int32_t callerKey = kCallersKey);

// A packed DIB of the colour picture: header, colours, dibRowsBytes (for a header that
// passed checkPicture).
size_t colorDibBytes(const Header& header);
// checkPicture, then the pixels of the plane of stride x height bytes. A key of 0 means the
// header's key; -1 decodes without exchanges. `out` holds colorDibBytes, zeroed; unknown
// codings leave the pixels zero, and a plane that ends before its rows (raw or packed) leaves
// the rest zero. The packed plane is left as it was.
void decodeColor(const Image& image, int32_t key, UxStaticRandom& random, uint8_t* out);

// A packed 8-bit DIB of the alpha plane with a grey ramp of 256 colours; `out` holds
// alphaDibBytes (for a header that passed checkSides), zeroed.
size_t alphaDibBytes(const Header& header);
void decodeAlpha(const Image& image, uint8_t* out);

// The byte exchanges: unscramble before decoding, scramble to store (the same pairs in the
// reverse order). Nothing for fewer than 2 bytes.
void unscramble(uint8_t* packed, size_t bytes, uint32_t key, UxStaticRandom& random);
void scramble(uint8_t* packed, size_t bytes, uint32_t key, UxStaticRandom& random);

// What the writer stores.
struct Picture {
    int32_t bitsPerPixel = 24;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> colors;   // 4 bytes per entry; the three masks with bitFields
    bool bitFields = false;
    std::vector<uint8_t> pixels;   // bottom-up rows of stride bytes
    uint32_t coding = codingRing;
    int32_t key = kNotScrambled;   // as stored
    uint32_t scrambleKey = 0;      // the packed plane's key when the stored key is 0
    std::vector<uint8_t> alpha;    // rows of alphaStride bytes, or empty
    bool alpha256 = false;
    uint32_t extraKind = 0;        // flag bits 6-7
    std::vector<uint8_t> extra;    // the extra block's bytes (kind 1)
};
std::vector<uint8_t> write(const Picture& picture);

} // namespace gyu
