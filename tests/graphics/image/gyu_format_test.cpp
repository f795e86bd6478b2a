// GYU pictures through our writer and the reader: every coding with every kind of key, the
// alpha planes, the extra block, the scramble, and the files the reader refuses.

#include "support/PictureTestFiles.h"

#include "core/Diagnostic.h"
#include "graphics/image/DibFormat.h"
#include "graphics/image/GyuFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The parsed image points into the file's bytes, so file has to stay alive and unmoved while it is
// decoded. The output starts as zeros, which is what pixels that no plane reaches are compared
// with.
Bytes decodeColor(Bytes& file, int32_t key)
{
    UxStaticRandom random;
    const gyu::Image image = gyu::parse(file.data(), file.size());
    Bytes out(gyu::colorDibBytes(image.header), 0);
    gyu::decodeColor(image, key, random, out.data());
    return out;
}

// There is no key and no random generator here: the scramble covers the colour plane, not the
// alpha plane.
Bytes decodeAlpha(Bytes& file)
{
    const gyu::Image image = gyu::parse(file.data(), file.size());
    Bytes out(gyu::alphaDibBytes(image.header), 0);
    gyu::decodeAlpha(image, out.data());
    return out;
}

// Skips the 40-byte header and four bytes for each colour that it states: an 8-bit DIB with 256
// colours has its pixels at 1064, a 24-bit one without colours at 40.
const uint8_t* pixelsOf(const Bytes& dib)
{
    return dib.data() + 40 + 4 * dib::readInfoHeader(dib.data()).clrUsed;
}

// Overwrites four bytes in place without a range check, so at + 4 must not pass the end of the
// vector.
void put32(Bytes& bytes, size_t at, uint32_t value) { std::memcpy(&bytes[at], &value, 4); }

TEST(GyuFormat, EveryCodingWithEveryKey)
{
    const uint32_t codings[] = {gyu::codingRaw, gyu::codingRing, gyu::codingRingToo, gyu::codingLzss2};
    struct Key {
        const char* what;
        int32_t stored;     // in the file
        uint32_t scramble;  // what the packed plane is scrambled with when the stored key is 0
        int32_t given;      // to the decoder
    };
    // A given key of 0 leaves the choice to the file, and another value is used as it is. In the
    // third row the file stores 0, so the picture can be decoded only with the 99 that the caller
    // brings.
    const Key keys[] = {
        {"not scrambled, no key given", gyu::kNotScrambled, 0, 0},
        {"the file's own key", 0x1234567, 0, 0},
        {"the caller's key", gyu::kCallersKey, 99, 99},
        {"a key given over the file's", 0x1234567, 0, 0x1234567},
    };
    for (int bits : {8, 16, 24, 32}) {
        for (uint32_t coding : codings) {
            for (const Key& key : keys) {
                // A width of 7 gives padded rows at three of the depths: 7 bytes become 8, 14
                // become 16 and 21 become 24, while 28 stay as they are.
                gyu::Picture picture = picturetest::gyuPicture(7, 5, bits, coding, key.stored);
                picture.scrambleKey = key.scramble;
                Bytes file = gyu::write(picture);
                // A copy from before decoding, because decodeColor gets the file as writable
                // memory and the last check asks for the same bytes afterwards.
                const Bytes stored = file;
                const Bytes dib = decodeColor(file, key.given);
                const dib::InfoHeader h = dib::readInfoHeader(dib.data());
                EXPECT_EQ(h.width, 7);
                EXPECT_EQ(h.height, 5);
                EXPECT_EQ(h.bitCount, bits);
                EXPECT_EQ(h.sizeImage, uint32_t(picture.pixels.size()));
                EXPECT_EQ(h.clrUsed, bits == 8 ? 256u : 0u);
                EXPECT_EQ(std::memcmp(pixelsOf(dib), picture.pixels.data(), picture.pixels.size()), 0)
                    << bits << " bits, coding " << std::hex << coding << ", " << key.what;
                EXPECT_EQ(file, stored) << "the packed plane is left as it was read";
            }
        }
    }
}

