// Every kernel of the 8-bit to 32-bit family on random pictures, on every path, against its
// per-pixel rule: where the plain and the vector paths agree they share one rule, where they
// differ each has its own, and the MMX and SSE2 twins of a vector path give the same bytes.
// The rectangle sits inside larger pictures, so strides, row walking and the pixels around the
// rectangle are checked too. Widths straddle the two-, four-, 16- and 64-pixel steps.

#include "support/KernelTestPictures.h"

#include "graphics/kernels/Blend8.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace kerneltest;

// The inputs of one pixel.
struct Px {
    uint32_t s; // colour-table entry of the source byte
    uint32_t d; // target pixel before the call
    // The raw source byte is kept beside its colour because the keyed, glyph and index-alpha rules
    // decide or weigh by the index, which cannot be recovered from s when two entries share a
    // colour.
    uint32_t index;
    // Range follows the case's alphaScale: 0..16 once the scene has reduced the plane for scale
    // 17, otherwise the full byte.
    uint32_t a;
    uint32_t m;
    // The rules test it for nonzero only. Such a pixel keeps its own alpha, and the level or
    // opacity passed to the kernel is not applied to it.
    uint32_t p;
};

// The rule of one pixel on the plain path (mmx false) or the MMX path (mmx true).
using PixelRule = std::function<uint32_t(const Px&, bool mmx)>;
using Kernel = std::function<void(const blend8::Source&, const pixel::Rows&)>;

// Pairs a kernel call with an independent per-pixel rule. Both lambdas must be built from the same
// level, opacity and key, or the comparison means nothing.
struct KernelCase {
    const char* name;
    int mode;
    // Scale 0 makes Scene::state pass a null alpha plane, 17 makes the scene reduce the plane to
    // 0..16, and 256 sets the second flag bit.
    int alphaScale; // 0, 17 or 256
    bool additive;
    Kernel run;
    PixelRule rule;
    // Selects the case for the opacity edge test, which skips the others because their weights do
    // not depend on the opacity.
    bool byOpacity = false;   // takes a 0..255 opacity rather than a level
};

constexpr int kWidths[] = {1, 3, 15, 16, 17, 31, 63, 64, 65, 66};
// The call covers three of five rows. In the target that leaves one row above and one below, so a
// kernel that walks a row too far changes bytes the comparison covers.
constexpr int kPictureWidth = 80, kPictureHeight = 5, kHeight = 3;
// Source and target offsets differ so that swapped coordinates show up. The widest case still
// fits: 4 + 66 is below the target's 80 columns and 7 + 66 below the source's 88.
constexpr int kDx = 4, kDy = 1, kSx = 7, kSy = 2;

// A scene of random pictures for one width; alpha bytes suit the alpha scale, masks favour
// 0 and 255 so that their special cases come up.
struct Scene {
    std::vector<uint8_t> palette = randomPalette(11);
    Picture8 source{kPictureWidth + 8, kPictureHeight};
    Picture8 alphaPlane{kPictureWidth + 8, kPictureHeight};
    Picture8 protect{kPictureWidth + 8, kPictureHeight};
    Picture8 mask{kPictureWidth, kPictureHeight};
    Picture32 target{kPictureWidth, kPictureHeight};

    // Fourth bytes are 0 in palettes and frames; `anyFourth` fills them too, for the
    // comparisons that cover every byte.
    Scene(int alphaScale, int mode, uint32_t seed, bool anyFourth = false)
    {
        // Each plane has its own seed offset, so no two start from the same seed, and the same
        // constructor arguments rebuild the same scene. The tests that compare two paths depend on
        // that, since they build a new scene for each path.
        fillRandom(source.bytes, seed);
        fillRandom(alphaPlane.bytes, seed + 1);
        fillRandom(protect.bytes, seed + 2);
        fillRandom(mask.bytes, seed + 3);
        randomColors(target, seed + 4);
        if (anyFourth) {
            fillRandom(palette, seed + 5);
            fillRandom(target.bytes, seed + 6);
        }
        for (auto& a : alphaPlane.bytes)
            a = alphaScale == 17 ? a % 17 : a;
        // Bytes 0 to 63 become 0 and 193 to 255 become 255, while 64 to 192 keep their value, so
        // about half of the mask pixels take one of the two special branches.
        for (auto& m : mask.bytes)
            m = m < 64 ? 0 : (m > 192 ? 255 : m);
        for (auto& p : protect.bytes)
            p = p & 1;
        // Here the index is also the weight, so turning the bytes below 32 into 0 makes about one
        // pixel in eight fully transparent.
        if (mode == blend8::kModeIndexAlpha) {
            for (auto& v : source.bytes)
                v = v < 32 ? 0 : v;
        }
    }

