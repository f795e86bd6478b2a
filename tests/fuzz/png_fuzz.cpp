// PNG pictures over any bytes through our glue over the host's libpng, as the 32-bit
// surface's loader runs it: the signature and header checks, the read callback, which reads
// only inside the bytes, the rows, which fill exactly the block the header sizes, and the
// alpha split of a picture with an alpha channel. A picture libpng writes of the input's
// bytes reads back as it was written. Mutated inputs keep their chunks' CRCs right, so that
// libpng reads the chunks they change.
#include "graphics/image/DibFormat.h"
#include "graphics/image/PngReader.h"
#include "tests/fuzz/PictureChecks.h"
#include "tests/fuzz/PngCrcMutator.h"
#include "tests/support/LibraryPictures.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void read(const uint8_t* data, size_t size)
{
    PngReader reader(data, size);
    if (!reader.readHeader())
        return;
    fuzzcheck::require(reader.width() >= 1 && reader.width() <= uint32_t(dib::kMaxSide));
    fuzzcheck::require(reader.height() >= 1 && reader.height() <= uint32_t(dib::kMaxSide));
    fuzzcheck::require(reader.rowBytes() == size_t(reader.width()) * 4);
    const size_t bytes = reader.rowBytes() * reader.height();
    if (bytes > picturecheck::kLargestBlock)
        return;
    picturecheck::GuardedBlock pixels(bytes);
    if (!reader.readRows(pixels.data()))
        return;
    pixels.requireGuardKept();
    if (!reader.hasAlphaChannel())
        return;
    const size_t pitch = (size_t(reader.width()) + 3) & ~size_t(3);
    picturecheck::GuardedBlock colours(bytes), alpha(pitch * reader.height());
    pngSplitAlpha(pixels.data(), reader.width(), reader.height(), colours.data(), alpha.data(), pitch);
    colours.requireGuardKept();
    alpha.requireGuardKept();
    for (size_t y = 0; y < reader.height(); ++y)
        for (size_t x = 0; x < reader.width(); ++x) {
            const size_t at = (y * reader.width() + x) * 4;
            fuzzcheck::require(std::memcmp(colours.data() + at, pixels.data() + at, 3) == 0 && colours.data()[at + 3] == 0);
            fuzzcheck::require(alpha.data()[y * pitch + x] == pixels.data()[at + 3]);
        }
}

// A picture of the input's bytes, its shape from the first three: red, green, blue and, with
// an alpha channel, alpha, top row first.
void roundTrip(const uint8_t* data, size_t size)
{
    if (size < 3)
        return;
    librarypictures::PngPicture p;
    p.width = 1 + data[0] % 48;
    p.height = 1 + data[1] % 16;
    const bool alpha = data[2] % 2 == 1;
    p.colorType = alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    const size_t channels = alpha ? 4 : 3;
    p.rows.resize(size_t(p.width) * size_t(p.height) * channels);
    for (size_t i = 0; i < p.rows.size(); ++i)
        p.rows[i] = data[i % size];
    const std::vector<uint8_t> file = librarypictures::png(p);
    // The mutator's CRCs are libpng's.
    std::vector<uint8_t> rewritten = file;
    pngcrc::rewriteChunkCrcs(rewritten.data(), rewritten.size());
    fuzzcheck::require(rewritten == file);
    PngReader reader(file.data(), file.size());
    fuzzcheck::require(reader.readHeader());
    fuzzcheck::require(reader.width() == uint32_t(p.width) && reader.height() == uint32_t(p.height));
    fuzzcheck::require(reader.hasAlphaChannel() == alpha);
    picturecheck::GuardedBlock pixels(reader.rowBytes() * reader.height());
    fuzzcheck::require(reader.readRows(pixels.data()));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* written = p.rows.data() + (size_t(y) * size_t(p.width) + size_t(x)) * channels;
            const uint8_t* read = pixels.data() + (size_t(p.height - 1 - y) * size_t(p.width) + size_t(x)) * 4;
            fuzzcheck::require(read[0] == written[2] && read[1] == written[1] && read[2] == written[0]);
            fuzzcheck::require(read[3] == (alpha ? written[3] : 0));
        }
}

} // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    (void)seed;
    const size_t mutated = LLVMFuzzerMutate(data, size, maxSize);
    pngcrc::rewriteChunkCrcs(data, mutated);
    return mutated;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The bytes as the loader holds them: a block of their own length.
    const std::vector<uint8_t> file(data, data + size);
    read(file.data(), file.size());
    roundTrip(data, size);
    return 0;
}
