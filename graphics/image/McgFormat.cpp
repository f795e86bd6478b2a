#include "graphics/image/McgFormat.h"

#include "core/ByteReader.h"
#include "graphics/image/DibFormat.h"
#include "graphics/image/LzssRing.h"

#include <algorithm>
#include <cstring>

namespace mcg {

namespace {

constexpr const char* kReader = "FCMcg - decodeMemory";
constexpr size_t kMasksOffset = kHeaderBytes;
constexpr uint32_t kBitFields = 3;

size_t maskBytes(const Header& h) { return h.compression == kBitFields ? dib::kMaskBytes : 0; }
size_t packedOffset(const Header& h) { return kHeaderBytes + maskBytes(h) + 4 * size_t(h.colorCount); }

void put32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = uint8_t(v >> (8 * i));
}

} // namespace

bool isMcg(const uint8_t* data, size_t size) { return size >= 4 && std::memcmp(data, "MCG ", 4) == 0; }

int64_t rowBytes(const Header& h) { return (int64_t(h.bitsPerPixel) * h.width / 8 + 3) & ~int64_t(3); }

size_t packedDibBytes(const Header& h)
{
    return dib::kInfoHeaderBytes + maskBytes(h) + 4 * size_t(h.colorCount) + h.unpackedBytes;
}

Header readHeader(const uint8_t* data, size_t size)
{
    ByteReader reader(data, size, kReader);
    if (!isMcg(reader.bytes(4), 4))
        reader.refuse("MCG ファイルではありません");
    reader.seek(28);
    Header h;
    h.width = reader.i32le();
    h.height = reader.i32le();
    h.bitsPerPixel = uint16_t(reader.u32le());
    h.unpackedBytes = reader.u32le();
    h.colorCount = reader.u32le();
    reader.skip(4);
    h.compression = reader.u32le();
    reader.seek(kHeaderBytes);
    // A side or a depth of 0 gives a DIB without rows.
    if (h.width < 0 || h.width > dib::kMaxSide || h.height < 0 || h.height > dib::kMaxSide)
        reader.refuse("画像の大きさが範囲外です");
    // The DIB reads a table of 2 to the depth entries where the count is 0.
    if (h.colorCount > kMaxColors || (h.bitsPerPixel <= 8 && h.colorCount == 0))
        reader.refuse("色数が正しくありません");
    // Both the turned rows and the rows the DIB reads lie in the unpacked block.
    dib::InfoHeader rows{};
    rows.width = h.width;
    rows.height = h.height;
    rows.bitCount = h.bitsPerPixel;
    const int64_t needed = std::max(rowBytes(h) * h.height, dib::imageBytes(rows));
    if (int64_t(h.unpackedBytes) < needed)
        reader.refuse("展開後の大きさが画像に足りません");
    if (uint64_t(h.unpackedBytes) + dib::kColorTableBytes + 64 > 0x7FFFFFFFu)
        reader.refuse("展開後の大きさが大きすぎます");
    if (packedOffset(h) > size)
        reader.refuse("色テーブルがデータの外にあります");
    return h;
}

void decode(const uint8_t* data, size_t size, const Header& h, uint8_t* out)
{
    const size_t masks = maskBytes(h), colors = 4 * size_t(h.colorCount);
    dib::InfoHeader info = dib::pictureHeader(h.width, h.height, h.bitsPerPixel);
    info.compression = h.compression;
    info.clrUsed = h.colorCount;
    dib::writeInfoHeader(info, out);
    // The table is read from offset 64 also where the masks lie.
    std::memcpy(out + dib::kInfoHeaderBytes, data + kMasksOffset, masks);
    uint8_t* table = out + dib::kInfoHeaderBytes + masks;
    std::memcpy(table, data + kMasksOffset, colors);
    uint8_t* rows = table + colors;
    const size_t start = packedOffset(h);
    lzss::decodeMcg(rows, h.unpackedBytes, data + start, size - start);
    // Top row first becomes bottom row first (rows of under a byte are not turned).
    const size_t row = size_t(rowBytes(h));
    std::vector<uint8_t> scratch(row);
    for (int32_t y = 0; row != 0 && y < h.height / 2; ++y) {
        uint8_t* upper = rows + size_t(y) * row;
        uint8_t* lower = rows + size_t(h.height - 1 - y) * row;
        std::memcpy(scratch.data(), upper, row);
        std::memcpy(upper, lower, row);
        std::memcpy(lower, scratch.data(), row);
    }
    for (uint32_t i = 0; i < h.colorCount; ++i)
        table[4 * i + 3] = 0;
}

uint32_t storedColors(const uint8_t* data, size_t size)
{
    // A count that the data do not hold whole is none.
    if (size < kColorCountOffset + 4)
        return 0;
    ByteReader reader(data, size, "FCMcg - colorCount");
    reader.seek(kColorCountOffset);
    return reader.u32le();
}

size_t heldPaletteBytes(uint32_t count, uint64_t rangeBytes)
{
    if (rangeBytes <= kPaletteOffset)
        return 0;
    return size_t(std::min<uint64_t>(4 * uint64_t(count), rangeBytes - kPaletteOffset));
}

void readPaletteFlags(const uint8_t* data, size_t size, int flags[256])
{
    const uint32_t count = storedColors(data, size);
    for (uint32_t i = 0; i < 256; ++i) {
        const size_t flag = kPaletteOffset + 4 * size_t(i) + 3;
        flags[i] = i < count && flag < size ? data[flag] : 0;
    }
}

std::vector<uint8_t> write(const Picture& p)
{
    Header h{p.width, p.height, p.bitsPerPixel, 0, uint32_t(p.colors.size() / 4), p.compression};
    h.unpackedBytes = uint32_t(rowBytes(h) * p.height);
    std::vector<uint8_t> out(packedOffset(h));
    std::memcpy(out.data(), "MCG ", 4);
    put32(out, 28, uint32_t(p.width));
    put32(out, 32, uint32_t(p.height));
    put32(out, 36, p.bitsPerPixel);
    put32(out, 40, h.unpackedBytes);
    put32(out, 44, h.colorCount);
    put32(out, 52, p.compression);
    size_t at = kHeaderBytes;
    if (p.compression == kBitFields) {
        for (uint32_t mask : p.masks) {
            put32(out, at, mask);
            at += 4;
        }
    }
    std::copy(p.colors.begin(), p.colors.end(), out.begin() + long(at));
    std::vector<uint8_t> rows(h.unpackedBytes, 0);
    std::copy_n(p.rows.begin(), std::min(p.rows.size(), rows.size()), rows.begin());
    std::vector<uint8_t> packed(lzss::RingEncoder::worstCase(rows.size()));
    lzss::RingEncoder encoder;
    packed.resize(encoder.encode(lzss::Pairs::mcg, packed.data(), packed.size(), rows.data(), rows.size()));
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

} // namespace mcg
