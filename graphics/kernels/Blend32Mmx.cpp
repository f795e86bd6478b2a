// The MMX twins of the 32-bit blends, two pixels per step.
#pragma GCC target("mmx")

#include "graphics/kernels/Blend32Vector.h"
#include "graphics/kernels/MmxRows.h"

namespace blend32 {

namespace {

// The MMX register set as VectorKernelsOf expects it. Plane blends go straight to the shared row
// loop; the constant level has its own loop because its weight is the same for every pixel.
struct MmxEngine {
    template<unsigned Planes, int Shift, bool ClearFourth, class Weight>
    static void blendEach(pixel::Palette colors, const pixel::Rows& rows, Weight weight)
    {
        mmxrows::blendEach<Planes, Shift, ClearFourth>(colors, rows, weight);
    }

    static void blendLevel(const pixel::Rows& rows, int level)
    {
        // The loop below loads two source pixels before it stores any, so a store could come too
        // late for an overlapping second pixel. Shift 4 and false keep the level's scale and the
        // blended fourth byte.
        if (pixel::targetOverlaps<pixel::kSourcePixel32>(rows)) {
            mmxrows::blendEach<pixel::kSourcePixel32, 4, false>(pixel::Palette{nullptr}, rows,
                pixel::ConstantWeight{uint32_t(level)});
            return;
        }
        const int width = rows.width;
        const __m64 w = mmxpixel::weight(static_cast<uint32_t>(level));
        pixel::eachRow<pixel::kSourcePixel32>(rows,
            [=](uint8_t* dst, const uint8_t* src, const uint8_t*, const uint8_t*, const uint8_t*) {
                const __m64 zero = _mm_setzero_si64();
                int x = 0;
                for (; x + 2 <= width; x += 2) {
                    const __m64 s = mmxpixel::load64(src + 4 * x), d = mmxpixel::load64(dst + 4 * x);
                    // Bytes are widened to 16-bit lanes to leave room for the products; the pack
                    // below narrows them again.
                    const __m64 low = mmxpixel::blendLanes<4>(_mm_unpacklo_pi8(s, zero), _mm_unpacklo_pi8(d, zero), w);
                    const __m64 high = mmxpixel::blendLanes<4>(_mm_unpackhi_pi8(s, zero), _mm_unpackhi_pi8(d, zero), w);
                    mmxpixel::store64(dst + 4 * x, _mm_packs_pu16(low, high));
                }
                // An odd width leaves one pixel: width 5 runs pairs at 0 and 2, then x = 4 here.
                if (x < width)
                    pixel::store32(dst + 4 * x,
                        mmxpixel::blend<4>(pixel::load32(src + 4 * x), pixel::load32(dst + 4 * x), uint32_t(level)));
            });
        // MMX shares its registers with the x87 unit, so later floating-point code would fail
        // without this.
        _mm_empty();
    }
};

} // namespace

// The extern declaration in the header gives this const external linkage, which vectorKernels
// needs to reach it.
const VectorKernels kMmxKernels = VectorKernelsOf<MmxEngine>::table();

} // namespace blend32
