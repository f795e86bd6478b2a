// Which rule draws a pixel, by the source's pixel mode, alpha plane, additive flag, ignore
// bit, level, key, mask and protect plane: one table over every entry of the 8-bit family.

#include "support/KernelTestPictures.h"

#include "graphics/kernels/Blend8.h"

#include <gtest/gtest.h>

namespace {

using namespace kerneltest;
using blend8::kNoKey;

// The blend8 function a case calls; draw() maps each value to its call. Entries without a key or
// level parameter never see that column of the table.
enum class Entry { CopyColor, CopyColorKeyed, BlendLevel, BlendLevelKeyed, MaskLevel, ProtectLevel, MaskProtectLevel, MaskLevelKeyed };
// The formula that must give the final colour. Unchanged leaves the target as it was and Entry
// copies the palette colour; the others mix the two by a weight.
enum class Rule { Unchanged, Entry, B16, B256, P256, Add, IndexAlpha };

// The weight is read on the scale of its rule: 8 is half for B16, while 128 is half for
// IndexAlpha.
struct Expected {
    Rule rule;
    uint32_t weight = 0;
    // The weight counts in units of 1 / 2^shift: 1 with shift 0 is the whole source, 8 with shift
    // 4 a half, and 64 with shift 8 a quarter, as for mask 128 at level 8.
    int shift = 0; // Add only
};

// One row of the table: the inputs for a single pixel and the colour rule expected on the plain
// path and on the vector paths. The rows are positional initialisers, so the field order here must
// match the columns.
struct Case {
    const char* name;
    Entry entry;
    // In modes 17 and 256 the index byte itself carries a weight. In mode 17, 0x05 weighs 6 and
    // 0x85 has full weight; in mode 256, index 128 weighs 128 at level 16 and 64 at level 8. The
    // keyed entries treat mode 256 as plain indexed pixels.
    int mode;
    // With 0 the source gets no alpha plane at all, and 256 also sets kFlagAlpha256. The scale
    // decides how the alpha byte is read: 8 is half on the 17 scale, but a small weight on the 256
    // scale.
    int alphaScale; // 0 none, 17 or 256
    uint8_t alpha;
    // An alpha plane usually wins over this flag, as in "copy alpha before additive". The
    // exception is MaskProtectLevel, where the additive rule is taken although the pixel has
    // alpha. BlendLevelKeyed ignores the flag.
    bool additive;
    bool ignoreAlpha;
    uint8_t index;
    // Levels above 16 act like 16, and 0 or less draws nothing. A protected pixel is the
    // exception: it is still drawn at level 0 with its own alpha.
    int level;
    // A pixel whose index equals the key is skipped, but only while the source has no alpha plane;
    // with one, index 7 is drawn even under key 7.
    int key;
    // The mask is scaled by the level and then raised by one: 128 at level 8 becomes 64 and weighs
    // 65, and at level 16 it weighs 129. Mask 0 leaves the target, and without a plane the entry
    // falls back to a level blend.
    int mask;    // -1: no mask plane
    // A nonzero byte spares the pixel's alpha from the level: 17-level alpha 8 at level 8 keeps
    // weight 8 when protected and drops to 4 when not.
    uint8_t protect;
    Expected plain;
    // Holds for MMX and SSE2 alike. It differs from the plain rule in places: 256-level alpha 200
    // at level 8 is capped to 128 on the plain path but scaled to 100 here, and glyph index 0x00
    // weighs 1 there but draws nothing here.
    Expected mmx;
};

// The source is brighter than the target in the two lower channels and darker in the third, so a
// blend is checked for steps in both directions.
constexpr uint32_t kS = 200 | (100 << 8) | (50 << 16);
constexpr uint32_t kD = 20 | (40 << 8) | (60 << 16);

// Works out the colour from kS and kD with the reference formulas, without calling the kernels
// under test.
uint32_t expectedPixel(const Expected& e)
{
    switch (e.rule) {
    case Rule::Unchanged: return kD;
    case Rule::Entry: return kS;
    case Rule::B16: return refB16(kS, kD, e.weight);
    case Rule::B256: return refB256(kS, kD, e.weight);
    case Rule::P256: return refP256(kS, kD, e.weight);
    case Rule::Add: return refAdd(kS, kD, e.weight, e.shift);
    case Rule::IndexAlpha:
        // The signed division rounds toward zero. For the third channel at weight 64, (50 - 60) *
        // 64 / 256 is -2, which gives 58; a right shift would round down to -3 and give 57.
        return perChannel(kS, kD, 0, [&](uint32_t s, uint32_t d) {
            return uint32_t(int(d) + (int(s) - int(d)) * int(e.weight) / 256);
        });
    }
    return 0;
}

// Draws one source pixel over one target pixel through the chosen entry and returns the colour
// left in the target.
uint32_t draw(const Case& c, uint32_t cpu)
{
    // All 256 entries hold the same colour, so the index can change the result only through the
    // key or the weight it carries, not through the colour it selects.
    std::vector<uint8_t> palette(1024);
    for (int i = 0; i < 256; ++i)
        pixel::store32(palette.data() + 4 * i, kS);
    // A mask of -1 turns into 255 here, but that plane is then never handed over, since rows gets
    // a null mask instead.
    Picture8 source(1, 1, c.index), alphaPlane(1, 1, c.alpha), mask(1, 1, uint8_t(c.mask)), protect(1, 1, c.protect);
    Picture32 target(1, 1, kD);
    // For the 8-bit family the alpha plane, the flags and the processor choice travel in the
    // source, which is why the alpha pointer in rows stays null.
    blend8::Source s{palette.data(), source.bytes.data(), c.alphaScale ? alphaPlane.bytes.data() : nullptr, c.mode,
        (c.additive ? uint32_t(blend8::kFlagAdditive) : 0u)
            | (c.alphaScale == 256 ? uint32_t(blend8::kFlagAlpha256) : 0u),
        c.ignoreAlpha ? uint32_t(blend8::kDrawIgnoreAlpha) : 0u, cpu};
    pixel::Rows rows{target.at(0, 0), 4, source.at(0, 0), 4, nullptr, 0,
        c.mask >= 0 ? mask.at(0, 0) : nullptr, 4, protect.at(0, 0), 4, 1, 1};
    switch (c.entry) {
    case Entry::CopyColor: blend8::copyColor(s, rows); break;
    case Entry::CopyColorKeyed: blend8::copyColorKeyed(s, rows, c.key); break;
    case Entry::BlendLevel: blend8::blendLevel(s, rows, c.level); break;
    case Entry::BlendLevelKeyed: blend8::blendLevelKeyed(s, rows, c.level, c.key); break;
    case Entry::MaskLevel: blend8::blendMaskLevel(s, rows, c.level); break;
    case Entry::ProtectLevel: blend8::blendProtectLevel(s, rows, c.level); break;
    case Entry::MaskProtectLevel: blend8::blendMaskProtectLevel(s, rows, c.level); break;
    case Entry::MaskLevelKeyed: blend8::blendMaskLevelKeyed(s, rows, c.level, c.key); break;
    }
    return colorBytes(target.get(0, 0));
}

// Shorthand for one Expected value. Each row calls it once per path, so the two columns may well
// differ despite the name.
constexpr Expected same(Rule rule, uint32_t weight = 0, int shift = 0) { return {rule, weight, shift}; }

// Columns: entry, mode, alpha scale, alpha, additive, ignore, index, level, key, mask, protect,
// plain rule, MMX rule.
// clang-format off
const Case kCases[] = {
    {"copy plain", Entry::CopyColor, 0, 0, 0, false, false, 7, 16, kNoKey, -1, 0, same(Rule::Entry), same(Rule::Entry)},
    {"copy mode 256 at level 16", Entry::CopyColor, 256, 0, 0, false, false, 128, 16, kNoKey, -1, 0, same(Rule::IndexAlpha, 128), same(Rule::IndexAlpha, 128)},
    {"copy through 17-level alpha", Entry::CopyColor, 0, 17, 8, false, false, 7, 16, kNoKey, -1, 0, same(Rule::B16, 8), same(Rule::B16, 8)},
    {"copy ignoring alpha", Entry::CopyColor, 0, 17, 8, false, true, 7, 16, kNoKey, -1, 0, same(Rule::Entry), same(Rule::Entry)},
    {"copy additive", Entry::CopyColor, 0, 0, 0, true, false, 7, 16, kNoKey, -1, 0, same(Rule::Add, 1, 0), same(Rule::Add, 1, 0)},
    {"copy alpha before additive", Entry::CopyColor, 0, 17, 8, true, false, 7, 16, kNoKey, -1, 0, same(Rule::B16, 8), same(Rule::B16, 8)},
    {"copy through 256-level alpha", Entry::CopyColor, 0, 256, 100, false, false, 7, 16, kNoKey, -1, 0, same(Rule::P256, 100), same(Rule::B256, 101)},
    {"keyed skips the key", Entry::CopyColorKeyed, 0, 0, 0, false, false, 7, 16, 7, -1, 0, same(Rule::Unchanged), same(Rule::Unchanged)},
    {"keyed alpha ignores the key", Entry::CopyColorKeyed, 0, 17, 8, false, false, 7, 16, 7, -1, 0, same(Rule::B16, 8), same(Rule::B16, 8)},
    {"keyed mode 256 is indexed", Entry::CopyColorKeyed, 256, 0, 0, false, false, 7, 16, 9, -1, 0, same(Rule::Entry), same(Rule::Entry)},
    {"level 8", Entry::BlendLevel, 0, 0, 0, false, false, 7, 8, kNoKey, -1, 0, same(Rule::B16, 8), same(Rule::B16, 8)},
    {"glyph code weight 6 at level 8", Entry::BlendLevel, 17, 0, 0, false, false, 0x05, 8, kNoKey, -1, 0, same(Rule::B16, 6), same(Rule::B16, 6)},
    {"glyph full weight at level 8", Entry::BlendLevel, 17, 0, 0, false, false, 0x85, 8, kNoKey, -1, 0, same(Rule::B16, 8), same(Rule::B16, 8)},
    {"glyph full weight at level 16", Entry::BlendLevel, 17, 0, 0, false, false, 0x85, 16, kNoKey, -1, 0, same(Rule::Entry), same(Rule::Entry)},
    {"glyph weight index 1", Entry::BlendLevel, 17, 0, 0, false, false, 0x00, 8, kNoKey, -1, 0, same(Rule::B16, 1), same(Rule::Unchanged)},
    {"mode 256 at level 8", Entry::BlendLevel, 256, 0, 0, false, false, 128, 8, kNoKey, -1, 0, same(Rule::IndexAlpha, 64), same(Rule::IndexAlpha, 64)},
    {"level 16 copies", Entry::BlendLevel, 0, 0, 0, false, false, 7, 16, kNoKey, -1, 0, same(Rule::Entry), same(Rule::Entry)},
    {"level above 16 copies", Entry::BlendLevel, 0, 0, 0, false, false, 7, 20, kNoKey, -1, 0, same(Rule::Entry), same(Rule::Entry)},
    {"level 0 draws nothing", Entry::BlendLevel, 0, 0, 0, false, false, 7, 0, kNoKey, -1, 0, same(Rule::Unchanged), same(Rule::Unchanged)},
    {"negative level draws nothing", Entry::BlendLevel, 0, 0, 0, false, false, 7, -3, kNoKey, -1, 0, same(Rule::Unchanged), same(Rule::Unchanged)},
    {"additive at level 8", Entry::BlendLevel, 0, 0, 0, true, false, 7, 8, kNoKey, -1, 0, same(Rule::Add, 8, 4), same(Rule::Add, 8, 4)},
    {"additive with alpha ignores the level", Entry::BlendLevel, 0, 17, 4, true, false, 7, 8, kNoKey, -1, 0, same(Rule::B16, 4), same(Rule::B16, 4)},
    {"17-level alpha capped by the level", Entry::BlendLevel, 0, 17, 12, false, false, 7, 8, kNoKey, -1, 0, same(Rule::B16, 8), same(Rule::B16, 8)},
    {"17-level alpha under the level", Entry::BlendLevel, 0, 17, 4, false, false, 7, 8, kNoKey, -1, 0, same(Rule::B16, 4), same(Rule::B16, 4)},
    {"256-level alpha at level 8", Entry::BlendLevel, 0, 256, 200, false, false, 7, 8, kNoKey, -1, 0, same(Rule::P256, 128), same(Rule::B256, 100)},
    {"keyed level skips the key", Entry::BlendLevelKeyed, 0, 0, 0, false, false, 7, 8, 7, -1, 0, same(Rule::Unchanged), same(Rule::Unchanged)},
    {"keyed level other index", Entry::BlendLevelKeyed, 0, 0, 0, false, false, 7, 8, 9, -1, 0, same(Rule::B16, 8), same(Rule::B16, 8)},
    {"keyed level mode 256 is indexed", Entry::BlendLevelKeyed, 256, 0, 0, false, false, 7, 8, 9, -1, 0, same(Rule::B16, 8), same(Rule::B16, 8)},
    {"keyed level has no additive branch", Entry::BlendLevelKeyed, 0, 0, 0, true, false, 7, 8, 9, -1, 0, same(Rule::B16, 8), same(Rule::B16, 8)},
    {"keyed glyph skips the key", Entry::BlendLevelKeyed, 17, 0, 0, false, false, 0x85, 8, 0x85, -1, 0, same(Rule::Unchanged), same(Rule::Unchanged)},
    {"mask without a plane is a level blend", Entry::MaskLevel, 0, 0, 0, false, false, 7, 8, kNoKey, -1, 0, same(Rule::B16, 8), same(Rule::B16, 8)},
    {"mask 128 at level 8", Entry::MaskLevel, 0, 0, 0, false, false, 7, 8, kNoKey, 128, 0, same(Rule::B256, 65), same(Rule::B256, 65)},
    {"mask 128 at level 16", Entry::MaskLevel, 0, 0, 0, false, false, 7, 16, kNoKey, 128, 0, same(Rule::B256, 129), same(Rule::B256, 129)},
    {"mask 255 at level 16", Entry::MaskLevel, 0, 0, 0, false, false, 7, 16, kNoKey, 255, 0, same(Rule::Entry), same(Rule::Entry)},
    {"mask 0", Entry::MaskLevel, 0, 0, 0, false, false, 7, 16, kNoKey, 0, 0, same(Rule::Unchanged), same(Rule::Unchanged)},
    {"mask over 17-level alpha", Entry::MaskLevel, 0, 17, 16, false, false, 7, 8, kNoKey, 255, 0, same(Rule::B16, 8), same(Rule::B256, 128)},
    {"mask over 256-level alpha", Entry::MaskLevel, 0, 256, 200, false, false, 7, 8, kNoKey, 128, 0, same(Rule::P256, 50), same(Rule::B256, 50)},
    {"mask additive", Entry::MaskLevel, 0, 0, 0, true, false, 7, 8, kNoKey, 128, 0, same(Rule::Add, 64, 8), same(Rule::Add, 64, 8)},
    {"mask tests alpha before additive", Entry::MaskLevel, 0, 17, 8, true, false, 7, 8, kNoKey, 128, 0, same(Rule::B16, 2), same(Rule::B256, 32)},
    {"protected 17-level pixel", Entry::ProtectLevel, 0, 17, 8, false, false, 7, 8, kNoKey, -1, 1, same(Rule::B16, 8), same(Rule::B16, 8)},
    {"unprotected 17-level pixel", Entry::ProtectLevel, 0, 17, 8, false, false, 7, 8, kNoKey, -1, 0, same(Rule::B16, 4), same(Rule::B16, 4)},
    {"protected 256-level pixel", Entry::ProtectLevel, 0, 256, 200, false, false, 7, 8, kNoKey, -1, 1, same(Rule::B256, 200), same(Rule::B256, 200)},
    {"unprotected 256-level pixel", Entry::ProtectLevel, 0, 256, 200, false, false, 7, 8, kNoKey, -1, 0, same(Rule::B256, 100), same(Rule::B256, 100)},
    {"protect without alpha is a level blend", Entry::ProtectLevel, 0, 0, 0, false, false, 7, 8, kNoKey, -1, 1, same(Rule::B16, 8), same(Rule::B16, 8)},
    {"protect additive", Entry::ProtectLevel, 0, 17, 8, true, false, 7, 8, kNoKey, -1, 1, same(Rule::B16, 8), same(Rule::B16, 8)},
    {"protected at level 0 still draws", Entry::ProtectLevel, 0, 17, 8, false, false, 7, 0, kNoKey, -1, 1, same(Rule::B16, 8), same(Rule::B16, 8)},
    {"mask and protected 17-level", Entry::MaskProtectLevel, 0, 17, 16, false, false, 7, 8, kNoKey, 128, 1, same(Rule::B16, 8), same(Rule::B16, 8)},
    {"mask and unprotected 17-level", Entry::MaskProtectLevel, 0, 17, 16, false, false, 7, 8, kNoKey, 128, 0, same(Rule::B16, 4), same(Rule::B16, 4)},
    {"mask and protected 256-level", Entry::MaskProtectLevel, 0, 256, 200, false, false, 7, 8, kNoKey, 128, 1, same(Rule::P256, 100), same(Rule::P256, 100)},
    {"mask and unprotected 256-level", Entry::MaskProtectLevel, 0, 256, 200, false, false, 7, 8, kNoKey, 128, 0, same(Rule::P256, 50), same(Rule::P256, 50)},
    {"mask and protect additive", Entry::MaskProtectLevel, 0, 17, 8, true, false, 7, 8, kNoKey, 128, 1, same(Rule::Add, 64, 8), same(Rule::Add, 64, 8)},
    {"mask and protect without alpha", Entry::MaskProtectLevel, 0, 0, 0, false, false, 7, 8, kNoKey, 128, 1, same(Rule::B256, 65), same(Rule::B256, 65)},
    {"masked key skips the key", Entry::MaskLevelKeyed, 0, 0, 0, false, false, 7, 8, 7, 128, 0, same(Rule::Unchanged), same(Rule::Unchanged)},
    {"masked key other index", Entry::MaskLevelKeyed, 0, 0, 0, false, false, 7, 8, 9, 128, 0, same(Rule::B256, 65), same(Rule::B256, 65)},
    {"masked without key", Entry::MaskLevelKeyed, 0, 0, 0, false, false, 7, 8, kNoKey, 128, 0, same(Rule::B256, 65), same(Rule::B256, 65)},
    {"masked key with alpha ignores the key", Entry::MaskLevelKeyed, 0, 17, 16, false, false, 7, 8, 7, 255, 0, same(Rule::B16, 8), same(Rule::B256, 128)},
    {"masked key without mask plane", Entry::MaskLevelKeyed, 0, 0, 0, false, false, 7, 8, 7, -1, 0, same(Rule::Unchanged), same(Rule::Unchanged)},
};
// clang-format on

class Blend8Dispatch : public testing::TestWithParam<Case> {};

// The checks are EXPECTs, so a row that fails on one path still reports the others.
TEST_P(Blend8Dispatch, DrawsTheRuleOfEachPath)
{
    const Case& c = GetParam();
    EXPECT_EQ(draw(c, kPlain), expectedPixel(c.plain)) << c.name << " (plain)";
    EXPECT_EQ(draw(c, kMmx), expectedPixel(c.mmx)) << c.name << " (MMX)";
    // SSE2 is held to the MMX column: the two vector paths must agree on every row, even where the
    // plain path differs.
    EXPECT_EQ(draw(c, kSse2), expectedPixel(c.mmx)) << c.name << " (SSE2)";
}

// Makes one test of each row, so a new case needs only a new line in kCases. The row's name
// appears in the failure message.
INSTANTIATE_TEST_SUITE_P(Table, Blend8Dispatch, testing::ValuesIn(kCases));

} // namespace
