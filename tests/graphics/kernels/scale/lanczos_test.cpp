// The Lanczos-3 kernel, its weight tables and the two passes: values, table records, every
// path of the passes against the rule computed from the tables, and no access outside the
// blocks.

#include "graphics/kernels/scale/LanczosPasses.h"

#include "support/GuardedPixels.h"
#include "support/KernelTestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace kerneltest;

// Checks the scaler from the bottom up: kernel values first, then the weight tables, then whole
// pictures. For the pictures, a table is unpacked into records, referenceScale applies them byte
// by byte in two passes, and the output of resampleLanczos must match exactly on each path. The
// reference takes its weights from the library's own builders, so a wrong weight is a matter for
// the table tests, while the picture tests cover how the weights are applied.
constexpr double kPi = 3.14159265358979323846;

// The block points into the picture's own bytes, so the picture must outlive it and keep its size.
scale::PixelBlock blockOf(Picture32& picture) { return {picture.bytes.data(), picture.width, picture.height, picture.stride()}; }

TEST(Lanczos3, KernelValues)
{
    // The values follow 3 sin(pi x) sin(pi x / 3) / (pi x)^2; at 0.5 that is 3 x 1 x 0.5 / (0.25
    // pi^2) = 6 / pi^2. The entry 1e-17 tries the neighbourhood of the division by zero, and 3.5
    // lies beyond the kernel's reach.
    const struct {
        double x, value;
    } cases[] = {
        {0, 1}, {1e-17, 1}, {0.5, 6 / (kPi * kPi)}, {-0.5, 6 / (kPi * kPi)}, {1, 0}, {1.5, -3 / (2.25 * kPi * kPi)},
        {2.5, 1.5 / (6.25 * kPi * kPi)}, {3, 0}, {-3, 0}, {3.5, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.value, scale::lanczos3(c.x), 1e-12) << c.x;
    EXPECT_NEAR(0.6079, scale::lanczos3(0.5), 1e-4);
}

// The weights of one output position: weights[e] belongs to source position first + e.
struct Record {
    int count;
    int first;
    std::vector<int> weights;
};

// Records are packed one after another with differing lengths: the count, the first source
// position, then the weights. Record i can therefore only be found by walking from the start; a
// record with 2 weights takes 4 ints. The weights are copied, so the result does not depend on the
// table staying alive.
std::vector<Record> recordsOf(const FCResampleTable& table)
{
    std::vector<Record> records;
    const int* p = table.weights;
    for (int i = 0; i < table.outputCount; ++i) {
        records.push_back({p[0], p[1], std::vector<int>(p + 2, p + 2 + p[0])});
        p += 2 + p[0];
    }
    return records;
}

// Equal counts go to the reducing builder, though referenceScale never asks for them.
bool build(int sourceCount, int outputCount, FCResampleTable& table)
{
    return sourceCount < outputCount ? scale::buildUpscaleWeights(sourceCount, outputCount, table)
                                     : scale::buildDownscaleWeights(sourceCount, outputCount, table);
}

TEST(Lanczos3, EnlargingTwoToFourMergesTheClampedTaps)
{
    FCResampleTable table;
    ASSERT_TRUE(scale::buildUpscaleWeights(2, 4, table));
    EXPECT_EQ(6, table.taps);
    const std::vector<Record> records = recordsOf(table);
    // Output 0: centre 0.25, taps -3..2 clamp to 0, 0, 0, 0, 1, 1.
    EXPECT_EQ(2, records[0].count);
    EXPECT_EQ(0, records[0].first);
    // The outputs mirror each other.
    EXPECT_EQ(std::vector<int>(records[0].weights.rbegin(), records[0].weights.rend()), records[3].weights);
    // Outputs 1 and 2 have centres 0.75 and 1.25, equally far from the middle of the two source
    // pixels.
    EXPECT_EQ(std::vector<int>(records[1].weights.rbegin(), records[1].weights.rend()), records[2].weights);
}

TEST(Lanczos3, TableRecordsCoverConsecutiveSourcePositionsAndSumToAboutOne)
{
    // Enlarging takes 6 taps. Reducing widens the kernel by the ratio: 300 to 100 needs 6 x 3 =
    // 18, and 1200 to 7 gives 6 x 1200 / 7 = 1028.6, so 1029.
    const struct {
        int source, output, taps;
    } cases[] = {
        {2, 4, 6}, {1, 7, 6}, {800, 1920, 6}, {600, 1440, 6}, {300, 100, 18}, {800, 400, 12}, {5, 3, 10},
        {7, 1, 42}, {1200, 7, 1029},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << " to " << c.output);
        FCResampleTable table;
        ASSERT_TRUE(build(c.source, c.output, table));
        EXPECT_EQ(c.taps, table.taps);
        EXPECT_EQ(c.taps, scale::lanczosTaps(c.source, c.output));
        EXPECT_EQ(c.output, table.outputCount);
        int stored = 0;
        for (const Record& r : recordsOf(table)) {
            stored += 2 + r.count;
            EXPECT_GE(r.count, 1);
            EXPECT_LE(r.count, c.taps);
            EXPECT_GE(r.first, 0);
            // A pass reads the source at these positions without clamping them again if it follows
            // the records as the reference does, so they must end inside it.
            EXPECT_LE(r.first + r.count, c.source);
            // 16384 stands for 1.0, matching the shift by 14 in the passes.
            int sum = 0;
            for (int w : r.weights)
                sum += w;
            // Each of the taps' weights is truncated toward zero on its own.
            EXPECT_LE(std::abs(sum - 16384), c.taps);
            if (c.taps <= 18) {
                EXPECT_NEAR(16384, sum, 20);
            }
        }
        // Bounds the ints used by all records together. Enlarging, a record has at most 2 + 6 = 8
        // against an allowance of 12; from 300 to 100 it has at most 20 against 36.
        EXPECT_LE(stored, c.output * (c.source < c.output ? 12 : 2 * c.taps));
    }
}

