// The decoders over real files: PCM in every shape against its raw samples, IMA ADPCM
// against sox's own decode, MP3 against mpg123's own program, and damaged WAVE files.

#include "support/SoundTestFiles.h"
#include "support/TestPaths.h"

#include "sound/device/FCWaveDecoder_ADPCM.h"
#include "sound/device/FCWaveDecoder_MP3.h"
#include "sound/device/FCWaveDecoder_PCM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

using soundtest::decodeAll;
using soundtest::engineSamples;
using soundtest::Tone;
using soundtest::toneOn;

// Opens a decoder on a fixture or on a WAVE file written to the scratch folder, drains it with
// decodeAll, and checks the interleaved 16-bit stereo that comes out. Where a raw reference
// exists, engineSamples brings it to the same form, so a plain vector comparison covers length,
// order, padding and values together. MP3 output is judged by length, level and pitch instead.
// Sizes are in samples, not frames: a block is 4096 samples, or 2048 stereo frames. Several tests
// drain the same decoder again after rewind, which shows that reaching the end leaves no state
// behind.
std::string fixture(const std::string& name)
{
    return testsupport::fixturePath("audio\\" + name);
}

TEST(WaveDecoders, PcmInEveryShapeGivesItsRawSamples)
{
    for (int bits : {8, 16}) {
        for (int channels : {1, 2}) {
            for (int rate : {11025, 22050, 44100}) {
                std::string name = "pcm" + std::to_string(bits) + (channels == 1 ? "_mono_" : "_stereo_")
                    + std::to_string(rate);
                FCWaveDecoder_PCM decoder;
                ASSERT_TRUE(decoder.open(fixture(name + ".wav").c_str(), -1)) << name;
                std::vector<int16_t> expected =
                    engineSamples(testsupport::readFileBytes(fixture(name + ".raw")), channels, bits, rate);
                // Pins the reference at two blocks, so that an empty or short raw file cannot
                // match an equally short decode.
                ASSERT_EQ(expected.size(), 2u * 4096) << name;
                EXPECT_EQ(decodeAll(decoder), expected) << name;
                // Rewinding plays it again from the start.
                decoder.rewind();
                EXPECT_EQ(decodeAll(decoder), expected) << name << " rewound";
            }
        }
    }
}

TEST(WaveDecoders, PcmDataThatFillsItsLastBlockEndsWithThatFullBlock)
{
    FCWaveDecoder_PCM decoder;
    ASSERT_TRUE(decoder.open(fixture("pcm16_mono_22050_exact.wav").c_str(), -1));
    std::vector<int16_t> decoded = decodeAll(decoder);
    EXPECT_EQ(decoded, engineSamples(testsupport::readFileBytes(fixture("pcm16_mono_22050_exact.raw")), 1, 16, 22050));
    EXPECT_EQ(decoded.size(), 2u * 4096);
    // Silence here would mean the last block was padding; a sounding final sample shows that the
    // data itself reaches the block's end.
    EXPECT_NE(decoded.back(), 0);
}

TEST(WaveDecoders, PcmLongerThanTheDecodersViewOfTheFilePlaysWholeAcrossItsMoves)
{
    // Data past two moves of the view, starting where no view of the file can start (the
    // format chunk carries extra bytes), and ending in a short piece.
    std::string samples;
    // The length is 549864 bytes: 67 full blocks of 8192 and a last piece of 1000 bytes, or 250
    // stereo frames. The unsigned product wraps and its upper half scatters neighbouring values (0
    // for i = 0, 40503 for i = 1), so a piece repeated, skipped or shifted at a move of the view
    // shows up in the comparison.
    for (unsigned i = 0; i < (2 * 0x40000 + 3 * 8192 + 1000) / 2; ++i)
        samples += soundtest::u16((i * 2654435761u) >> 16);
    const std::string path = testsupport::scratchDir() + "\\longer-than-view.wav";
    testsupport::writeFileBytes(path, wavebytes::wave(1, 2, 44100, 4, 16, soundtest::u16(6) + "extras", samples,
        static_cast<unsigned>(samples.size())));
    const std::vector<int16_t> expected = engineSamples(samples, 2, 16, 44100);
    FCWaveDecoder_PCM decoder;
    ASSERT_TRUE(decoder.open(path.c_str(), -1));
    EXPECT_EQ(decodeAll(decoder), expected);
    // By now the view lies at the file's end, so rewinding has to bring it back to the first
    // samples.
    decoder.rewind();
    EXPECT_EQ(decodeAll(decoder), expected);
}

TEST(WaveDecoders, ImaAdpcmMatchesSoxDecode)
{
    const struct {
        const char* name;
        int channels;
        int rate;
    } files[] = {{"ima_mono_22050", 1, 22050}, {"ima_stereo_44100", 2, 44100}};
    for (const auto& file : files) {
        FCWaveDecoder_ADPCM decoder;
        ASSERT_TRUE(decoder.open(fixture(std::string(file.name) + ".wav").c_str(), -1)) << file.name;
        std::vector<int16_t> expected = engineSamples(
            testsupport::readFileBytes(fixture(std::string(file.name) + ".raw")), file.channels, 16, file.rate);
        EXPECT_EQ(decodeAll(decoder), expected) << file.name;
    }
}

