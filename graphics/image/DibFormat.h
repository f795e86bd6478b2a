#pragma once
// The 40-byte bitmap info header as bytes: reading, the checks that decide whether a header
// describes a picture the surfaces can take, the normalised header they write out, and the
// 14-byte file header of BMP files. Pure code; all numbers little-endian.

#include <cstdint>

namespace dib {

constexpr int kInfoHeaderBytes = 40;
constexpr int kFileHeaderBytes = 14;
constexpr int kColorTableBytes = 1024; // 256 entries of blue, green, red, reserved
constexpr uint32_t kRgb = 0;           // no compression
constexpr uint32_t kBitFields = 3;

// The largest side the surfaces accept; well below what would overflow 32-bit sizes.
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

InfoHeader readInfoHeader(const uint8_t* bytes);
void writeInfoHeader(const InfoHeader& header, uint8_t* bytes);

// Bytes of one row: bitCount * width bits rounded up to whole 32-bit words.
int64_t rowBytes(int64_t width, int bitCount);
// rowBytes * |height|, in 64 bits.
int64_t imageBytes(const InfoHeader& header);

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