TEST(GyuFormat, AKeyGivenOverridesTheFilesAndAWrongOneDoesNotDecodeThePicture)
{
    // The stored key is 777. Giving 778 has to spoil the pixels, which shows that the given key
    // wins over the stored one.
    gyu::Picture picture = picturetest::gyuPicture(40, 30, 24, gyu::codingRing, 777);
    Bytes file = gyu::write(picture);
    const Bytes wrong = decodeColor(file, 778);
    EXPECT_NE(std::memcmp(pixelsOf(wrong), picture.pixels.data(), picture.pixels.size()), 0);
    // -1 given: the plane is decoded as stored, without exchanges.
    Bytes plain = gyu::write(picturetest::gyuPicture(40, 30, 24, gyu::codingLzss2, gyu::kNotScrambled));
    const Bytes dib = decodeColor(plain, gyu::kNotScrambled);
    EXPECT_EQ(std::memcmp(pixelsOf(dib), picture.pixels.data(), picture.pixels.size()), 0);
}

TEST(GyuFormat, UnknownCodingsLeaveThePixelsZero)
{
    // Both an unscrambled and a scrambled plane are tried. An unknown coding is no error: the DIB
    // has its full size and zero pixels.
    for (int32_t key : {gyu::kNotScrambled, 5}) {
        Bytes file = gyu::write(picturetest::gyuPicture(4, 4, 24, 0x10000000, key));
        const Bytes dib = decodeColor(file, 0);
        const Bytes zeros(12 * 4, 0);
        EXPECT_EQ(std::memcmp(pixelsOf(dib), zeros.data(), zeros.size()), 0);
    }
}

TEST(GyuFormat, StridesOfColourAndAlphaRows)
{
    gyu::Header h{};
    h.bitsPerPixel = 24;
    h.width = 3;
    // Three pixels of 3 bytes are 9, rounded up to 12.
    EXPECT_EQ(gyu::stride(h), 12u);
    h.bitsPerPixel = 8;
    h.width = 1;
    EXPECT_EQ(gyu::stride(h), 4u);
    h.width = 5;
    // An alpha row has one byte for each pixel and is rounded up to a multiple of four like a
    // colour row, so 5 becomes 8.
    EXPECT_EQ(gyu::alphaStride(h), 8u);
}

TEST(GyuFormat, AlphaPlanesAndTheExtraBlock)
{
    for (bool alpha256 : {false, true}) {
        gyu::Picture picture = picturetest::gyuPicture(6, 3, 24, gyu::codingLzss2, 4242);
        picture.alpha = picturetest::alphaRows(6, 3, alpha256, false);
        picture.alpha256 = alpha256;
        Bytes file = gyu::write(picture);
        const gyu::Image image = gyu::parse(file.data(), file.size());
        // The lowest bit says that there is an alpha plane; the second is added when its values
        // use the 256 range.
        EXPECT_EQ(image.header.flags & 3, alpha256 ? 3u : 1u);
        const Bytes dib = decodeAlpha(file);
        const dib::InfoHeader h = dib::readInfoHeader(dib.data());
        EXPECT_EQ(h.bitCount, 8);
        EXPECT_EQ(h.clrUsed, 256u);
        EXPECT_EQ(h.sizeImage, 8u * 3);
        // Entry 200 begins at 40 + 800, and its first byte is blue. The pixels follow the 256
        // entries at 40 + 1024.
        EXPECT_EQ(dib[40 + 4 * 200], 200) << "a grey ramp";
        EXPECT_EQ(std::memcmp(dib.data() + 40 + 1024, picture.alpha.data(), picture.alpha.size()), 0);
    }
    // Low flag byte 0x41: 1024 bytes after the alpha plane; 0x81: an extra block of none.
    for (uint32_t kind : {1u, 2u}) {
        gyu::Picture picture = picturetest::gyuPicture(4, 2, 32, gyu::codingRing, gyu::kNotScrambled);
        picture.alpha = picturetest::alphaRows(4, 2, false, false);
        picture.extraKind = kind;
        // The bytes are supplied for both kinds, but the second kind's file ends with the alpha
        // plane, so the writer leaves them out.
        picture.extra.assign(1024, 0x5A);
        Bytes file = gyu::write(picture);
        const gyu::Image image = gyu::parse(file.data(), file.size());
        EXPECT_EQ(image.header.flags & 0xFF, kind == 1 ? 0x41u : 0x81u);
        EXPECT_EQ(gyu::extraBlockBytes(image.header.flags), kind == 1 ? 1024u : 0u);
        if (kind == 1) {
            ASSERT_NE(image.extra, nullptr);
            EXPECT_EQ(image.extra[1023], 0x5A);
            // The block ends exactly where the file does, so no byte between or after the parts is
            // unaccounted for.
            EXPECT_EQ(image.extra + 1024, file.data() + file.size());
        } else {
            EXPECT_EQ(image.extra, nullptr);
            EXPECT_EQ(image.alpha + image.header.alphaBytes, file.data() + file.size());
        }
    }
}

