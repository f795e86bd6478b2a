// The MMX twins of the 8-bit to 32-bit family, two pixels per step.
#pragma GCC target("mmx")

#include "graphics/kernels/Blend8VectorKernels.h"
#include "graphics/kernels/MmxRows.h"

namespace blend8 {

namespace {

// Adapter without state: VectorKernelsOf builds its kernels on these static members, which pass
// each call to the mmxrows loop of the same name. Names and parameters must match Sse2Engine, as
// the same template takes both.
struct MmxEngine {
    template<unsigned Planes, int Shift, bool ClearFourth, class Weight>
    static void blendEach(Palette colors, const pixel::Rows& rows, Weight weight)
    {
        mmxrows::blendEach<Planes, Shift, ClearFourth>(colors, rows, weight);
    }
    static void blendLevelEach(Palette colors, const pixel::Rows& rows, uint32_t level, int key)
    {
        mmxrows::blendLevelEach(colors, rows, level, key);
    }
    template<bool Scaled> static void addEach(Palette colors, const pixel::Rows& rows, uint32_t level)
    {
        mmxrows::addEach<Scaled>(colors, rows, level);
    }
    static void indexAlphaEach(Palette colors, const pixel::Rows& rows, uint32_t level)
    {
        mmxrows::indexAlphaEach(colors, rows, level);
    }
};

} // namespace

// The dispatchers reach these kernels through a table, so code compiled for MMX stays out of their
// own functions.
const VectorKernels kMmxKernels = VectorKernelsOf<MmxEngine>::table();

} // namespace blend8