    // The mask is addressed in target coordinates, while the alpha and protect planes follow the
    // source. The pointers lead into this scene's own vectors, so the scene must outlive the call.
    pixel::Rows rows(int width)
    {
        return {target.at(kDx, kDy), target.stride(), source.at(kSx, kSy), source.pitch, alphaPlane.at(kSx, kSy),
            alphaPlane.pitch, mask.at(kDx, kDy), mask.pitch, protect.at(kSx, kSy), protect.pitch, width, kHeight};
    }

    blend8::Source state(const KernelCase& c, uint32_t cpu)
    {
        return {palette.data(), source.bytes.data(), c.alphaScale ? alphaPlane.bytes.data() : nullptr, c.mode,
            (c.additive ? 1u : 0u) | (c.alphaScale == 256 ? 2u : 0u), 0, cpu};
    }

    // Must run before the kernel, because it reads the target as it stands. It starts from a copy
    // of the whole picture, so pixels outside the rectangle are expected to keep their bytes.
    std::vector<uint8_t> expected(int width, const PixelRule& rule, bool mmx)
    {
        Picture32 out = target;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint32_t index = source.get(kSx + x, kSy + y);
                const Px px{pixel::load32(palette.data() + 4 * index), target.get(kDx + x, kDy + y), index,
                    alphaPlane.get(kSx + x, kSy + y), mask.get(kDx + x, kDy + y), protect.get(kSx + x, kSy + y)};
                out.set(kDx + x, kDy + y, rule(px, mmx));
            }
        }
        return out.bytes;
    }
};

// Rules shared by several kernels through their forwarding.
uint32_t ruleAlpha17(const Px& p, bool mmx)
{
    // The vector paths skip a pixel of weight 0, while the plain path still sends it through the
    // blend.
    if (mmx && p.a == 0)
        return p.d;
    return refB16(p.s, p.d, p.a);
}

uint32_t ruleAlpha256(const Px& p, bool mmx)
{
    if (p.a == 0)
        return p.d;
    // The vector weight is alpha + 1 in 256ths, so alpha 255 becomes 256 and the source replaces
    // the target completely. The plain rule takes alpha unchanged and stays one step short of
    // that.
    return mmx ? refB256(p.s, p.d, p.a + 1) : refP256(p.s, p.d, p.a);
}

uint32_t ruleAlpha17Mask(const Px& p, bool mmx)
{
    if (p.m == 0)
        return p.d;
    // Adding one to the mask makes 255 a factor of exactly 1. Mask 128 with alpha 16 gives 129 *
    // 16 >> 8 = 8, still on the 17-level scale.
    if (!mmx)
        return refB16(p.s, p.d, ((p.m + 1) * p.a) >> 8);
    // A full mask needs its own branch: the general formula below would turn alpha 16 into 256 +
    // 1, beyond the full weight of 256, while 16 * a ends exactly there.
    if (p.m == 255)
        return p.a == 0 ? p.d : refB256(p.s, p.d, 16 * p.a);
    // The product is shifted by 4 rather than 8, which leaves the weight in 256ths: mask 128 and
    // alpha 16 give 129, and 130 after the added one.
    const uint32_t w = ((p.m + 1) * p.a) >> 4;
    return w == 0 ? p.d : refB256(p.s, p.d, w + 1);
}

// Combines mask and alpha into one weight of 0..255. Mask 128 and alpha 200 give 129 * 200 >> 8 =
// 100; the branch for 255 returns what the formula would give as well.
uint32_t maskedAlpha(const Px& p) { return p.m == 0 ? 0 : (p.m == 255 ? p.a : ((p.m + 1) * p.a) >> 8); }

uint32_t ruleAlpha256Mask(const Px& p, bool mmx)
{
    const uint32_t w = maskedAlpha(p);
    if (w == 0)
        return p.d;
    return mmx ? refB256(p.s, p.d, w + 1) : refP256(p.s, p.d, w);
}

uint32_t ruleIndexAlpha256(const Px& p, uint32_t level)
{
    // The index serves as alpha, scaled by the level: index 200 at level 8 gives 100, and level 16
    // leaves the index as it is.
    const int w = int(p.index * level) >> 4;
    // The arithmetic must be signed and must divide, not shift. From 101 toward 0 at weight 128
    // the step is -12928 / 256 = -50, giving 51, whereas an arithmetic shift would round to -51
    // and give 50.
    return perChannel(p.s, p.d, 0, [w](uint32_t s, uint32_t d) { return uint32_t(int(d) + (int(s) - int(d)) * w / 256); });
}

