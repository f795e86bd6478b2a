// Every prefix of a file of each format, in a buffer that ends at a guard page: a format that
// must be whole refuses each cut with the reader's failure; the others, which keep what the
// cut leaves them, give at most the bytes of the whole. None reads past the cut.

#include "support/GuardedBuffer.h"
#include "support/PackTestData.h"
#include "support/PictureTestFiles.h"

#include "core/Diagnostic.h"
#include "graphics/image/BmpFormat.h"
#include "graphics/image/DibFormat.h"
#include "graphics/image/Lzss2.h"
#include "graphics/image/LzssRing.h"
#include "graphics/image/SerialForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The reader as the engine calls it; it throws, or returns the bytes it made.
using Reader = std::function<size_t(uint8_t* data, size_t size)>;

struct Format {
    const char* name;
    Bytes whole;
    Reader read;
    bool endsByItself;   // must be whole: a cut is always refused
};

Bytes bmpFile()
{
    Bytes info(40 + 16 + 8, 0);
    dib::InfoHeader h{40, 4, 2, 1, 8, 0, 0, 0, 0, 4, 0};
    dib::writeInfoHeader(h, info.data());
    Bytes file(14);
    dib::writeFileHeader(uint32_t(14 + info.size()), 14 + 56, file.data());
    file.insert(file.end(), info.begin(), info.end());
    return file;
}

std::vector<Format> formats()
{
    const Bytes plain = packtest::bytesOf(packtest::Kind::picture, 3000);
    Bytes ring(lzss::RingEncoder::worstCase(plain.size()));
    lzss::RingEncoder ringEncoder;
    ring.resize(ringEncoder.encode(lzss::Pairs::formatA, ring.data(), ring.size(), plain.data(), plain.size()));
    Bytes formatB(lzss2::Encoder::worstCase(plain.size()));
    lzss2::Encoder encoderB;
    formatB.resize(encoderB.encode(formatB.data(), formatB.size(), plain.data(), plain.size()));
    gyu::Picture gyuPicture = picturetest::gyuPicture(9, 5, 24, gyu::codingLzss2, 99);
    gyuPicture.alpha = picturetest::alphaRows(9, 5, false, false);
    Bytes serial(40 + 1024 + 4 * 2, 0);
    dib::writeInfoHeader(dib::InfoHeader{40, 3, 2, 1, 8, 0, 8, 0, 0, 0, 0}, serial.data());
    const size_t capacity = plain.size();
    const Bytes bmp = bmpFile();
    return {
        {"format A", ring,
            [capacity](uint8_t* d, size_t n) {
                Bytes out(capacity);
                return lzss::decode(out.data(), capacity, d, n);
            },
            false},
        {"format B", formatB,
            [capacity](uint8_t* d, size_t n) {
                Bytes out(capacity);
                return lzss2::decode(out.data(), capacity, d, n);
            },
            false},
        {"MCG", mcg::write(picturetest::mcgPicture(20, 9, 8, 256)),
            [](uint8_t* d, size_t n) {
                const mcg::Header h = mcg::readHeader(d, n);
                Bytes out(mcg::packedDibBytes(h));
                mcg::decode(d, n, h, out.data());
                return out.size();
            },
            false},
        {"GYU", gyu::write(gyuPicture),
            [](uint8_t* d, size_t n) {
                UxStaticRandom random;
                const gyu::Image image = gyu::parse(d, n);
                Bytes colour(gyu::colorDibBytes(image.header)), alpha(gyu::alphaDibBytes(image.header));
                gyu::decodeColor(image, 0, random, colour.data());
                gyu::decodeAlpha(image, alpha.data());
                return colour.size();
            },
            false},
        {"BMP", bmp, [](uint8_t* d, size_t n) { return size_t(bmp::read(d, n).rowsBytes); }, false},
        {"packed DIB", Bytes(bmp.begin() + 14, bmp.end()),
            [](uint8_t* d, size_t n) { return size_t(dib::readPacked(d, n, "truncated").rowsBytes); }, true},
        {"serial form", serial,
            [](uint8_t* d, size_t n) { return serialform::formBytes(d, n, 8, 1024, n, "truncated"); }, true},
    };
}

TEST(TruncatedFiles, EveryPrefixFailsCleanly)
{
    for (const Format& format : formats()) {
        Bytes whole = format.whole;
        const size_t full = format.read(whole.data(), whole.size());
        for (size_t cut = 0; cut < format.whole.size(); ++cut) {
            const GuardedBuffer prefix(format.whole.data(), cut);
            if (format.endsByItself) {
                EXPECT_THROW(format.read(prefix.begin(), cut), CannotReadException) << format.name << " cut at " << cut;
                continue;
            }
            try {
                EXPECT_LE(format.read(prefix.begin(), cut), full) << format.name << " cut at " << cut;
            } catch (const CannotReadException&) {
                // refused: as clean as a short result
            }
        }
    }
}

} // namespace
