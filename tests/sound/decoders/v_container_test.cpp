// The "v" container's blocks: every coding of full and last blocks, the ADPCM nibble order,
// interpolation and reset, data that the bytes do not hold, and the writer's round trip.

#include "sound/decoders/VContainer.h"
#include "sound/decoders/VContainerWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace vcontainer;

// The casts never wrap with the callers' values: the steepest ramp, 100 falling by 7 over 4096
// samples, ends at -28565. A ramp that left 16 bits would wrap and stop being a straight line.
std::vector<int16_t> ramp(size_t count, int start, int step)
{
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(start + step * static_cast<int>(i));
    return samples;
}

// Output is interleaved left and right, so a mono sample becomes one frame of two equal values.
std::vector<int16_t> bothSides(const std::vector<int16_t>& mono)
{
    std::vector<int16_t> frames;
    for (int16_t s : mono) {
        frames.push_back(s);
        frames.push_back(s);
    }
    return frames;
}

// 4096 values are one decoded block of 2048 stereo frames. The zeros are what a short last block
// must hold after its sound, in place of the 7s that decodeOne puts there. A longer input would be
// cut.
std::vector<int16_t> padded(std::vector<int16_t> samples)
{
    samples.resize(4096, 0);
    return samples;
}

// The samples are the whole output block even when the output is silent; the 7s then show that the
// decoder left the buffer alone.
struct Decoded {
    Output output;
    std::vector<int16_t> samples;
    size_t read;   // bytes the reader moved
};

// One block decoded into a block full of 7s, so that what is not written shows.
Decoded decodeOne(const std::string& bytes, bool last, uint32_t lastSamples, AdpcmState& state)
{
    // The reader starts at the block's coding byte, so its final offset counts that byte as well
    // as the data. The caller owns the ADPCM state, which lets a test carry it from one block to
    // the next.
    ByteReader reader(bytes.data(), bytes.size(), "v_container_test");
    std::vector<int16_t> out(4096, 7);
    Output output = last ? decodeLast(reader, lastSamples, out.data(), state) : decodeFull(reader, out.data(), state);
    return {output, out, reader.offset()};
}

TEST(VContainer, EveryCodingOfAFullBlock)
{
    const std::vector<int16_t> monoSamples = ramp(2048, -3000, 3);
    const std::vector<int16_t> stereoSamples = ramp(4096, 100, -7);
    const std::vector<int16_t> half = ramp(1024, 50, 11);
    // The first sample has no predecessor and fills both of its frames. Each later one gives a
    // halfway frame and then itself: 50 then 61 gives 61 - 11 / 2 = 56 on both sides, then 61. The
    // division drops its fraction, so the halfway value leans toward the newer sample; averaging
    // as (50 + 61) / 2 would give 55 and fail.
    std::vector<int16_t> interpolated{half[0], half[0], half[0], half[0]};
    for (size_t i = 1; i < half.size(); ++i) {
        const int n = half[i], p = half[i - 1];
        interpolated.push_back(static_cast<int16_t>(n - (n - p) / 2));
        interpolated.push_back(static_cast<int16_t>(n - (n - p) / 2));
        interpolated.push_back(half[i]);
        interpolated.push_back(half[i]);
    }
    const std::vector<int16_t> untouched(4096, 7);
    // Codes 8 and 255 stand for unknown codings, which must be silent and take no data. The two
    // ADPCM codings are left to their own test, because their output depends on the state.
    const struct {
        uint8_t code;
        std::string data;
        Output output;
        std::vector<int16_t> samples;
    } cases[] = {
        {silence, "", Output::silent, untouched},
        {stereo, sampleBytes(stereoSamples.data(), 4096), Output::written, stereoSamples},
        {monoPairs, sampleBytes(monoSamples.data(), 2048), Output::written, bothSides(monoSamples)},
        {monoHalfRate, sampleBytes(half.data(), 1024), Output::written, interpolated},
        {skipped, "", Output::silent, untouched},
        {mono, sampleBytes(monoSamples.data(), 2048), Output::written, bothSides(monoSamples)},
        {8, "", Output::silent, untouched},
        {255, "", Output::silent, untouched},
    };
    for (const auto& c : cases) {
        AdpcmState state;
        // A following block's coding byte shows that the reader stops right after the data.
        const Decoded d = decodeOne(static_cast<char>(c.code) + c.data + '\x02', false, 0, state);
        EXPECT_EQ(d.output, c.output) << int(c.code);
        EXPECT_EQ(d.samples, c.samples) << int(c.code);
        // The 1 is the coding byte. A reader that went too far would start the next block in the
        // wrong place.
        EXPECT_EQ(d.read, 1 + c.data.size()) << int(c.code);
        EXPECT_EQ(fullDataBytes(c.code), c.data.size()) << int(c.code);
    }
}

