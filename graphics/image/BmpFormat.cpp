#include "graphics/image/BmpFormat.h"

#include <cstdlib>

namespace bmp {

namespace {

constexpr const char* kReader = "FCDib - create";

bool isDepth(int bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

} // namespace

bool isBmp(const uint8_t* data, size_t size) { return size >= 2 && data[0] == 'B' && data[1] == 'M'; }

File read(const uint8_t* data, size_t size)
{
    ByteReader reader(data, size, kReader);
    if (reader.u16le() != 0x4D42)
        reader.refuse("BMP ファイルではありません");
    const uint32_t fileBytes = reader.u32le();
    reader.skip(4);
    const uint32_t bitsOffset = reader.u32le();
    File file{};
    file.block = dib::readHeaderBlock(reader);
    const dib::InfoHeader& h = file.block.header;
    if (h.width < 1 || h.width > dib::kMaxSide || h.height == 0 || std::llabs(int64_t(h.height)) > dib::kMaxSide)
        reader.refuse("画像の大きさが範囲外です");
    if (!isDepth(h.bitCount) || h.planes != 1)
        reader.refuse("画素のビット数が扱えません");
    if (h.compression != dib::kRgb && h.compression != dib::kBitFields)
        reader.refuse("圧縮された画素は扱えません");
    file.rowsOffset = reader.offset();
    file.rowsBytes = int64_t(fileBytes) - int64_t(bitsOffset);
    if (file.rowsBytes <= 0 || uint64_t(file.rowsBytes) > reader.remaining())
        reader.refuse("画素データの長さがファイルと合いません");
    if (dib::imageBytes(h) > file.rowsBytes)
        reader.refuse("画素データが画像の大きさに足りません");
    return file;
}

} // namespace bmp