// The rule from the tables themselves: each output byte is
// clamp((sum of weight x source byte + 8192) >> 14, 0, 255), rows then columns, both counted
// in memory order.
Picture32 referenceScale(Picture32& source, int width, int height)
{
    // The intermediate has the target's width but still the source's height.
    Picture32 across(width, source.height);
    FCResampleTable horizontal, vertical;
    // An axis whose size does not change gets no table, and its pass is left out rather than run
    // with weights of 1.
    const bool widths = source.width != width, heights = source.height != height;
    if (widths)
        build(source.width, width, horizontal);
    if (heights)
        build(source.height, height, vertical);
    // Starting from 8192, half of 16384, rounds to nearest. The clamp is needed because the kernel
    // has negative weights, which can push a sum below 0 or above 255.
    auto weigh = [](auto byteAt, const Record& r) {
        int sum = 8192;
        for (int e = 0; e < r.count; ++e)
            sum += r.weights[e] * byteAt(r.first + e);
        return uint8_t(std::clamp(sum >> 14, 0, 255));
    };
    const uint8_t* s = source.bytes.data();
    // Empty when the widths agree; the copying branch below is then chosen before a record is
    // looked up.
    const std::vector<Record> acrossRecords = widths ? recordsOf(horizontal) : std::vector<Record>();
    for (int k = 0; k < source.height; ++k) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 4; ++c) {
                across.bytes[(size_t(k) * width + x) * 4 + c] = !widths
                    ? s[(size_t(k) * source.width + x) * 4 + c]
                    : weigh([&](int i) { return s[(size_t(k) * source.width + i) * 4 + c]; }, acrossRecords[x]);
            }
        }
    }
    if (!heights)
        return across;
    Picture32 out(width, height);
    // The second pass reads bytes already rounded and clamped by the first. Keeping more precision
    // in between would change results, so the order and the byte intermediate are part of the
    // rule.
    const std::vector<Record> records = recordsOf(vertical);
    for (int k = 0; k < height; ++k)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                out.bytes[(size_t(k) * width + x) * 4 + c]
                    = weigh([&](int i) { return across.bytes[(size_t(i) * width + x) * 4 + c]; }, records[k]);
    return out;
}

struct SizeCase {
    int sw, sh, tw, th;
};

// Covers both axes growing or shrinking, one of each, an unchanged width or height, and sources a
// single pixel wide or high.
const SizeCase kSizes[] = {
    {8, 6, 19, 14}, {19, 14, 8, 6}, {5, 7, 12, 7}, {5, 7, 5, 16}, {13, 9, 4, 23}, {1, 1, 6, 5}, {3, 1, 1, 4},
    {40, 30, 64, 48}, {64, 48, 40, 30}, {2, 9, 17, 3}, {31, 17, 7, 2},
};

TEST(LanczosPasses, EveryPathFollowsTheRuleOfTheTables)
{
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " to " << c.tw << "x" << c.th);
        Picture32 source(c.sw, c.sh);
        fillRandom(source.bytes, uint32_t(c.sw * 131 + c.th));
        // Hard edges ring past 0 and 255, so the clamp is at work.
        for (size_t i = 0; i < source.bytes.size(); i += 8)
            source.bytes[i] = source.bytes[i] & 1 ? 255 : 0;
        const Picture32 expected = referenceScale(source, c.tw, c.th);
        for (const Path& path : kPaths) {
            // The fill makes pixels that a path fails to write stand out.
            Picture32 target(c.tw, c.th, 0x5A5A5A5A);
            // The caller supplies the column buffer, whose size depends on the two heights alone.
            std::vector<uint32_t> columns(size_t(scale::columnBufferEntries(c.sh, c.th)));
            ASSERT_TRUE(scale::resampleLanczos(blockOf(source), blockOf(target), columns.data(), path.cpu));
            EXPECT_EQ(expected.bytes, target.bytes) << path.name;
        }
    }
}