TEST(VContainer, EveryCodingOfTheLastBlockIsCutAndPadded)
{
    // The bytes hold 8192 samples, more than any row takes, so the cut comes from S and the block
    // size and not from the end of the data.
    const std::vector<int16_t> samples = ramp(8192, -2000, 1);
    const std::string bytes = sampleBytes(samples.data(), samples.size());
    // Unlike in a full block, half-rate samples are repeated here without interpolation: four
    // equal values are two stereo frames, so 100 samples fill 200 frames.
    std::vector<int16_t> twice;
    for (int i = 0; i < 100; ++i)
        twice.insert(twice.end(), 4, samples[i]);
    const std::vector<int16_t> untouched(4096, 7);
    // S counts differently by coding: 100 means 400 bytes for stereo and for mono pairs, but 200
    // for mono and half rate. The rows with 5000 and 3000 ask for more than a block and must stop
    // at 4096 output values. Full-rate ADPCM is silent in a last block, although a full block may
    // use it.
    const struct {
        uint8_t code;
        uint32_t s;
        size_t dataBytes;
        Output output;
        std::vector<int16_t> samples;
    } cases[] = {
        {silence, 100, 0, Output::silent, untouched},
        {stereo, 100, 400, Output::written, padded({samples.begin(), samples.begin() + 200})},
        {stereo, 5000, 8192, Output::written, {samples.begin(), samples.begin() + 4096}},
        {monoPairs, 100, 400, Output::written, padded(bothSides({samples.begin(), samples.begin() + 200}))},
        {monoHalfRate, 100, 200, Output::written, padded(twice)},
        {mono, 100, 200, Output::written, padded(bothSides({samples.begin(), samples.begin() + 100}))},
        {mono, 3000, 4096, Output::written, bothSides({samples.begin(), samples.begin() + 2048})},
        {skipped, 100, 0, Output::silent, untouched},
        {adpcm, 100, 0, Output::silent, untouched},
        {9, 100, 0, Output::silent, untouched},
    };
    for (const auto& c : cases) {
        AdpcmState state;
        const Decoded d = decodeOne(static_cast<char>(c.code) + bytes, true, c.s, state);
        EXPECT_EQ(d.output, c.output) << int(c.code) << " S " << c.s;
        EXPECT_EQ(d.samples, c.samples) << int(c.code) << " S " << c.s;
        EXPECT_EQ(lastDataBytes(c.code, c.s), c.dataBytes) << int(c.code) << " S " << c.s;
    }
    // ADPCM: S / 2 bytes, four frames each, at most a block.
    EXPECT_EQ(lastDataBytes(adpcmHalfRate, 101), 50u);
    // 3000 / 2 would be 1500 bytes, but 512 bytes of four frames already fill the 2048 frames.
    EXPECT_EQ(lastDataBytes(adpcmHalfRate, 3000), 512u);
    AdpcmState state;
    // Every nibble is 1, a small step up, so the sound keeps rising from 0. 50 bytes make 200
    // frames: frame 199 is the last with sound, and frame 200 must be a padding zero, not a 7.
    const Decoded d = decodeOne(std::string("\x01") + std::string(50, '\x11'), true, 101, state);
    EXPECT_EQ(d.output, Output::written);
    EXPECT_NE(d.samples[2 * 199], 0);
    EXPECT_EQ(d.samples[2 * 200], 0);
}

