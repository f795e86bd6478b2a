#include "graphics/image/BmpFormat.h"

#include <algorithm>
#include <cstdlib>

namespace bmp {

namespace {

constexpr const char* kReader = "FCDib - create";
// A rows block for a header that needs none (no bits per pixel) still holds a word.
constexpr int64_t kSmallestRowsBlock = 4;
// Blocks of 2 GB and more are no pictures for a 32-bit process.
constexpr int64_t kLargestRowsBlock = 0x7FFFF000;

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
    file.block = dib::readHeaderBlock(reader, dib::ShortTable::zeroFilled);
    const dib::InfoHeader& h = file.block.header;
    if (h.width < 1 || h.width > dib::kMaxSide || h.height == 0 || std::llabs(int64_t(h.height)) > dib::kMaxSide)
        reader.refuse("画像の大きさが範囲外です");
    file.rowsOffset = file.block.endOffset;
    const int64_t pixelBytes = int64_t(fileBytes) - int64_t(bitsOffset);
    if (pixelBytes <= 0)
        reader.refuse("画素データの長さがファイルと合いません");
    const int64_t held = file.rowsOffset < size ? std::min<int64_t>(pixelBytes, int64_t(size - file.rowsOffset)) : 0;
    file.rowsHeld = size_t(held);
    file.rowsBytes = std::min(pixelBytes, std::max({dib::correctedRowsBytes(h), held, kSmallestRowsBlock}));
    if (file.rowsBytes > kLargestRowsBlock)
        reader.refuse("画素データが大きすぎます");
    return file;
}

} // namespace bmp
