// The image sniffer over any first bytes: it answers one of its kinds, from the first eight
// bytes alone.
#include "graphics/image/ImageSniffer.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int type = image::detectImageType(data, size);
    fuzzcheck::require(type == image::typeUnknown || type == image::typeMcg || type == image::typeGyu
        || type == image::typePng || type == image::typeJpeg || type == image::typeMpegProgram);
    fuzzcheck::require(type == image::detectImageType(data, std::min(size, image::kSniffBytes)));
    return 0;
}
