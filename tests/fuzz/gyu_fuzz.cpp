// The GYU reader over any bytes as the game walks a file (FCGyuImage::load, then the decoders
// that the surfaces and FCDib call): the span the header gives, the walk of those bytes, and
// the colour picture and alpha plane of a keyed image, each into its block without writing
// past it, each a DIB of the picture its header gives, the colour picture the same whether
// the scramble's generator regenerates with MMX or without. A picture our writer makes of the
// input decodes back to it, on the path a byte of the input picks.
#include "core/Diagnostic.h"
#include "graphics/image/GyuFormat.h"
#include "tests/fuzz/PictureChecks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The scramble's generator on either of its regenerations, which must draw the same words:
// the host always has MMX, so the plain one runs only where it is asked for.
struct Generators {
    Generators()
    {
        withMmx.selectMmxPath(true);
        plain.selectMmxPath(false);
        fuzzcheck::require(withMmx.usesMmxPath() && !plain.usesMmxPath());
    }
    UxStaticRandom withMmx, plain;
};

UxStaticRandom& scrambles(bool mmx)
{
    static Generators generators;
    return mmx ? generators.withMmx : generators.plain;
}

// Both decoders as the game calls them, on an image the walk gave; the colour picture on
// both paths of the generator, which give the same bytes.
void decode(const gyu::Image& image, int32_t key)
{
    const gyu::Header& h = image.header;
    if (gyu::pictureFault(h) != nullptr || gyu::colorDibBytes(h) > picturecheck::kLargestBlock)
        return;
    picturecheck::GuardedBlock colour(gyu::colorDibBytes(h)), plainColour(gyu::colorDibBytes(h));
    gyu::decodeColor(image, key, scrambles(true), colour.data());
    gyu::decodeColor(image, key, scrambles(false), plainColour.data());
    colour.requireGuardKept();
    plainColour.requireGuardKept();
    fuzzcheck::require(std::memcmp(colour.data(), plainColour.data(), colour.size()) == 0);
    const int bits = h.bitsPerPixel;
    picturecheck::requireDib(colour.data(), colour.size(), h.width, h.height, bits, bits < 8 || bits % 8 == 0);
    if (!gyu::hasAlpha(h))
        return;
    picturecheck::GuardedBlock alpha(gyu::alphaDibBytes(h));
    gyu::decodeAlpha(image, alpha.data());
    alpha.requireGuardKept();
    picturecheck::requireDib(alpha.data(), alpha.size(), h.width, h.height, 8);
}

void walk(const uint8_t* data, size_t size)
{
    try {
        const uint64_t span = gyu::fileBytes(data, std::min(size, gyu::kHeaderBytes));
        // The file's bytes as FCGyuImage reads them; the packed plane is unscrambled in place.
        std::vector<uint8_t> file(data, data + std::min<uint64_t>(span, size));
        const std::vector<uint8_t> stored = file;
        const gyu::Image image = gyu::parse(file.data(), file.size(), 0);
        fuzzcheck::require(fuzzcheck::inside(image.packed, image.header.packedBytes, file.data(), file.size()));
        fuzzcheck::require(image.alpha == nullptr || fuzzcheck::inside(image.alpha, image.header.alphaBytes, file.data(), file.size()));
        // Without a key anywhere the surfaces show their placeholder and decode nothing.
        if (image.header.key != gyu::kCallersKey) {
            decode(image, 0);
            decode(image, gyu::kNotScrambled);
        }
        fuzzcheck::require(file == stored);   // the packed plane is left as it was read
    } catch (const Diagnostic&) {
    }
}

// A picture of the input's bytes, its shape from the first four.
void roundTrip(const uint8_t* data, size_t size)
{
    if (size < 4)
        return;
    static const uint32_t codings[] = {gyu::codingRaw, gyu::codingRing, gyu::codingLzss2};
    gyu::Picture p;
    p.width = 1 + data[0] % 64;
    p.height = 1 + data[1] % 16;
    p.bitsPerPixel = data[2] % 2 == 0 ? 8 : 24;
    if (p.bitsPerPixel == 8) {
        p.colors.assign(data, data + std::min<size_t>(size, 1024));
        p.colors.resize(1024);
    }
    p.coding = codings[data[3] % 3];
    p.key = data[3] & 0x10 ? int32_t(data[0] | data[1] << 8) | 1 : gyu::kNotScrambled;
    p.pixels.resize(gyu::stride(gyu::Header{gyu::kMagic, 0, 0, p.bitsPerPixel, p.width, p.height, 0, 0, 0}) * size_t(p.height));
    for (size_t i = 0; i < p.pixels.size(); ++i)
        p.pixels[i] = data[i % size];
    if (data[3] & 0x20) {
        p.alpha.resize(((size_t(p.width) + 3) & ~size_t(3)) * size_t(p.height));
        for (size_t i = 0; i < p.alpha.size(); ++i)
            p.alpha[i] = data[(i * 7) % size];
        p.alpha256 = true;
    }
    std::vector<uint8_t> file = gyu::write(p);
    fuzzcheck::require(gyu::fileBytes(file.data(), gyu::kHeaderBytes) == file.size());
    const gyu::Image image = gyu::parse(file.data(), file.size(), 0);
    picturecheck::GuardedBlock colour(gyu::colorDibBytes(image.header));
    gyu::decodeColor(image, 0, scrambles(data[3] & 0x40), colour.data());
    const dib::PackedDib dib =
        picturecheck::requireDib(colour.data(), colour.size(), p.width, p.height, p.bitsPerPixel);
    fuzzcheck::require(std::memcmp(colour.data() + dib.rowsOffset, p.pixels.data(), p.pixels.size()) == 0);
    if (p.alpha.empty())
        return;
    picturecheck::GuardedBlock alpha(gyu::alphaDibBytes(image.header));
    gyu::decodeAlpha(image, alpha.data());
    const dib::PackedDib plane = picturecheck::requireDib(alpha.data(), alpha.size(), p.width, p.height, 8);
    fuzzcheck::require(std::memcmp(alpha.data() + plane.rowsOffset, p.alpha.data(), p.alpha.size()) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    walk(data, size);
    try {
        roundTrip(data, size);
    } catch (const Diagnostic&) {
        fuzzcheck::require(false);   // what our writer makes, the reader takes
    }
    return 0;
}
