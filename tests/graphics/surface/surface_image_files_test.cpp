// Image files into both surfaces: GYU pictures with their alpha planes, keys and placeholders,
// PNG pictures of every colour type and JPEG pictures through the libraries, and the files
// the loaders hand on to the DIB readers.

#include "support/LibraryPictures.h"
#include "support/PictureTestFiles.h"
#include "support/SurfaceTestHelpers.h"
#include "support/TestPaths.h"

#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/FCVSurface24.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Returns the full path for the load that follows. A repeated name replaces the earlier file, so
// loops over cases can use one name.
std::string writeScratch(const std::string& name, const Bytes& bytes)
{
    const std::string path = testsupport::scratchDir() + "\\" + name;
    testsupport::writeFileBytes(path, std::string(bytes.begin(), bytes.end()));
    return path;
}

using surfacetest::pixelOf;

// A 24-bit GYU picture whose pixel (x, y) has blue x, green y, red 100.
gyu::Picture colourPicture(int width, int height, uint32_t coding, int32_t key)
{
    gyu::Picture p = picturetest::gyuPicture(width, height, 24, coding, key);
    // Rounds the row up to a multiple of 4 bytes: 6 pixels take 18 and get 20.
    const size_t stride = (size_t(3 * width) + 3) & ~size_t(3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows are kept bottom first, so y = height - 1 lies at the start of the buffer and y
            // = 0 in its last row.
            uint8_t* pixel = p.pixels.data() + size_t(height - 1 - y) * stride + 3 * size_t(x);
            pixel[0] = uint8_t(x);
            pixel[1] = uint8_t(y);
            pixel[2] = 100;
        }
    return p;
}