// The kernels at a level, the 256-level ones that take an opacity at `opacity`.
std::vector<KernelCase> kernelCases(int level, int opacity, int key)
{
    // The rules calculate with unsigned copies to match the fields of Px. Every lambda captures by
    // value, because the returned cases are used after this function has ended.
    const uint32_t l = uint32_t(level), op = uint32_t(opacity);
    using namespace blend8;
    auto keyed = [key](const Px& p) { return int(p.index) == key; };
    return {
        {"copyColor", 0, 0, false, [](auto& s, auto& r) { copyColor(s, r); }, [](const Px& p, bool) { return p.s; }},
        {"copyColorKeyed", 0, 0, false, [key](auto& s, auto& r) { copyColorKeyed(s, r, key); },
            [=](const Px& p, bool) { return keyed(p) ? p.d : p.s; }},
        {"blendLevel", 0, 0, false, [level](auto& s, auto& r) { blendLevel(s, r, level); },
            [l](const Px& p, bool) { return l == 16 ? p.s : refB16(p.s, p.d, l); }},
        {"blendLevelKeyed", 0, 0, false, [level, key](auto& s, auto& r) { blendLevelKeyed(s, r, level, key); },
            [=](const Px& p, bool) { return keyed(p) ? p.d : (l == 16 ? p.s : refB16(p.s, p.d, l)); }},
        {"addColor", 0, 0, true, [](auto& s, auto& r) { addColor(s, r); },
            [](const Px& p, bool) { return refAdd(p.s, p.d, 1, 0); }},
        {"addColorLevel", 0, 0, true, [level](auto& s, auto& r) { addColorLevel(s, r, level); },
            [l](const Px& p, bool) { return refAdd(p.s, p.d, l, 4); }},
        {"addColorMask", 0, 0, true, [](auto& s, auto& r) { addColorMask(s, r); },
            [](const Px& p, bool) { return p.m == 0 ? p.d : refAdd(p.s, p.d, p.m + 1, 8); }},
        {"addColorMaskLevel", 0, 0, true, [level](auto& s, auto& r) { addColorMaskLevel(s, r, level); },
            [l](const Px& p, bool) {
                // The weight is in 256ths, hence the final shift of 8 in refAdd: mask 128 at level
                // 8 gives 129 * 8 >> 4 = 64, and mask 255 at level 16 gives the full 256.
                return p.m == 0 ? p.d : refAdd(p.s, p.d, p.m == 255 ? 16 * l : ((p.m + 1) * l) >> 4, 8);
            }},
        {"blendIndexLevel17", kModeGlyph, 0, false,
            [level](auto& s, auto& r) { blendIndexLevel17(s, r, level, kNoKey); },
            [l](const Px& p, bool mmx) {
                // The level caps the glyph's weight and does not scale it, so light edge pixels
                // keep their strength until the level falls below them.
                const uint32_t k = std::min(glyphWeight(p.index), l);
                if (!mmx)
                    return k == 16 ? p.s : refB16(p.s, p.d, k);
                // On the vector paths at level 16, the top bit of the index alone decides that the
                // colour is copied, before the weight is looked at.
                if (l == 16 && (p.index & 0x80) != 0)
                    return p.s;
                // Weight 1 leaves the target untouched on the vector paths, while the plain rule
                // above blends it.
                return k == 1 ? p.d : refB16(p.s, p.d, k);
            }},
        {"blendIndexAlpha256", kModeIndexAlpha, 0, false,
            [level](auto& s, auto& r) { blendIndexAlpha256(s, r, level); },
            [l](const Px& p, bool) { return ruleIndexAlpha256(p, l); }},
        {"blendMaskLevel", 0, 0, false, [level](auto& s, auto& r) { blendMaskLevel(s, r, level); },
            [l](const Px& p, bool) {
                if (p.m == 0)
                    return p.d;
                if (l == 16)
                    return p.m == 255 ? p.s : refB256(p.s, p.d, p.m + 1);
                // Below level 16 the mask is scaled without adding one first; the one is added to
                // the result instead. Mask 255 at level 8 gives 127, then 128 of 256, and a
                // product that falls to 0 leaves the target.
                const uint32_t w = (p.m * l) >> 4;
                return w == 0 ? p.d : refB256(p.s, p.d, w + 1);
            }},
        {"blendAlpha17", 0, 17, false, [](auto& s, auto& r) { blendAlpha17(s, r); }, ruleAlpha17},
        {"blendAlpha256", 0, 256, false, [](auto& s, auto& r) { blendAlpha256(s, r); }, ruleAlpha256},
        {"blendAlpha17Level", 0, 17, false, [level](auto& s, auto& r) { blendAlpha17Level(s, r, level); },
            [l](const Px& p, bool mmx) {
                // The smaller of alpha and level wins: at level 8, alpha 10 draws as 8 and alpha 5
                // stays 5.
                const uint32_t k = std::min(p.a, l);
                return mmx && k == 0 ? p.d : refB16(p.s, p.d, k);
            }},
        {"blendAlpha256Level", 0, 256, false, [op](auto& s, auto& r) { blendAlpha256Level(s, r, int(op)); },
            [op](const Px& p, bool mmx) {
                // From 255 upward the opacity has no effect and the case follows the kernel
                // without one. The level test depends on this too, since level 16 passes an
                // opacity of 256.
                if (op >= 255)
                    return ruleAlpha256(p, mmx);
                if (p.a == 0)
                    return p.d;
                // The vector paths multiply where the plain path takes the minimum. Alpha 200 at
                // opacity 64 gives 201 * 64 >> 8 = 50 here and 64 on the plain path.
                if (mmx)
                    return refB256(p.s, p.d, ((p.a + 1) * op) >> 8);
                const uint32_t w = std::min(p.a, op);
                return w == 0 ? p.d : refP256(p.s, p.d, w);
            },
            true},
        {"blendAlpha17Mask", 0, 17, false, [](auto& s, auto& r) { blendAlpha17Mask(s, r); }, ruleAlpha17Mask},
        {"blendAlpha256Mask", 0, 256, false, [](auto& s, auto& r) { blendAlpha256Mask(s, r); }, ruleAlpha256Mask},
        {"blendAlpha17MaskLevel", 0, 17, false, [level](auto& s, auto& r) { blendAlpha17MaskLevel(s, r, level); },
            [l](const Px& p, bool mmx) {
                if (l == 16)
                    return ruleAlpha17Mask(p, mmx);
                if (p.m == 0)
                    return p.d;
                // All three factors are multiplied before the single shift, so nothing is rounded
                // in between: mask 255, alpha 16 and level 8 give 32768 >> 12 = 8.
                if (!mmx)
                    return refB16(p.s, p.d, ((p.m + 1) * p.a * l) >> 12);
                // A full mask yields one less than 16 * a because the next line adds one to every
                // weight. With alpha 16 at level 8 that makes 255, then 256 * 8 >> 4 = 128,
                // exactly half.
                const uint32_t w0 = p.m == 255 ? (p.a == 0 ? 0 : 16 * p.a - 1) : ((p.m + 1) * p.a) >> 4;
                return w0 == 0 ? p.d : refB256(p.s, p.d, ((w0 + 1) * l) >> 4);
            }},
        {"blendAlpha256MaskLevel", 0, 256, false, [op](auto& s, auto& r) { blendAlpha256MaskLevel(s, r, int(op)); },
            [op](const Px& p, bool mmx) {
                if (op >= 255)
                    return ruleAlpha256Mask(p, mmx);
                if (!mmx) {
                    // One shift of 16 removes both the mask and the opacity scale. Mask 255, alpha
                    // 255 and opacity 128 give 127, whereas the vector rule below reaches 256 *
                    // 128 >> 8 = 128.
                    const uint32_t w = p.m == 0 ? 0 : ((p.m + 1) * p.a * op) >> 16;
                    return w == 0 ? p.d : refP256(p.s, p.d, w);
                }
                const uint32_t w0 = maskedAlpha(p);
                return w0 == 0 ? p.d : refB256(p.s, p.d, ((w0 + 1) * op) >> 8);
            },
            true},
        {"blendAlpha17ProtectLevel", 0, 17, false, [level](auto& s, auto& r) { blendAlpha17ProtectLevel(s, r, level); },
            [l](const Px& p, bool mmx) {
                if (l == 16)
                    return ruleAlpha17(p, mmx);
                // Below level 16 both paths share this rule, with no skip for weight 0. Alpha 16
                // at level 8 blends at 8, or at 16 where the pixel is protected.
                return refB16(p.s, p.d, p.p != 0 ? p.a : (p.a * l) >> 4);
            }},
        {"blendAlpha256ProtectLevel", 0, 256, false,
            [op](auto& s, auto& r) { blendAlpha256ProtectLevel(s, r, int(op)); },
            [op](const Px& p, bool mmx) {
                if (op >= 255)
                    return ruleAlpha256(p, mmx);
                // Unlike the plain alpha kernel's vector rule, no one is added to the weight
                // before the blend, and both paths use the same formula.
                return refB256(p.s, p.d, p.p != 0 ? p.a : (p.a * op) >> 8);
            },
            true},
        {"blendAlpha17MaskProtectLevel", 0, 17, false,
            [level](auto& s, auto& r) { blendAlpha17MaskProtectLevel(s, r, level); },
            [l](const Px& p, bool mmx) {
                if (l == 16)
                    return ruleAlpha17Mask(p, mmx);
                return refB16(p.s, p.d, p.p != 0 ? ((p.m + 1) * p.a) >> 8 : ((p.m + 1) * p.a * l) >> 12);
            }},
        {"blendAlpha256MaskProtectLevel", 0, 256, false,
            [op](auto& s, auto& r) { blendAlpha256MaskProtectLevel(s, r, int(op)); },
            [op](const Px& p, bool mmx) {
                if (op >= 255)
                    return ruleAlpha256Mask(p, mmx);
                const uint32_t masked = (p.m + 1) * p.a;
                // The unshifted product is kept for the second branch so that the opacity is
                // applied before any rounding. It cannot overflow: 256 * 255 * 254 is below 2 to
                // the 24th.
                const uint32_t w = p.p != 0 ? masked >> 8 : (masked * op) >> 16;
                return w == 0 ? p.d : refP256(p.s, p.d, w);
            },
            true},
    };
}

