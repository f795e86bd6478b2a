#include "graphics/image/BmpFormat.h"

#include <algorithm>
#include <cstdlib>

namespace bmp {

namespace {

constexpr const char* kReader = "FCDib - create";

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
    file.rowsOffset = reader.offset();
    const int64_t pixelBytes = int64_t(fileBytes) - int64_t(bitsOffset);
    if (pixelBytes <= 0)
        reader.refuse("画素データの長さがファイルと合いません");
    if (reader.atEnd())
        reader.refuse("画素データがありません");
    // A file cut short keeps the rows it holds.
    file.rowsBytes = std::min<int64_t>(pixelBytes, int64_t(reader.remaining()));
    return file;
}

} // namespace bmp
