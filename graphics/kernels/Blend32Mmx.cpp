// MMX path of the 32-bit constant-level blend; it ends with _mm_empty.
#pragma GCC target("mmx")

#include "graphics/kernels/Blend32.h"
#include "graphics/kernels/MmxPixel.h"

namespace blend32::mmx {

void blendLevel(const pixel::Rows& rows, int level)
{
    const uint32_t w = static_cast<uint32_t>(level);
    pixel::eachPixel<pixel::kSourcePixel32>(rows, [w](uint8_t* d, pixel::Sample p) {
        pixel::store32(d, mmxpixel::blend16(p.pixel, pixel::load32(d), w));
    });
    _mm_empty();
}

} // namespace blend32::mmx