// The assertion ends only this function, so after a mismatch the calling test goes on with its
// next kernel.
void expectRuleOnEveryPath(const KernelCase& c, const std::string& at, uint32_t seed)
{
    for (int width : kWidths) {
        for (const Path& path : kPaths) {
            // A new scene for each path, because the previous run has overwritten the target. The
            // seed depends on width and level or opacity but not on the path, so every path draws
            // the same pictures.
            Scene scene(c.alphaScale, c.mode, uint32_t(width * 31) + seed);
            const std::vector<uint8_t> expected = scene.expected(width, c.rule, path.vector());
            c.run(scene.state(c, path.cpu), scene.rows(width));
            ASSERT_EQ(scene.target.bytes, expected) << c.name << " " << at << " width " << width << " " << path.name;
        }
    }
}

TEST(Blend8Kernels, FollowTheirRuleOnEveryPathAtEveryWidth)
{
    for (int level : {1, 5, 8, 15, 16}) {
        for (const KernelCase& c : kernelCases(level, 16 * level, 77))
            expectRuleOnEveryPath(c, "level " + std::to_string(level), uint32_t(level));
    }
}

TEST(Blend8Kernels, OpacityEdgesOfTheTwoHundredFiftySixLevelKernels)
{
    // The pairs 127 and 128, and 254 and 255, stand on either side of the halfway point and of the
    // switch to the rules without opacity. The level of 16 passed below does not matter to these
    // kernels.
    for (int opacity : {0, 1, 127, 128, 254, 255}) {
        for (const KernelCase& c : kernelCases(16, opacity, 77)) {
            if (c.byOpacity)
                expectRuleOnEveryPath(c, "opacity " + std::to_string(opacity), uint32_t(opacity) + 100);
        }
    }
}

