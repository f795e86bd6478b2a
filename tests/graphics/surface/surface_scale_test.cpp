// Scaling 32-bit surfaces: the choice between the Lanczos, bilinear, GDI and integer scalers,
// the clipping of both rectangles, the alpha plane's scaling, a failed intermediate block,
// and the layer holder's scaleTo between 32-bit holders.

#include "support/SurfaceTestHelpers.h"

#include "graphics/kernels/scale/Bilinear.h"
#include "graphics/kernels/scale/LanczosPasses.h"
#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/FCVSurface24.h"
#include "graphics/surface/UxLayerSurface.h"
#include "graphics/surface/UxLayerVSurface.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using surfacetest::fillRandom;
using surfacetest::pixelOf;
using surfacetest::setPixel;

// Handed to setCpuFeatures, so that the test chooses the code path and not the machine it runs on.
constexpr DWORD kPlain = 0;
constexpr DWORD kMmx = cpuFeatureMmx;

void fillWith(FCVSurface24& surface, DWORD value)
{
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            setPixel(surface, x, y, value);
}

// Row by row from the top, so pixel (x, y) is element y * width + x. Comparing two such lists also
// compares the pixel counts.
std::vector<DWORD> pixelsOf(const FCVSurface24& surface)
{
    std::vector<DWORD> pixels;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            pixels.push_back(pixelOf(surface, x, y));
    return pixels;
}

FCRect whole(const FCVSurface24& surface) { return FCRect(0, 0, surface.width(), surface.height()); }

TEST(SurfaceScale, WithMmxTargetsUpTo8100AreLanczosAndWiderOnesBilinear)
{
    FCVSurface24 source(2000, 2);
    fillRandom(source, 1);
    source.setCpuFeatures(kMmx);
    for (int width : {8100, 8101}) {
        SCOPED_TRACE(width);
        FCVSurface24 scaled(width, 1), lanczos(width, 1), bilinear(width, 1);
        source.scaleTo(&scaled, whole(source));
        source.scaleLanczosTo(&lanczos, whole(lanczos), whole(source));
        source.scaleGeneralTo(&bilinear, whole(source));
        // The two filters must differ on this picture first, or a match with the Lanczos result
        // would prove nothing about which one scaleTo chose.
        if (width <= 8100) {
            EXPECT_NE(pixelsOf(lanczos), pixelsOf(bilinear));
            EXPECT_EQ(pixelsOf(lanczos), pixelsOf(scaled));
        } else {
            // Lanczos itself hands sizes beyond 8100 to the general scaler.
            EXPECT_EQ(pixelsOf(bilinear), pixelsOf(lanczos));
            EXPECT_EQ(pixelsOf(bilinear), pixelsOf(scaled));
        }
    }
    // Far along the wide target, where i x 2000 x 256 no longer fits 31 bits.
    FCVSurface24 wide(8101, 1);
    source.scaleTo(&wide, whole(source));
    for (int i : {0, 4200, 8000, 8100}) {
        // The source position in 1/256 columns. For i = 4200 the product is 2150400000, just above
        // the 31-bit limit, and the entry is 265448: column 1036 and fraction 232. For i = 8100
        // the entry 511936 is cut to 511744, the last column with fraction 0.
        const int64_t entry = std::min<int64_t>(int64_t(i) * 2000 * 256 / 8101, 1999 * 256);
        const int ix = int(entry >> 8), fx = int(entry & 255);
        // With fraction 0 the right-hand neighbour is not read, which matters at column 1999,
        // where there is none.
        const DWORD p = pixelOf(source, ix, 0), q = fx != 0 ? pixelOf(source, ix + 1, 0) : p;
        DWORD expected = 0;
        for (int c = 0; c < 4; ++c) {
            const DWORD a = (p >> (8 * c)) & 255, b = (q >> (8 * c)) & 255;
            // The weights add up to 255 while the shift divides by 256, so even a blend of 200
            // with 200 gives 199. Fraction 0 therefore has to take the value unchanged.
            expected |= (fx == 0 ? a : (a * (255 - fx) + b * fx) >> 8) << (8 * c);
        }
        EXPECT_EQ(expected, pixelOf(wide, i, 0)) << i;
    }
}

// Each column of the source has its own odd grey, so a pixel that GDI copies stays odd while
// the integer filter's blends of two columns come out even as often as not.
bool everyPixelIsACopy(const FCVSurface24& surface)
{
    // The source greys have equal channels, so the lowest bit of the blue byte is enough to tell.
    for (DWORD p : pixelsOf(surface))
        if ((p & 1) == 0)
            return false;
    return true;
}