TEST(SurfaceImageFiles, GyuIntoThirtyTwoBits)
{
    struct Case {
        const char* what;
        bool alpha, alpha256;
        int flags;
        DWORD result;
    };
    // The alpha plane is either absent, given as levels 0 to 16, given as whole bytes, or present
    // in the file but refused by the caller's flag. The result carries the file's bit count, 24,
    // along with a flag for the kind of plane loaded.
    const Case cases[] = {
        {"no alpha plane", false, false, 0, 24},
        {"17 levels", true, false, 0, FCVSurface24::loadAlpha17 | 24},
        {"bytes", true, true, 0, FCVSurface24::loadAlpha256 | 24},
        {"the plane left out", true, false, FCVSurface24::loadWithoutAlpha, 24},
    };
    for (const Case& c : cases) {
        gyu::Picture picture = colourPicture(6, 4, gyu::codingLzss2, 0x2468);
        if (c.alpha) {
            picture.alpha = picturetest::alphaRows(6, 4, c.alpha256, true);
            picture.alpha256 = c.alpha256;
        }
        const std::string name = writeScratch("colour.gyu", gyu::write(picture));
        FCVSurface24 surface(1, 1);
        surface.loadFile(name.c_str(), c.flags, 0);
        ASSERT_EQ(surface.width(), 6) << c.what;
        // Pixel (5, 3) is red 100 (0x64), green 3, blue 5, with the fourth byte 0. It sits in the
        // last column and row, so a wrong stride or row order changes it.
        EXPECT_EQ(pixelOf(surface, 5, 3), 0x00640305u) << c.what;
        EXPECT_EQ(surface.loadResult(), c.result) << c.what;
        FCVSurface* plane = surface.alphaSurface();
        // Here a nonzero flag is loadWithoutAlpha, and the surface must then have no plane, just
        // as with a file that holds none.
        if (!c.alpha || c.flags != 0) {
            EXPECT_EQ(plane, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(plane, nullptr) << c.what;
        if (c.alpha256) {
            EXPECT_EQ(plane->getPixel(5, 1), 5 * 40 + 1) << c.what;
        } else {
            // Levels are spread over the byte range as the level times 16: 1 gives 16 and 8 gives
            // 128. Level 16 would be 256, one too many for a byte, and becomes 255.
            EXPECT_EQ(plane->getPixel(0, 0), 255) << "a stray byte above 16 counts as 16";
            EXPECT_EQ(plane->getPixel(1, 0), 16) << "level 1";
            EXPECT_EQ(plane->getPixel(5, 3), 128) << "level 8";
        }
    }
}

TEST(SurfaceImageFiles, GyuIntoEightBits)
{
    // Both kinds of plane run through the same 8-bit picture; unlike the 32-bit load, this one
    // reports the kind through hasAlpha256.
    for (bool alpha256 : {false, true}) {
        gyu::Picture picture = picturetest::gyuPicture(5, 3, 8, gyu::codingRing, 77);
        picture.alpha = picturetest::alphaRows(5, 3, alpha256, true);
        picture.alpha256 = alpha256;
        const std::string name = writeScratch("indexed.gyu", gyu::write(picture));
        FCVSurface surface(1, 1, 0);
        surface.loadFile(name.c_str(), 0, 0);
        ASSERT_EQ(surface.width(), 5);
        EXPECT_EQ(surface.getPixel(4, 2), picturetest::patternByte(4, 2, 0));
        // The palette is checked at one entry: number 3 has green 252.
        EXPECT_EQ(surface.colorTable()[3].rgbGreen, 255 - 3);
        ASSERT_NE(surface.alphaSurface(), nullptr);
        EXPECT_EQ(surface.hasAlpha256(), alpha256);
        EXPECT_EQ(surface.alphaSurface()->getPixel(0, 0), alpha256 ? 0 : 16) << "clamped to 16 levels";
        // The 8-bit surface keeps the levels as they are, so 6 stays 6 and a stray larger byte is
        // cut to 16. Code that reads the plane has to ask hasAlpha256 before it takes a value for
        // a level or a byte.
        EXPECT_EQ(surface.alphaSurface()->getPixel(4, 2), alpha256 ? 4 * 40 + 2 : 6);
    }
}

TEST(SurfaceImageFiles, GyuKeysAndTheirPlaceholders)
{
    // A file that leaves the key to the caller: given, it decodes and says so.
    gyu::Picture picture = colourPicture(4, 4, gyu::codingRing, gyu::kCallersKey);
    // The pixels are scrambled with 31 while the key field says that the caller supplies it, so
    // the load works with 31 as its third argument.
    picture.scrambleKey = 31;
    const std::string keyed = writeScratch("keyed.gyu", gyu::write(picture));
    FCVSurface24 surface(1, 1);
    surface.loadFile(keyed.c_str(), 0, 31);
    EXPECT_EQ(pixelOf(surface, 2, 1), 0x00640102u);
    // The extra flag tells the caller that the key it passed was needed.
    EXPECT_EQ(surface.loadResult(), FCVSurface24::loadUsedCallersKey | 24);

    // Without a key anywhere: black with green rows 0, 3, ..., and every third row 255.
    gyu::Picture keyless = colourPicture(4, 4, gyu::codingRing, gyu::kCallersKey);
    keyless.width = 0;
    const std::string placeholder = writeScratch("keyless.gyu", gyu::write(keyless));
    // A third argument of 0 means no key is given. The surface still holds the 4 x 4 picture from
    // before, and the placeholder must replace it.
    surface.loadFile(placeholder.c_str(), 0, 0);
    ASSERT_EQ(surface.width(), 320);
    // The sides are decided separately: the header's width of 0 becomes 320, while its height of 4
    // is kept.
    EXPECT_EQ(surface.height(), 4);
    EXPECT_EQ(pixelOf(surface, 319, 3), 0x0000FF00u);
    EXPECT_EQ(pixelOf(surface, 0, 2), 0u);
    FCVSurface indexed(1, 1, 0);
    indexed.loadFile(placeholder.c_str(), 0, 0);
    ASSERT_EQ(indexed.width(), 320);
    // The indexed placeholder follows the same row pattern, with index 255 in rows 0 and 3 and
    // index 0 between them.
    EXPECT_EQ(indexed.getPixel(100, 0), 255);
    EXPECT_EQ(indexed.getPixel(100, 1), 0);
}

// The placeholder takes the header's sides, or 320 and 240 where they are 0 or less, through
// the whole load: reader, key, picture.
TEST(SurfaceImageFiles, TheKeylessPlaceholderFallsBackToThreeHundredTwentyByTwoHundredForty)
{
    struct Sides {
        int32_t width, height;
        int expectedWidth, expectedHeight;
    };
    // Zero and negative sides are mixed with good ones to show that one bad side does not spoil
    // the other. INT32_MIN is the edge case: it has no positive counterpart in 32 bits, so
    // negating it would overflow.
    const Sides sides[] = {{0, 0, 320, 240}, {7, 0, 7, 240}, {7, -5, 7, 240}, {-3, 5, 320, 5}, {INT32_MIN, INT32_MIN, 320, 240}};
    for (const Sides& side : sides) {
        Bytes file = gyu::write(colourPicture(4, 4, gyu::codingRing, gyu::kCallersKey));
        // The sides are patched at bytes 16 and 20 of a finished file, so the writer itself does
        // not have to deal with impossible sizes.
        std::memcpy(&file[16], &side.width, 4);
        std::memcpy(&file[20], &side.height, 4);
        const std::string name = writeScratch("keyless-sides.gyu", file);
        const std::string what = std::to_string(side.width) + " x " + std::to_string(side.height);
        FCVSurface24 surface(1, 1);
        surface.loadFile(name.c_str(), 0, 0);
        ASSERT_EQ(surface.width(), side.expectedWidth) << what;
        ASSERT_EQ(surface.height(), side.expectedHeight) << what;
        // Coloured rows are the multiples of 3. Height 240 ends at row 239, so the last one is 239
        // - 2 = 237; height 5 ends at row 4 and gives 3. The row before it is therefore black.
        const int last = side.expectedHeight - 1, lastGreen = last - last % 3;
        EXPECT_EQ(pixelOf(surface, side.expectedWidth - 1, lastGreen), 0x0000FF00u) << what;
        EXPECT_EQ(pixelOf(surface, 0, lastGreen - 1), 0u) << what;
        FCVSurface indexed(1, 1, 0);
        indexed.loadFile(name.c_str(), 0, 0);
        ASSERT_EQ(indexed.width(), side.expectedWidth) << what;
        ASSERT_EQ(indexed.height(), side.expectedHeight) << what;
        EXPECT_EQ(indexed.getPixel(0, lastGreen), 255) << what;
        EXPECT_EQ(indexed.getPixel(0, lastGreen - 1), 0) << what;
    }
}

TEST(SurfaceImageFiles, PngOfEveryColourType)
{
    using librarypictures::PngPicture;
    PngPicture grey1;
    grey1.width = 9;
    grey1.height = 2;
    grey1.bitDepth = 1;
    grey1.colorType = PNG_COLOR_TYPE_GRAY;
    // Nine pixels at one bit need two bytes a row, and the ninth is the top bit of the second
    // byte. The 0x80 ending row 1 is what makes pixel (8, 1) white.
    grey1.rows = {0x80, 0x00, 0xFF, 0x80};   // row 0: white, then black; row 1: all white
    FCVSurface24 surface(1, 1);
    surface.loadFile(writeScratch("grey1.png", librarypictures::png(grey1)).c_str(), 0, 0);
    ASSERT_EQ(surface.width(), 9);
    EXPECT_EQ(pixelOf(surface, 0, 0), 0x00FFFFFFu);
    EXPECT_EQ(pixelOf(surface, 1, 0), 0u);
    EXPECT_EQ(pixelOf(surface, 8, 1), 0x00FFFFFFu);
    EXPECT_EQ(surface.alphaSurface(), nullptr);
    // A PNG load leaves the result at 0, unlike a GYU load, which reports the bit count.
    EXPECT_EQ(surface.loadResult(), 0u);

    PngPicture deep;
    deep.width = 2;
    deep.height = 1;
    deep.bitDepth = 16;
    // Two pixels of three samples, the high byte first: 0x1234, 0x5678, 0x9ABC gives 12, 56, 9A.
    // Taking the low bytes would give 34, 78, BC.
    deep.rows = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF, 0, 0, 0x80, 0};
    surface.loadFile(writeScratch("deep.png", librarypictures::png(deep)).c_str(), 0, 0);
    EXPECT_EQ(pixelOf(surface, 0, 0), 0x0012569Au) << "16 bits become their high bytes";
    EXPECT_EQ(pixelOf(surface, 1, 0), 0x00FF0080u);

    // An alpha channel goes to the plane, width 3 included; the fourth bytes stay 0.
    PngPicture rgba;
    rgba.width = 3;
    rgba.height = 2;
    rgba.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    rgba.rows = {1, 2, 3, 10, 4, 5, 6, 20, 7, 8, 9, 30, 11, 12, 13, 40, 14, 15, 16, 50, 17, 18, 19, 60};
    surface.loadFile(writeScratch("rgba.png", librarypictures::png(rgba)).c_str(), 0, 0);
    ASSERT_NE(surface.alphaSurface(), nullptr);
    EXPECT_EQ(pixelOf(surface, 2, 1), 0x00111213u);
    EXPECT_EQ(surface.alphaSurface()->getPixel(2, 1), 60);
    EXPECT_EQ(surface.alphaSurface()->getPixel(0, 0), 10);
    // Three columns are padded to 4, while the PNG's rows have no padding. Plane rows written
    // without a gap would shift row 1 by one byte and spoil the 60 expected above.
    EXPECT_EQ(surface.alphaSurface()->pitch(), 4);

    PngPicture greyAlpha;
    greyAlpha.width = 1;
    greyAlpha.height = 1;
    greyAlpha.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
    greyAlpha.rows = {70, 200};
    surface.loadFile(writeScratch("greyalpha.png", librarypictures::png(greyAlpha)).c_str(), 0, 0);
    // Grey 70 is 0x46 and goes to blue, green and red alike; the second byte of the pair goes to
    // the plane.
    EXPECT_EQ(pixelOf(surface, 0, 0), 0x00464646u);
    ASSERT_NE(surface.alphaSurface(), nullptr);
    EXPECT_EQ(surface.alphaSurface()->getPixel(0, 0), 200);

    // A palette's transparency stays in the fourth bytes; no plane is made.
    PngPicture indexed;
    indexed.width = 2;
    indexed.height = 1;
    indexed.colorType = PNG_COLOR_TYPE_PALETTE;
    indexed.palette = {{255, 0, 0}, {0, 0, 255}};
    // One entry for two colours: PNG counts palette entries without a transparency value as
    // opaque, hence 0xFF in the fourth byte of the second pixel.
    indexed.transparency = {128};
    indexed.rows = {0, 1};
    surface.loadFile(writeScratch("indexed.png", librarypictures::png(indexed)).c_str(), 0, 0);
    // The same surface carried a plane from the grey picture just before, so the load has to drop
    // the old one.
    EXPECT_EQ(surface.alphaSurface(), nullptr);
    EXPECT_EQ(pixelOf(surface, 0, 0), 0x80FF0000u);
    EXPECT_EQ(pixelOf(surface, 1, 0), 0xFF0000FFu);

    // Keeps the 3 x 2 size; the rows are given again without alpha bytes. Row 1 arrives in the
    // last of the seven interlace passes, so pixel (2, 1) is right only once the passes have been
    // run to the end.
    PngPicture interlaced = rgba;
    interlaced.colorType = PNG_COLOR_TYPE_RGB;
    interlaced.interlace = PNG_INTERLACE_ADAM7;
    interlaced.rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    surface.loadFile(writeScratch("interlaced.png", librarypictures::png(interlaced)).c_str(), 0, 0);
    EXPECT_EQ(pixelOf(surface, 2, 1), 0x00111213u);
}

TEST(SurfaceImageFiles, DamagedPngAndJpegGoOnToTheDibReaders)
{
    librarypictures::PngPicture p;
    p.width = 4;
    p.height = 4;
    p.rows.assign(4 * 3 * 4, 90);
    const Bytes good = librarypictures::png(p);
    Bytes broken = good;
    // The signature and IHDR, the first 33 bytes, stay whole, as does the closing 12-byte IEND
    // chunk. The file still looks like a PNG and fails later, inside its data.
    for (size_t i = 40; i < broken.size() - 12; ++i)
        broken[i] ^= 0x5A;
    // Begins with the first four signature bytes, then departs from the signature.
    const Bytes notPng = {0x89, 'P', 'N', 'G', 'x', 'x', 'x', 'x', 1, 2, 3};
    const Bytes tooWide = [&] {
        // The width becomes 0x00800004, over 8 million pixels, while the picture data stays that
        // of a 4 x 4 image.
        Bytes wide = good;
        wide[16] = 0x00;   // the width field of IHDR, big-endian: 0x00800000 and more
        wide[17] = 0x80;
        return wide;
    }();
    // Starts like a JPEG but ends inside its first segment, which announces 16 bytes.
    const Bytes jpegHead = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0};
    for (const Bytes* file : std::vector<const Bytes*>{&broken, &notPng, &tooWide, &jpegHead}) {
        // Starts at 7 x 7, so a width of 32 shows that the placeholder was made and the old
        // picture did not remain.
        FCVSurface24 surface(7, 7);
        surface.loadFile(writeScratch("damaged.img", *file).c_str(), 0, 0);
        // No plug-in reads it: the empty DIB gives the red placeholder.
        EXPECT_EQ(surface.width(), 32);
        EXPECT_EQ(pixelOf(surface, 0, 0), 0x00FF0000u);
        EXPECT_EQ(surface.loadResult(), 0u);
    }
}