// Fourth bytes are where the register sets could part: the MMX and SSE2 twins must agree on
// every byte, whatever the palette's reserved bytes and the target's fourth bytes hold.
TEST(Blend8Kernels, MmxAndSse2TwinsAgreeOnEveryByte)
{
    for (int level : {1, 8, 15, 16}) {
        for (int opacity : {1, 128, 254}) {
            for (const KernelCase& c : kernelCases(level, opacity, 77)) {
                for (int width : kWidths) {
                    std::vector<uint8_t> results[2];
                    for (int i = 0; i < 2; ++i) {
                        // Both rounds use the same seed, so any difference comes from the kernel.
                        // The rules are not consulted here, since they are compared only where
                        // fourth bytes start as 0.
                        Scene scene(c.alphaScale, c.mode, uint32_t(width + 7 * level + opacity), true);
                        c.run(scene.state(c, i == 0 ? kMmx : kSse2), scene.rows(width));
                        results[i] = scene.target.bytes;
                    }
                    ASSERT_EQ(results[0], results[1])
                        << c.name << " level " << level << " opacity " << opacity << " width " << width;
                }
            }
        }
    }
}

// A 17-level byte above 16 has no weight of its own: it draws as 16 on every path.
TEST(Blend8Kernels, SeventeenLevelBytesAboveSixteenCountAsOpaque)
{
    for (const Path& path : kPaths) {
        const uint32_t cpu = path.cpu;
        std::vector<uint8_t> palette(1024, 0);
        pixel::store32(palette.data() + 4 * 3, bgr(10, 20, 30));
        Picture8 source(4, 1, 3), alphaPlane(4, 1, 200), mask(4, 1, 255);
        Picture32 target(4, 1, bgr(90, 90, 90));
        const blend8::Source s{palette.data(), source.bytes.data(), alphaPlane.bytes.data(), 0, 0, 0, cpu};
        // One row of four pixels, so the target stride is 16 bytes and the byte planes have a
        // pitch of 4. The protect plane is null because none of the three kernels called here
        // takes one.
        pixel::Rows rows{target.at(0, 0), 16, source.at(0, 0), 4, alphaPlane.at(0, 0), 4, mask.at(0, 0), 4, nullptr, 0, 4, 1};
        blend8::blendAlpha17(s, rows);
        EXPECT_EQ(target.get(0, 0), bgr(10, 20, 30)) << path.name;
        // Each call draws over the last result, so the pixel under test is reset. The other three
        // keep their old colour and are not looked at.
        target.set(0, 0, bgr(90, 90, 90));
        blend8::blendAlpha17Mask(s, rows);
        EXPECT_EQ(target.get(0, 0), bgr(10, 20, 30)) << path.name;
        target.set(0, 0, bgr(90, 90, 90));
        blend8::blendAlpha17Level(s, rows, 8);
        EXPECT_EQ(target.get(0, 0), refB16(bgr(10, 20, 30), bgr(90, 90, 90), 8)) << path.name;
    }
}