TEST(WaveDecoders, Mp3LengthAndLevelMatchMpg123sProgramAndTheLastBlockPlays)
{
    std::istringstream reference(testsupport::readFileBytes(fixture("tone440.mp3.ref")));
    std::string word;
    long frames = 0;
    double rms = 0;
    // The reference holds label and value pairs; word only swallows the labels.
    reference >> word >> frames >> word >> rms;
    // More than one block is needed for the padding checks below, and a reference that could not
    // be read leaves frames at 0 and stops here.
    ASSERT_GT(frames, 2048);

    FCWaveDecoder_MP3 decoder;
    ASSERT_TRUE(decoder.open(fixture("tone440.mp3").c_str(), -1));
    // The second pass repeats every check on the rewound decoder.
    for (int pass = 0; pass < 2; ++pass) {
        // The frame count rounds up to whole blocks: 5000 frames would give (5000 + 2047) / 2048 =
        // 3 blocks, or 12288 samples.
        std::vector<int16_t> decoded = decodeAll(decoder);
        // The partial last block is played, padded with silence.
        ASSERT_EQ(decoded.size(), size_t((frames + 2047) / 2048) * 4096) << pass;
        // Sums the left side only, and only over the reference's frames, since the padding would
        // lower the level. Dividing by 32768 puts the result on the reference's scale of 0 to 1.
        double sum = 0;
        for (long f = 0; f < frames; ++f)
            sum += double(decoded[2 * f]) * decoded[2 * f];
        EXPECT_NEAR(std::sqrt(sum / frames) / 32768.0, rms, 0.001) << pass;
        for (size_t i = 2 * frames; i < decoded.size(); ++i)
            ASSERT_EQ(decoded[i], 0) << i;
        decoder.rewind();
    }
}

TEST(WaveDecoders, Mp3AtOtherRatesAndInMonoPlaysAtItsTruePitchAndLength)
{
    // Each 3 s of 440 Hz, 660 Hz on the right of the stereo one.
    const struct {
        const char* name;
        double rightHz;
    } files[] = {{"tone_22050_mono.mp3", 440}, {"tone_32000_mono.mp3", 440}, {"tone_48000_stereo.mp3", 660}};
    for (const auto& file : files) {
        FCWaveDecoder_MP3 decoder;
        ASSERT_TRUE(decoder.open(fixture(file.name).c_str(), -1)) << file.name;
        const std::vector<int16_t> decoded = decodeAll(decoder);
        for (int side : {0, 1}) {
            const Tone tone = toneOn(decoded, side);
            // Allows 10 ms either way. A 22050 Hz file passed through unconverted would give 66150
            // frames instead of 132300 and sound at 880 Hz.
            EXPECT_NEAR(static_cast<double>(tone.frames), 3 * 44100, 441) << file.name << " side " << side;
            EXPECT_NEAR(tone.hz, side == 0 ? 440 : file.rightHz, 2) << file.name << " side " << side;
        }
        // A right side at 440 Hz marks the mono files, whose two output sides must be equal sample
        // for sample.
        if (file.rightHz == 440) {
            bool sidesAlike = true;
            for (size_t i = 0; i + 1 < decoded.size(); i += 2)
                sidesAlike = sidesAlike && decoded[i] == decoded[i + 1];
            EXPECT_TRUE(sidesAlike) << file.name;
        }
    }
}

TEST(WaveDecoders, DamagedWaveFilesPlayWhatTheyHoldOrNothing)
{
    const std::string folder = testsupport::scratchDir();
    std::string samples;
    for (int i = 0; i < 3000; ++i)
        samples += soundtest::u16(static_cast<unsigned>(i * 7) & 0x7FFF);
    // The 3000 mono samples fill one block of 2048 frames and 952 frames of a second, hence 2 for
    // the truncated file. In the wrapping case the chunk size plus its 8-byte header comes to 0 in
    // 32 bits, so a walk over the chunks that trusted the sum would not move forward.
    const struct {
        const char* name;
        std::string bytes;
        size_t blocks;
    } cases[] = {
        // The header claims 100 times the data that is there.
        {"truncated.wav", soundtest::waveFile(1, 1, 44100, 2, 16, samples, 600000), 2},
        {"zero-rate.wav", soundtest::waveFile(1, 1, 0, 2, 16, samples, 6000), 0},
        {"high-rate.wav", soundtest::waveFile(1, 1, 96000, 2, 16, samples, 6000), 0},
        {"no-alignment.wav", soundtest::waveFile(1, 1, 22050, 0, 16, samples, 6000), 0},
        {"wrapping.wav", "RIFF" + soundtest::u32(100) + "WAVEfmt " + soundtest::u32(0xFFFFFFF8u) + samples, 0},
    };
    for (const auto& c : cases) {
        std::string path = folder + "\\" + c.name;
        testsupport::writeFileBytes(path, c.bytes);
        FCWaveDecoder_PCM decoder;
        // The result of open is left unchecked because the cases differ in it; what counts is that
        // decoding afterwards ends with the expected number of blocks, even when nothing can be
        // played.
        decoder.open(path.c_str(), -1);
        EXPECT_EQ(decodeAll(decoder).size(), c.blocks * 4096) << c.name;
    }
}

} // namespace