TEST(SurfaceScale, WithoutMmxGdiStretchesOneAxisAndLargeMagnifications)
{
    FCVSurface24 source(100, 100);
    // Column x gets the grey 2x + 1, from 1 up to 199, which is odd and fits a byte.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            setPixel(source, x, y, (2 * x + 1) * 0x010101u);
    source.setCpuFeatures(kPlain);
    // The first two sizes change one axis only. 400 x 130 and its counterpart change both, but one
    // of them fourfold. 150 x 150 enlarges both moderately and 60 x 70 shrinks both, and these go
    // to the integer filter.
    const struct {
        int width, height;
        bool gdi;
    } cases[] = {{150, 100, true}, {100, 150, true}, {400, 130, true}, {130, 400, true}, {150, 150, false},
        {60, 70, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        FCVSurface24 target(c.width, c.height);
        source.scaleTo(&target, whole(source));
        EXPECT_EQ(c.gdi, everyPixelIsACopy(target));
        if (c.gdi)
            continue;
        FCVSurface24 expected(c.width, c.height);
        // Work space that the caller supplies to the integer scaler, one entry more than the
        // target has columns.
        std::vector<int> columns(c.width + 1);
        scale::scaleBilinearInteger({expected.bits(), c.width, c.height, expected.stride()},
            {source.bits(), 100, 100, source.stride()}, {0, 0, 100, 100}, columns.data());
        EXPECT_EQ(pixelsOf(expected), pixelsOf(target));
    }
}

TEST(SurfaceScale, TheIntegerFilterTakesOnlyTheSourceInsideTheSurface)
{
    FCVSurface24 source(100, 100), target(90, 90), expected(90, 90);
    fillRandom(source, 2);
    source.setCpuFeatures(kPlain);
    // The rectangle runs past the right and bottom edges, which leaves 60 x 70 source pixels.
    // These are stretched over the full 90 x 90 target; the target area is not reduced to match.
    source.scaleGeneralTo(&target, FCRect(40, 30, 140, 130));
    std::vector<int> columns(91);
    scale::scaleBilinearInteger({expected.bits(), 90, 90, expected.stride()}, {source.bits(), 100, 100, source.stride()},
        {40, 30, 100, 100}, columns.data());
    EXPECT_EQ(pixelsOf(expected), pixelsOf(target));
}

TEST(SurfaceScale, LanczosClipsBothRectanglesToTheirSurfaces)
{
    for (DWORD path : {kPlain, kMmx}) {
        SCOPED_TRACE(path);
        FCVSurface24 source(30, 20);
        fillRandom(source, 3);
        source.setCpuFeatures(path);
        FCVSurface24 target(40, 30), expected(40, 30);
        fillWith(target, 0x123456);
        fillWith(expected, 0x123456);
        // The rectangles are clipped independently: the target becomes 15 x 18 and the source 30 x
        // 10, and the scale follows from the clipped sizes. Cutting five columns off the source
        // does not move the target's left edge.
        source.scaleLanczosTo(&target, FCRect(25, 12, 70, 50), FCRect(-5, 10, 30, 45));
        source.scaleLanczosTo(&expected, FCRect(25, 12, 40, 30), FCRect(0, 10, 30, 20));
        EXPECT_EQ(pixelsOf(expected), pixelsOf(target));
        // One column left of the rectangle. Comparing the two results alone would miss a spill
        // that both calls share.
        EXPECT_EQ(0x123456u, pixelOf(target, 24, 29));

        // Here one rectangle is empty after clipping: the first target starts at x = 40, the
        // surface's width, and the second source at x = 30. Neither call may draw.
        FCVSurface24 untouched(40, 30);
        fillWith(untouched, 0x654321);
        source.scaleLanczosTo(&untouched, FCRect(40, 0, 80, 30), whole(source));
        source.scaleLanczosTo(&untouched, whole(untouched), FCRect(30, 0, 60, 20));
        for (DWORD p : pixelsOf(untouched))
            ASSERT_EQ(0x654321u, p);
    }
}

TEST(SurfaceScale, EqualSizesCopyThroughTheAlphaPlane)
{
    FCVSurface24 source(8, 8), target(8, 8);
    fillWith(source, 0xFFFFFF);
    source.createAlpha(0);   // fully transparent
    setPixel(target, 3, 3, 0x102030);
    // A plain copy would turn the pixel white; its colour survives only if the copy honours the
    // transparent plane.
    source.scaleLanczosTo(&target, whole(target), whole(source));
    EXPECT_EQ(0x102030u, pixelOf(target, 3, 3));
}

TEST(SurfaceScale, SourcesBeyond8100GoThroughTheGeneralScalerIntoTheirPart)
{
    FCVSurface24 source(8200, 2);
    fillRandom(source, 4);
    source.setCpuFeatures(kMmx);
    FCVSurface24 target(100, 2), part(50, 2);
    fillWith(target, 0xABCDEF);
    // Only the source is beyond the limit, as the target part is just 50 wide. The result must
    // equal a separate 50 x 2 scaling moved right by 20, with the background kept on both sides.
    source.scaleLanczosTo(&target, FCRect(20, 0, 70, 2), whole(source));
    source.scaleGeneralTo(&part, whole(source));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 100; ++x) {
            const DWORD expected = x >= 20 && x < 70 ? pixelOf(part, x - 20, y) : 0xABCDEF;
            ASSERT_EQ(expected, pixelOf(target, x, y)) << x << "," << y;
        }
    }
}