TEST(GyuFormat, ScrambleAndUnscrambleUndoEachOther)
{
    // One generator serves both calls, so each has to start it again from the key; carried on from
    // the first call, the second would draw other numbers and not undo the exchanges.
    UxStaticRandom random;
    // The short sizes cover an empty plane, a single byte with no partner, and odd and even
    // lengths.
    for (size_t size : {0u, 1u, 2u, 3u, 1000u}) {
        Bytes bytes(size);
        for (size_t i = 0; i < size; ++i)
            bytes[i] = uint8_t(i * 13);
        const Bytes original = bytes;
        gyu::scramble(bytes.data(), bytes.size(), 31337, random);
        // A plane of a few bytes may come out of the scramble unchanged, so a difference is asked
        // for only at 1000.
        if (size >= 1000) {
            EXPECT_NE(bytes, original);
        }
        gyu::unscramble(bytes.data(), bytes.size(), 31337, random);
        EXPECT_EQ(bytes, original) << size;
    }
}

// Planes that pass the end of the data keep what it holds; the rows they do not reach stay
// zero. The header then gives the sizes held.
TEST(GyuFormat, PartsCutShortKeepWhatTheFileHolds)
{
    const gyu::Picture picture = picturetest::gyuPicture(6, 4, 8, gyu::codingRaw, gyu::kNotScrambled);
    const Bytes whole = gyu::write(picture);
    // Six pixels are padded to 8 bytes, and four rows make 32.
    const size_t plane = picture.pixels.size();
    struct Cut {
        const char* what;
        size_t offset;
        uint32_t value;
        size_t size;
        size_t held;
    };
    // Offset 24 is the packed size of the colour plane. Of the 32 bytes the cases hold 29, where
    // header and file agree; 32, where the header claims far more; and 27, where the file ends
    // early.
    const Cut cuts[] = {
        {"a raw plane shorter than its rows", 24, uint32_t(plane - 3), whole.size() - 3, plane - 3},
        {"a colour plane past the end", 24, 0x7FFFFFFFu, whole.size(), plane},
        {"a file cut in its plane", 24, uint32_t(plane), whole.size() - 5, plane - 5},
    };
    for (const Cut& c : cuts) {
        Bytes file = whole;
        put32(file, c.offset, c.value);
        file.resize(c.size);
        const gyu::Image image = gyu::parse(file.data(), file.size());
        EXPECT_EQ(image.header.packedBytes, c.held) << c.what;
        const Bytes dib = decodeColor(file, 0);
        EXPECT_EQ(std::memcmp(pixelsOf(dib), picture.pixels.data(), c.held), 0) << c.what;
        // From the last byte held to the end of the plane the DIB has to be zero.
        EXPECT_EQ(Bytes(pixelsOf(dib) + c.held, pixelsOf(dib) + plane), Bytes(plane - c.held, 0)) << c.what;
    }
    Bytes alpha = whole;
    // The flag and a size of 65536 announce an alpha plane, but the file ends after the colour
    // plane. Nothing is left for it, so the size becomes 0 and the file is still accepted.
    put32(alpha, 4, gyu::codingRaw | gyu::flagAlpha);
    put32(alpha, 28, 0x10000);
    EXPECT_EQ(gyu::parse(alpha.data(), alpha.size()).header.alphaBytes, 0u) << "an alpha plane past the end";
}