TEST(VContainer, AdpcmTakesTheHighNibbleFirstAndCodeZeroResetsIt)
{
    // 0x70: nibble 7 from predictor 0 and step 7 gives 11; nibble 0 at step 16 then 13.
    const struct {
        uint8_t code;
        std::vector<int16_t> firstFrames;
    } cases[] = {
        {adpcmHalfRate, {5, 11, 12, 13}},
        {adpcm, {11, 13}},
    };
    for (const auto& c : cases) {
        // The zeros fill the block to its full length; with fewer bytes the decoder would throw.
        const std::string block = static_cast<char>(c.code) + std::string("\x70") + std::string(fullDataBytes(c.code) - 1, '\0');
        AdpcmState state;
        const Decoded first = decodeOne(block, false, 0, state);
        ASSERT_EQ(first.output, Output::written);
        for (size_t i = 0; i < c.firstFrames.size(); ++i) {
            EXPECT_EQ(first.samples[2 * i], c.firstFrames[i]) << int(c.code) << " " << i;
            EXPECT_EQ(first.samples[2 * i + 1], c.firstFrames[i]) << int(c.code) << " " << i;
        }
        // The state carries over into the next block...
        const Decoded carried = decodeOne(block, false, 0, state);
        // The bytes are the same, so a difference can come only from the predictor and step that
        // the first block left behind.
        EXPECT_NE(carried.samples, first.samples) << int(c.code);
        // ...until a silent block resets it.
        EXPECT_EQ(decodeOne(std::string(1, '\0'), false, 0, state).output, Output::silent);
        EXPECT_EQ(decodeOne(block, false, 0, state).samples, first.samples) << int(c.code);
    }
}

TEST(VContainer, DataTheBytesDoNotHoldFailsWithoutMovingTheReader)
{
    const std::string whole = std::string("\x02") + std::string(0x2000, '\x01');
    // The cuts leave no coding byte, the coding byte alone, a part of the data, and all but the
    // last byte of the 8192.
    for (size_t cut : {size_t(0), size_t(1), size_t(100), whole.size() - 1}) {
        const std::string bytes = whole.substr(0, cut);
        ByteReader reader(bytes.data(), bytes.size(), "v_container_test");
        std::vector<int16_t> out(4096, 7);
        AdpcmState state;
        EXPECT_THROW(decodeFull(reader, out.data(), state), CannotReadException) << cut;
        // Even the coding byte must be given back, and the output stays untouched, so the length
        // has to be checked before anything is read or written.
        EXPECT_EQ(reader.offset(), 0u) << cut;
        EXPECT_EQ(out, std::vector<int16_t>(4096, 7)) << cut;
    }
    EXPECT_THROW(readHeader(reinterpret_cast<const uint8_t*>("\0\0\0\0\1"), 5), CannotReadException);
}

TEST(VContainer, TheWritersAdpcmFollowsTheSoundAndItsFileCountsItsBlocks)
{
    std::vector<int16_t> sine(2048);
    for (int i = 0; i < 2048; ++i)
        sine[i] = static_cast<int16_t>(12000 * std::sin(i * 0.05));
    Writer writer;
    writer.addAdpcm(adpcm, sine.data());
    // Silence resets the decoder's state, so the writer must start its next block afresh too. The
    // first block ends near 11600; a writer that carried this on would put the third block off by
    // about that much.
    writer.addSilence();
    writer.addAdpcm(adpcm, sine.data());
    const std::string file = writer.finish(mono, 3, sampleBytes(sine.data(), 3));
    const Header header = readHeader(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    // The count takes in the last block: three full ones and the one from finish.
    EXPECT_EQ(header.blockCount, 4u);
    EXPECT_EQ(header.lastSamples, 3u);
    EXPECT_FALSE(holdsOgg(reinterpret_cast<const uint8_t*>(file.data()), file.size()));

    // All blocks go through one reader and one state, in file order, since a block begins where
    // the one before it ended.
    ByteReader reader(file.data(), file.size(), "v_container_test");
    reader.skip(headerBytes);
    AdpcmState state;
    std::vector<int16_t> out(4096);
    for (int block = 0; block < 3; ++block) {
        const Output output = decodeFull(reader, out.data(), state);
        if (block == 1) {
            EXPECT_EQ(output, Output::silent);
            continue;
        }
        // Past the first samples, in which the step size grows from its smallest.
        int worst = 0;
        for (int i = 32; i < 2048; ++i)
            worst = std::max(worst, std::abs(out[2 * i] - sine[i]));
        // The sine's steepest rise is 12000 * 0.05 = 600 between neighbouring samples, so the
        // error stays below one such step.
        EXPECT_LT(worst, 600) << block;
    }
    EXPECT_EQ(decodeLast(reader, 3, out.data(), state), Output::written);
    // Value 4 is the left side of frame 2, the last of the three samples.
    EXPECT_EQ(out[4], sine[2]);
    EXPECT_EQ(reader.remaining(), 0u);
}

} // namespace