// One source pixel over one target pixel, for the literal values below.
struct OnePixel {
    // Parentheses are needed for 1024 zero bytes; a braced list would make a vector of the two
    // values 1024 and 0.
    std::vector<uint8_t> palette = std::vector<uint8_t>(1024, 0);
    // The single source byte is index 1, which is why the constructor stores the colour four bytes
    // into the palette.
    Picture8 source{1, 1, 1};
    Picture8 alphaPlane{1, 1, 0};
    Picture8 mask{1, 1, 255};
    // Protected by default, so a protect kernel called on this pixel ignores its level or opacity.
    Picture8 protect{1, 1, 1};
    Picture32 target{1, 1, 0};

    OnePixel(uint32_t s, uint32_t d, uint8_t alpha) : alphaPlane(1, 1, alpha), target(1, 1, d)
    {
        pixel::store32(palette.data() + 4, s);
    }
    // The alpha plane is attached only to a 256-level state.
    blend8::Source state(uint32_t flags, uint32_t cpu, int mode = 0)
    {
        const uint8_t* alpha = (flags & blend8::kFlagAlpha256) != 0 ? alphaPlane.bytes.data() : nullptr;
        return {palette.data(), source.bytes.data(), alpha, mode, flags, 0, cpu};
    }
    pixel::Rows rows()
    {
        return {target.at(0, 0), 4, source.at(0, 0), 4, alphaPlane.at(0, 0), 4, mask.at(0, 0), 4, protect.at(0, 0), 4, 1, 1};
    }
    uint32_t red() { return pixel::channel(target.get(0, 0), 2); }
};

TEST(Blend8Kernels, ConstantLevelOfWhite)
{
    for (const Path& path : kPaths) {
        const uint32_t cpu = path.cpu;
        // White over white must stay white at every blending level, which fails if the two weights
        // do not add up to the whole or a rounding step loses one.
        for (int level = 1; level <= 15; ++level) {
            OnePixel white(0xFFFFFF, 0xFFFFFF, 0);
            blend8::blendLevel(white.state(0, cpu), white.rows(), level);
            EXPECT_EQ(white.target.get(0, 0), 0xFFFFFFu) << level;
        }
        OnePixel overBlack(0xFFFFFF, 0, 0);
        blend8::blendLevel(overBlack.state(0, cpu), overBlack.rows(), 8);
        EXPECT_EQ(overBlack.target.get(0, 0), bgr(127, 127, 127));
    }
}

