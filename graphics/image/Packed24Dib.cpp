#include "graphics/image/Packed24Dib.h"

#include "graphics/kernels/PixelConvert.h"

namespace packed24 {

void writeHeader(const dib::InfoHeader& stored, uint8_t* bytes)
{
    dib::writeInfoHeader(dib::normalised(stored, 24), bytes);
}

int64_t dibBytes(int width, int height)
{
    return dib::kInfoHeaderBytes + int64_t(convert::packedRowBytes(width)) * height;
}

void writeDib(const dib::InfoHeader& stored, const uint8_t* bits32, int width, int height, uint8_t* out)
{
    writeHeader(stored, out);
    convert::pack32To24(bits32, width, height, out + dib::kInfoHeaderBytes);
}

} // namespace packed24