TEST(LanczosPasses, WideTargetsGoThroughBandsOfTheIntermediate)
{
    // Rows of 12000 or 16000 bytes: a band holds a few dozen of them, so the outputs take
    // many bands that share rows (reducing, a record spans 18 rows and bands overlap most).
    const SizeCase sizes[] = {{50, 200, 3000, 301}, {100, 300, 4000, 100}, {3, 90, 4000, 91}};
    for (const SizeCase& c : sizes) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " to " << c.tw << "x" << c.th);
        Picture32 source(c.sw, c.sh);
        fillRandom(source.bytes, uint32_t(c.sh));
        const Picture32 expected = referenceScale(source, c.tw, c.th);
        for (const Path& path : kPaths) {
            Picture32 target(c.tw, c.th);
            std::vector<uint32_t> columns(size_t(scale::columnBufferEntries(c.sh, c.th)));
            ASSERT_TRUE(scale::resampleLanczos(blockOf(source), blockOf(target), columns.data(), path.cpu));
            // Comparing inside EXPECT_TRUE keeps a failure to the path's name instead of a dump of
            // megabytes of pixels.
            EXPECT_TRUE(expected.bytes == target.bytes) << path.name;
        }
    }
}

TEST(LanczosPasses, VectorPathsGiveThePlainBytesOnLargerRandomPictures)
{
    // The target widths leave 0, 1, 2 or 3 columns after steps of four: 320, 257, 66 and 1283, for
    // example.
    const SizeCase sizes[] = {{160, 120, 257, 193}, {257, 193, 160, 120}, {100, 75, 320, 240}, {123, 321, 77, 500},
        {800, 600, 1283, 962}, {63, 47, 66, 49}};
    for (const SizeCase& c : sizes) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " to " << c.tw << "x" << c.th);
        Picture32 source(c.sw, c.sh), plain(c.tw, c.th);
        fillRandom(source.bytes, uint32_t(c.tw));
        std::vector<uint32_t> columns(size_t(scale::columnBufferEntries(c.sh, c.th)));
        // The plain path is the yardstick here, itself held to the tables by the tests above.
        scale::resampleLanczos(blockOf(source), blockOf(plain), columns.data(), kPlain);
        // The column buffer is reused with whatever the previous path left in it, so a path must
        // not rely on its contents at the start.
        for (uint32_t path : {kMmx, kSse2}) {
            Picture32 vector(c.tw, c.th);
            scale::resampleLanczos(blockOf(source), blockOf(vector), columns.data(), path);
            EXPECT_TRUE(plain.bytes == vector.bytes) << path;
        }
    }
}

TEST(LanczosPasses, FlatPicturesStayFlat)
{
    // The last value has unequal channels, so weights applied to the wrong channel would show.
    for (uint32_t value : {0x00000000u, 0xC8C8C8C8u, 0xFFFFFFFFu, 0x00FF0080u}) {
        for (const Path& path : kPaths) {
            Picture32 source(9, 7, value), target(23, 4);
            std::vector<uint32_t> columns(size_t(scale::columnBufferEntries(7, 4)));
            scale::resampleLanczos(blockOf(source), blockOf(target), columns.data(), path.cpu);
            // Weight sums a little off 16384 must still round back: 255 x 32 = 8160 is below the
            // half step of 8192, so even a sum 32 short would return 255.
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 23; ++x)
                    ASSERT_EQ(value, target.get(x, y)) << x << "," << y;
        }
    }
}

TEST(LanczosPasses, NothingOutsideTheBlocksIsTouched)
{
    // Sizes whose byte counts are whole pages, so both ends of both blocks meet a guard.
    // Widths of 5 and 7 leave the vector paths a last strip of one to three columns.
    const SizeCase sizes[] = {{32, 32, 64, 48}, {64, 48, 32, 32}, {16, 64, 64, 16}, {32, 32, 32, 64}, {32, 32, 64, 32},
        {5, 1024, 7, 2048}, {7, 1024, 5, 1024}};
    for (const SizeCase& c : sizes) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " to " << c.tw << "x" << c.th);
        GuardedPixels source(c.sw, c.sh), target(c.tw, c.th);
        std::memset(source.bits(), 0x77, source.bytes());
        // Strides equal the row bytes, with no padding between a row and the end of its block.
        const scale::PixelBlock from{source.bits(), c.sw, c.sh, c.sw * 4}, to{target.bits(), c.tw, c.th, c.tw * 4};
        std::vector<uint32_t> columns(size_t(scale::columnBufferEntries(c.sh, c.th)));
        for (const Path& path : kPaths) {
            ASSERT_TRUE(scale::resampleLanczos(from, to, columns.data(), path.cpu));
            // The last pixel in memory is read back; a flat source must give its own value there.
            EXPECT_EQ(0x77777777u, pixel::load32(target.bits() + target.bytes() - 4));
        }
    }
}

} // namespace