TEST(Blend8Kernels, TwoHundredFiftySixLevelPlanesDifferBetweenPaths)
{
    struct Value {
        uint32_t s, d, alpha, mmx, plain;
    };
    // The vector results follow from the weight alpha + 1: 0 over 255 at alpha 128 leaves 255 *
    // 127 >> 8 = 126, and at alpha 1 it leaves 255 * 254 >> 8 = 253.
    for (const Value& v : {Value{255, 0, 255, 255, 254}, Value{0, 255, 128, 126, 128}, Value{0, 255, 1, 253, 255}}) {
        for (const Path& path : kPaths) {
            const uint32_t cpu = path.cpu;
            OnePixel one(v.s << 16, v.d << 16, uint8_t(v.alpha));
            blend8::blendAlpha256(one.state(blend8::kFlagAlpha256, cpu), one.rows());
            EXPECT_EQ(one.red(), path.vector() ? v.mmx : v.plain) << v.alpha << " on " << path.name;
        }
    }
    // Opacity 128 and alpha 128: the MMX path scales to 64, the plain path caps at 128.
    for (const Path& path : kPaths) {
        const uint32_t cpu = path.cpu;
        OnePixel one(255 << 16, 0, 128);
        blend8::blendAlpha256Level(one.state(blend8::kFlagAlpha256, cpu), one.rows(), 128);
        EXPECT_EQ(one.red(), path.vector() ? (255u * 64) >> 8 : (128u + 255 * 128) >> 8);
    }
    // A protected pixel of alpha 255 blends with B256(255): one step short.
    OnePixel protectedPixel(255 << 16, 0, 255);
    blend8::blendAlpha256ProtectLevel(protectedPixel.state(blend8::kFlagAlpha256, kPlain), protectedPixel.rows(), 128);
    EXPECT_EQ(protectedPixel.red(), 254u);
}

TEST(Blend8Kernels, IndexAlphaStepsRoundTowardTheTarget)
{
    for (const Path& path : kPaths) {
        OnePixel down(0, 255 << 16, 0), up(255 << 16, 0, 0);
        // Index 255 is both the colour and the strongest weight, so the colours move to entry 255
        // in the next two lines and the entry filled by the constructor is not used.
        down.source.bytes[0] = up.source.bytes[0] = 255;
        pixel::store32(down.palette.data() + 4 * 255, 0);
        pixel::store32(up.palette.data() + 4 * 255, 255 << 16);
        blend8::blendIndexAlpha256(down.state(0, path.cpu, blend8::kModeIndexAlpha), {down.target.at(0, 0), 4, down.source.at(0, 0), 4, nullptr, 0, nullptr, 0, nullptr, 0, 1, 1}, 16);
        blend8::blendIndexAlpha256(up.state(0, path.cpu, blend8::kModeIndexAlpha), {up.target.at(0, 0), 4, up.source.at(0, 0), 4, nullptr, 0, nullptr, 0, nullptr, 0, 1, 1}, 16);
        EXPECT_EQ(down.red(), 1u) << path.name;  // 255 - 255 * 255 / 256, the step truncated toward 255
        EXPECT_EQ(up.red(), 254u) << path.name;  // 0 + 255 * 255 / 256
    }
}

