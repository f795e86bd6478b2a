// The image sniffer over any first bytes.
#include "graphics/image/ImageSniffer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    image::detectImageType(data, size);
    return 0;
}
