// JPEG pictures over any bytes through our glue over the host's libjpeg, as the 32-bit
// surface's loader runs it: the memory source (whose end reads as an end-of-image marker), the
// header checks, and the rows, each written only inside its width of four-byte pixels, every
// fourth byte 0. A picture libjpeg writes of the input's bytes reads back at its sides, also
// without its end-of-image marker.
#include "graphics/image/DibFormat.h"
#include "graphics/image/JpegReader.h"
#include "tests/fuzz/PictureChecks.h"
#include "tests/support/LibraryPictures.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The picture into rows of their own guarded blocks; false when the reader refused it.
bool read(const uint8_t* data, size_t size, JDIMENSION& width, JDIMENSION& height)
{
    JpegReader reader;
    if (!reader.start(data, size))
        return false;
    width = reader.width();
    height = reader.height();
    fuzzcheck::require(width >= 1 && width <= JDIMENSION(dib::kMaxSide) && height >= 1 && height <= JDIMENSION(dib::kMaxSide));
    if (size_t(width) * 4 * height > picturecheck::kLargestBlock)
        return false;
    std::vector<std::unique_ptr<picturecheck::GuardedBlock>> rows;
    std::vector<uint8_t*> table;
    for (JDIMENSION j = 0; j < height; ++j) {
        rows.push_back(std::make_unique<picturecheck::GuardedBlock>(size_t(width) * 4));
        table.push_back(rows.back()->data());
    }
    if (!reader.readRows(table.data()))
        return true;
    for (const auto& row : rows) {
        row->requireGuardKept();
        for (JDIMENSION x = 0; x < width; ++x)
            fuzzcheck::require(row->data()[4 * x + 3] == 0);
    }
    return true;
}

void roundTrip(const uint8_t* data, size_t size)
{
    if (size < 3)
        return;
    const int width = 1 + data[0] % 48, height = 1 + data[1] % 16, components = data[2] % 2 == 0 ? 3 : 1;
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * size_t(components));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = data[i % size];
    const std::vector<uint8_t> file = librarypictures::jpeg(width, height, components, pixels, 90);
    JDIMENSION w = 0, h = 0;
    fuzzcheck::require(read(file.data(), file.size(), w, h));
    fuzzcheck::require(w == JDIMENSION(width) && h == JDIMENSION(height));
    // Without its end-of-image marker, it still decodes at its sides.
    const std::vector<uint8_t> cut(file.begin(), file.end() - 2);
    fuzzcheck::require(read(cut.data(), cut.size(), w, h));
    fuzzcheck::require(w == JDIMENSION(width) && h == JDIMENSION(height));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The bytes as the loader holds them: a block of their own length.
    const std::vector<uint8_t> file(data, data + size);
    JDIMENSION width = 0, height = 0;
    read(file.data(), file.size(), width, height);
    roundTrip(data, size);
    return 0;
}