// The alpha-index blend has one rule: every path gives the plain loop's bytes, fourth bytes
// included (they stay), whatever the colour table's reserved bytes hold.
TEST(Blend8Kernels, IndexAlphaGivesThePlainBytesOnEveryPath)
{
    // Only scale, mode and the additive flag are read, by Scene::state. The two functions stay
    // empty because the kernel is called directly.
    const KernelCase c{"blendIndexAlpha256", blend8::kModeIndexAlpha, 0, false, nullptr, nullptr};
    for (int level : {1, 7, 8, 15, 16}) {
        for (int width : kWidths) {
            std::vector<uint8_t> plain;
            // The plain bytes are recorded when their path comes up in the loop, so kPaths must
            // list the plain path before the others.
            for (const Path& path : kPaths) {
                Scene scene(0, blend8::kModeIndexAlpha, uint32_t(width * 13 + level), true);
                blend8::blendIndexAlpha256(scene.state(c, path.cpu), scene.rows(width), level);
                if (path.cpu == kPlain)
                    plain = scene.target.bytes;
                else
                    ASSERT_EQ(scene.target.bytes, plain) << path.name << " level " << level << " width " << width;
            }
        }
    }
    // Every index over every byte of the target in each channel, the entry's own among them;
    // the pictures are bottom-up, their first row highest in memory.
    const std::vector<uint8_t> palette = randomPalette(23);
    std::vector<uint8_t> indices(256 * 256), start(4 * 256 * 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // Each row holds one index and each column one target value, so the 65536 pixels cover
            // every pairing.
            indices[size_t(256 * y + x)] = uint8_t(y);
            // Flipping fixed bits and subtracting from 255 both map 0..255 onto itself one to one.
            // Every channel therefore still meets all 256 values, but in a different order, which
            // exposes mixed-up channels.
            pixel::store32(start.data() + 4 * (256 * y + x), uint32_t(x) | uint32_t(x ^ 0x5A) << 8 |
                uint32_t(255 - x) << 16 | uint32_t(x ^ 0xC3) << 24);
        }
    }
    for (int level : {1, 8, 16}) {
        std::vector<uint8_t> plain;
        for (const Path& path : kPaths) {
            std::vector<uint8_t> target = start;
            const blend8::Source state{palette.data(), indices.data(), nullptr, blend8::kModeIndexAlpha, 0, 0, path.cpu};
            blend8::blendIndexAlpha256(state,
                {target.data() + 4 * 256 * 255, 4 * 256, indices.data() + 256 * 255, 256, nullptr, 0, nullptr, 0,
                    nullptr, 0, 256, 256},
                level);
            if (path.cpu == kPlain)
                plain = target;
            else
                ASSERT_EQ(target, plain) << path.name << " level " << level;
        }
    }
    // A picture drawn onto itself: its index bytes lie in the target's rows, which the
    // vector paths leave to the plain loop and its order.
    for (const Path& path : kPaths) {
        std::vector<uint8_t> memory(4 * 64 * 3, 0);
        fillRandom(memory, 5);
        const std::vector<uint8_t> palette = randomPalette(9);
        const blend8::Source state{palette.data(), memory.data(), nullptr, blend8::kModeIndexAlpha, 0, 0, path.cpu};
        // The indices start 40 bytes into the row they are drawn on. Taken left to right, pixel 13
        // reads byte 53 and changes bytes 52 to 54, and byte 54 is the index of pixel 14, so
        // reading several indices ahead would give another picture.
        const pixel::Rows rows{memory.data() + 2 * 256, 256, memory.data() + 2 * 256 + 40, 256, nullptr, 0, nullptr, 0,
            nullptr, 0, 48, 3};
        // The reference run needs its own copy for both source and target, so that it overlaps
        // itself in the same way. The copy must be made before either kernel draws.
        std::vector<uint8_t> expected = memory;
        const blend8::Source plainState{palette.data(), expected.data(), nullptr, blend8::kModeIndexAlpha, 0, 0, kPlain};
        blend8::blendIndexAlpha256(plainState,
            {expected.data() + 2 * 256, 256, expected.data() + 2 * 256 + 40, 256, nullptr, 0, nullptr, 0, nullptr, 0, 48, 3},
            8);
        blend8::blendIndexAlpha256(state, rows, 8);
        EXPECT_EQ(memory, expected) << path.name;
    }
}

TEST(Blend8Kernels, AdditiveBottomUpFlagMirrorsTheRows)
{
    std::vector<uint8_t> palette(1024, 0);
    for (int i = 0; i < 3; ++i)
        pixel::store32(palette.data() + 4 * i, bgr(10 * (i + 1), 0, 0));
    Picture8 source(1, 3);
    // Row y holds index y, so the colour found in a target row tells which source row it came
    // from.
    for (int y = 0; y < 3; ++y)
        *source.at(0, y) = uint8_t(y);
    for (const Path& path : kPaths) {
        const uint32_t cpu = path.cpu;
        Picture32 target(1, 3, 0);
        const blend8::Source s{palette.data(), source.bytes.data(), nullptr, 0, blend8::kFlagAdditive, blend8::kDrawAdditiveBottomUp, cpu};
        blend8::addColor(s, {target.at(0, 0), 4, source.at(0, 0), 4, nullptr, 0, nullptr, 0, nullptr, 0, 1, 3});
        // The target starts at 0, so the sum is the source colour itself: the first row shows the
        // entry of source row 2, and the last that of row 0.
        EXPECT_EQ(target.get(0, 0), bgr(30, 0, 0));
        EXPECT_EQ(target.get(0, 2), bgr(10, 0, 0));
        // The opaque copy ignores the flag.
        const blend8::Source opaque{palette.data(), source.bytes.data(), nullptr, 0, 0, blend8::kDrawAdditiveBottomUp, cpu};
        // No reset is needed before this call, because an opaque copy replaces the sums left by
        // the additive one.
        blend8::copyColor(opaque, {target.at(0, 0), 4, source.at(0, 0), 4, nullptr, 0, nullptr, 0, nullptr, 0, 1, 3});
        EXPECT_EQ(target.get(0, 0), bgr(10, 0, 0));
    }
}

} // namespace