TEST(SurfaceImageFiles, JpegInColourAndGreyAndCutShort)
{
    Bytes rgb(32 * 64 * 3);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x) {
            // The encoder takes red first, while the surface stores blue first, so byte 0 here is
            // compared with byte 2 of the surface below.
            uint8_t* p = rgb.data() + (size_t(y) * 32 + size_t(x)) * 3;
            p[0] = x < 16 ? 250 : 10;   // red on the left, blue on the right
            p[1] = 10;
            p[2] = x < 16 ? 10 : 250;
        }
    const Bytes colour = librarypictures::jpeg(32, 64, 3, rgb, 95);
    FCVSurface24 surface(1, 1);
    surface.loadFile(writeScratch("colour.jpg", colour).c_str(), 0, 0);
    ASSERT_EQ(surface.width(), 32);
    ASSERT_EQ(surface.height(), 64);
    // JPEG is lossy and blurs the edge at column 16, so samples are taken well inside the halves,
    // at columns 4 and 28, and compared with a tolerance of 12.
    const uint8_t* left = surface.pixelAddress(4, 4);
    EXPECT_NEAR(left[2], 250, 12);
    EXPECT_NEAR(left[0], 10, 12);
    EXPECT_EQ(left[3], 0);
    EXPECT_NEAR(surface.pixelAddress(28, 60)[0], 250, 12);
    EXPECT_EQ(surface.loadResult(), 0u);

    const Bytes greyPixels(16 * 8, 77);
    surface.loadFile(writeScratch("grey.jpg", librarypictures::jpeg(16, 8, 1, greyPixels, 90)).c_str(), 0, 0);
    ASSERT_EQ(surface.width(), 16);
    // One grey channel has to fill the colour bytes alike; blue and red are both checked.
    EXPECT_NEAR(surface.pixelAddress(3, 3)[0], 77, 3);
    EXPECT_NEAR(surface.pixelAddress(3, 3)[2], 77, 3);

    // Cut in its picture data, it decodes to its end as if the end marker followed.
    size_t scan = 0;
    // Looks for the start-of-scan marker, FF DA. Cutting behind it keeps the headers and tables
    // whole, so the size and decoding setup stay known.
    while (scan + 1 < colour.size() && !(colour[scan] == 0xFF && colour[scan + 1] == 0xDA))
        ++scan;
    ASSERT_LT(scan + 1, colour.size());
    // Keeps three quarters of what follows from the marker on, for instance 300 of 400 bytes.
    const Bytes cut(colour.begin(), colour.begin() + long(scan + (colour.size() - scan) * 3 / 4));
    surface.loadFile(writeScratch("cut.jpg", cut).c_str(), 0, 0);
    EXPECT_EQ(surface.width(), 32);
    EXPECT_EQ(surface.height(), 64);
    // The sample lies in row 1 because the coded data runs from the top down, so the top rows come
    // before the cut.
    EXPECT_NEAR(surface.pixelAddress(4, 1)[2], 250, 12);
}

TEST(SurfaceImageFiles, ToolPicturesShowTheirBmp)
{
    // The BMP gives the expected pixels; its size is checked first so that a failed load cannot
    // serve as the reference.
    FCVSurface24 reference(1, 1);
    reference.loadFile(testsupport::fixturePath("pictures\\gradient-33x17.bmp").c_str(), 0, 0);
    ASSERT_EQ(reference.width(), 33);
    for (const char* made : {"pictures\\gradient-33x17.gyu", "pictures\\gradient-33x17.mcg"}) {
        FCVSurface24 surface(1, 1);
        surface.loadFile(testsupport::fixturePath(made).c_str(), 0, 0);
        ASSERT_EQ(surface.width(), 33) << made;
        ASSERT_EQ(surface.height(), 17) << made;
        // The pictures must match byte for byte over 33 x 17 pixels, the fourth bytes included, so
        // these formats have to reproduce the BMP without loss.
        EXPECT_EQ(std::memcmp(surface.bits(), reference.bits(), 33 * 17 * 4), 0) << made;
    }
}

} // namespace