// Holds most of the address space, so that no block of 64 MB or more can be had.
class AddressSpaceHog {
public:
    AddressSpaceHog()
    {
        // Reserving takes addresses without committing memory. The loop ends at the first
        // reservation that fails.
        while (void* block = VirtualAlloc(nullptr, 64u << 20, MEM_RESERVE, PAGE_NOACCESS))
            m_blocks.push_back(block);
    }
    ~AddressSpaceHog()
    {
        // MEM_RELEASE requires a size of 0 and frees the whole reservation.
        for (void* block : m_blocks)
            VirtualFree(block, 0, MEM_RELEASE);
    }

private:
    std::vector<void*> m_blocks;   // owned reservations
};

TEST(SurfaceScale, AnIntermediateBlockThatCannotBeHadLeavesTheTarget)
{
    // Both axes change: the rows pass needs 8000 x 8000 pixels, 256 MB, between the passes.
    FCVSurface24 source(2, 8000), target(8000, 2);
    fillRandom(source, 5);
    fillWith(target, 0x0F0F0F);
    for (DWORD path : {kPlain, kMmx}) {
        source.setCpuFeatures(path);
        // Built after the surfaces, so that only the scaler's own allocation fails, and destroyed
        // at the end of each pass, so that the addresses are free again before pixelsOf needs
        // memory.
        AddressSpaceHog hog;
        source.scaleLanczosTo(&target, whole(target), whole(source));
    }
    for (DWORD p : pixelsOf(target))
        ASSERT_EQ(0x0F0F0Fu, p);
}

TEST(SurfaceScale, TheAlphaPlaneScalesIntoTheTargetsPlaneInsideTheTarget)
{
    FCVSurface24 source(20, 20), target(30, 30);
    FCVSurface* plane = source.createAlpha(0);
    // The greys differ between neighbours and reach 19 * 12 + 19 = 247, so none wraps around in a
    // byte.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            *plane->pixelAddress(x, y) = BYTE(x * 12 + y);
    FCVSurface* targetPlane = target.createAlpha(7);
    source.scaleAlphaTo(&target, FCRect(10, 5, 40, 45), whole(source));

    // The plane's greys scaled alone, at the size of the whole rectangle.
    FCVSurface24 greys(20, 20), scaled(30, 40);
    plane->blt(&greys, 0, 0, 0, 0, 20, 20, FCVSurface::keyNone);
    greys.scaleTo(&scaled, whole(greys));
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            // The 30 x 40 result is cut at the target's edges, not squeezed into them: target
            // pixel (12, 9) takes scaled pixel (2, 4). This differs from scaleLanczosTo, which
            // clips before it works out the scale.
            const bool inside = x >= 10 && y >= 5;
            const BYTE expected = inside ? BYTE(pixelOf(scaled, x - 10, y - 5)) : 7;
            ASSERT_EQ(expected, *targetPlane->pixelAddress(x, y)) << x << "," << y;
        }
    }

    // A plane switched off scales nothing.
    FCVSurface24 other(30, 30);
    other.createAlpha(9);
    // The flag is set on the source, while the target's plane stays on and must keep its 9.
    source.setFlags(FCVSurface24::flagAlphaOff);
    source.scaleAlphaTo(&other, whole(other), whole(source));
    EXPECT_EQ(9, *other.alphaSurface()->pixelAddress(15, 15));
}

TEST(SurfaceScale, HoldersScaleColoursAndAlphaByTheFlags)
{
    UxLayerSurface source, target;
    source.create(UxLayerSurface::kind32, 16, 16, nullptr);
    target.create(UxLayerSurface::kind32, 24, 24, nullptr);
    fillWith(*source.surface24(), 0x808080);
    source.surface24()->createAlpha(200);
    target.surface24()->createAlpha(0);
    const FCRect to(0, 0, 24, 24), from(0, 0, 16, 16);

    // Alpha goes first, while the target's colours are still 0. After a colour pass this check
    // could not show that stretchAlpha leaves the colours alone.
    source.scaleTo(&target, &to, &from, stretchAlpha);
    EXPECT_EQ(0u, pixelOf(*target.surface24(), 12, 12));
    EXPECT_EQ(200, *target.surface24()->alphaSurface()->pixelAddress(12, 12));

    source.scaleTo(&target, &to, &from, stretchColor);
    EXPECT_EQ(0x808080u, pixelOf(*target.surface24(), 12, 12));
}

} // namespace