// Depths the surfaces do not take and sides of 0 still give a DIB of the picture's header:
// its rows as the DIB reader takes them (none for a side of 0), zero where no plane fills them.
TEST(GyuFormat, AnyDepthAndNoSidesGiveTheirDibs)
{
    struct Shape {
        const char* what;
        int32_t bits, width, height;
        int64_t rowsBytes;
    };
    // For one bit, (40 + 31) / 32 is 2 units, or 8 bytes a row; for 48 bits, (144 + 31) / 32 is 5
    // units, or 20 bytes.
    const Shape shapes[] = {
        {"four bits", 4, 6, 4, 4 * 4},          // rows of (4 x 6 + 31) / 32 x 4 bytes
        {"one bit", 1, 40, 2, 2 * 8},
        {"48 bits", 48, 3, 2, 2 * 20},
        {"no width", 8, 0, 4, 0},
        {"no height", 8, 6, 0, 0},
    };
    for (const Shape& shape : shapes) {
        // The planes and the 256 colours are those of a 6 x 4 picture with 8 bits; only the depth
        // at 12, the width at 16 and the height at 20 are replaced. The colours therefore stay in
        // the DIB at any depth, and the rows begin at 1064.
        Bytes file = gyu::write(picturetest::gyuPicture(6, 4, 8, gyu::codingRing, gyu::kNotScrambled));
        put32(file, 12, uint32_t(shape.bits));
        put32(file, 16, uint32_t(shape.width));
        put32(file, 20, uint32_t(shape.height));
        const Bytes dib = decodeColor(file, 0);
        const dib::PackedDib packed = dib::readPacked(dib.data(), dib.size(), "test");
        EXPECT_EQ(packed.block.header.bitCount, shape.bits) << shape.what;
        EXPECT_EQ(packed.block.header.width, shape.width) << shape.what;
        EXPECT_EQ(packed.rowsOffset, 40u + 1024) << shape.what;
        EXPECT_EQ(packed.rowsBytes, shape.rowsBytes) << shape.what;
        // The size that decodeColor allocates has to match what the DIB reader works out, with no
        // bytes to spare.
        EXPECT_EQ(dib.size(), packed.rowsOffset + size_t(packed.rowsBytes)) << shape.what;
    }
}

TEST(GyuFormat, DamagedFilesAreRefused)
{
    const Bytes good = gyu::write(picturetest::gyuPicture(6, 4, 8, gyu::codingRaw, gyu::kNotScrambled));
    struct Damage {
        const char* what;
        size_t offset;
        uint32_t value;
    };
    // Each case changes one field of a good file. 32769 is the first side past the limit. 0x10008
    // has 8 in its low 16 bits, so a depth cut down to the 16-bit field of a DIB header would pass
    // for 8.
    const Damage damages[] = {
        {"no magic", 0, 0x1A555948u},
        {"257 colours", 32, 257},
        {"a negative width", 16, 0xFFFFFFFEu},
        {"a negative height", 20, 0xFFFFFFFFu},
        {"a side beyond 32768", 16, 32769},
        {"a negative depth", 12, 0xFFFFFFF8u},
        {"a depth no DIB header holds", 12, 0x10008},
        {"no colour plane", 24, 0},
    };
    for (const Damage& d : damages) {
        // A new copy each time, so that the damages do not add up.
        Bytes file = good;
        put32(file, d.offset, d.value);
        EXPECT_THROW(decodeColor(file, 0), CannotReadException) << d.what;
    }
    const Bytes trueColour = gyu::write(picturetest::gyuPicture(6, 4, 24, gyu::codingRaw, gyu::kNotScrambled));
    Bytes noColours = trueColour;
    // The depth becomes 8 while the colour count stays at the 0 of a true-colour picture.
    put32(noColours, 12, 8);
    EXPECT_THROW(decodeColor(noColours, 0), CannotReadException) << "an 8-bit picture without colours";
    Bytes manyColours = trueColour;
    // 256 colours need 1024 bytes, but only 4 rows of 20 bytes follow the header.
    put32(manyColours, 32, 256);
    EXPECT_THROW(decodeColor(manyColours, 0), CannotReadException) << "more colours than the file holds";
    Bytes noMasks = trueColour;
    put32(noMasks, 4, gyu::codingRaw | gyu::flagBitFields);
    EXPECT_THROW(decodeColor(noMasks, 0), CannotReadException) << "bit fields without their masks";
}

} // namespace
