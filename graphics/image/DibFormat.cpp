#include "graphics/image/DibFormat.h"

#include <cstdlib>

namespace dib {

namespace {

uint32_t read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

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

} // namespace

InfoHeader readInfoHeader(const uint8_t* b)
{
    return {read32(b), int32_t(read32(b + 4)), int32_t(read32(b + 8)), read16(b + 12), read16(b + 14), read32(b + 16),
        read32(b + 20), int32_t(read32(b + 24)), int32_t(read32(b + 28)), read32(b + 32), read32(b + 36)};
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

int64_t rowBytes(int64_t width, int bitCount) { return (width * bitCount + 31) / 32 * 4; }

int64_t imageBytes(const InfoHeader& header)
{
    return rowBytes(header.width, header.bitCount) * std::llabs(int64_t(header.height));
}

bool isPlainPicture(const InfoHeader& header, int bitCount, bool positiveHeight)
{
    const int64_t height = header.height;
    return header.size >= uint32_t(kInfoHeaderBytes) && header.planes == 1 && header.bitCount == bitCount
        && header.compression == kRgb && header.width >= 1 && header.width <= kMaxSide
        && (positiveHeight ? height >= 1 : height != 0) && std::llabs(height) <= kMaxSide;
}

InfoHeader normalised(const InfoHeader& header, int bitCount)
{
    InfoHeader out{};
    out.size = kInfoHeaderBytes;
    out.width = header.width;
    out.height = header.height < 0 ? -header.height : header.height;
    out.planes = 1;
    out.bitCount = static_cast<uint16_t>(bitCount);
    out.compression = kRgb;
    out.xPelsPerMeter = header.xPelsPerMeter;
    out.yPelsPerMeter = header.yPelsPerMeter;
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
