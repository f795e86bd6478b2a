// The "v" container decoder over files: the block count and the last block's size, the
// silent blocks, truncated and tiny files, a file that holds Ogg Vorbis, an archive entry,
// and the files that the make-v tool writes from WAVE files.

#include "support/SoundTestFiles.h"
#include "support/TestPaths.h"
#include "support/VorbisEncoding.h"

#include "sound/decoders/VContainerWriter.h"
#include "sound/device/FCWaveChannel.h"
#include "sound/device/FCWaveDecoder_PCM.h"
#include "sound/device/FCWaveDecoder_V.h"
#include "sound/device/FCWaveDecoder_VORBIS.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using soundtest::decodeAll;

std::string writeScratch(const std::string& name, const std::string& bytes)
{
    // Being static, the folder is asked for once and shared by the tests here, so a name used
    // twice means the same path.
    static const std::string folder = testsupport::scratchDir();
    std::string path = folder + "\\" + name;
    testsupport::writeFileBytes(path, bytes);
    return path;
}

// One block of interleaved samples: 4096 values are 2048 stereo frames, sample i being start + i.
// Different starts tell the blocks apart, and start + 4095 has to fit in 16 bits.
std::vector<int16_t> stereoRamp(int start)
{
    std::vector<int16_t> frames(4096);
    for (int i = 0; i < 4096; ++i)
        frames[i] = static_cast<int16_t>(start + i);
    return frames;
}

// Three stereo blocks and a last block of 10 frames.
vcontainer::Writer threeBlocks()
{
    vcontainer::Writer writer;
    for (int b = 0; b < 3; ++b)
        writer.addStereo(stereoRamp(1000 * (b + 1)).data());
    return writer;
}

// Twenty samples are 10 stereo frames, the count that the tests pass to finish beside it. Their
// values run from -500 to -481.
const std::string lastTen = vcontainer::sampleBytes(stereoRamp(-500).data(), 20);

TEST(VDecoder, TheHeaderCountsTheBlocksAndATruncatedFileEndsCleanly)
{
    const std::string whole = threeBlocks().finish(vcontainer::stereo, 10, lastTen);
    // A full stereo block takes 8193 bytes in the file: its code byte and 0x2000 bytes of samples,
    // 2048 frames of 4 bytes. With the 8 header bytes, cut-in-second.v is 8 + 8193 + 100 = 8301
    // bytes long, one complete block and a piece of the next.
    const size_t block = 1 + 0x2000;
    const struct {
        const char* name;
        std::string bytes;
        // Blocks that decoding must deliver, a short last block counting as a full one because it
        // is padded.
        size_t blocks;
    } cases[] = {
        {"whole.v", whole, 4},
        {"no-blocks.v", vcontainer::Writer().finishWithoutLast(), 0},
        {"s-zero.v", threeBlocks().finishWithoutLast(), 2},   // the last full block is never played
        {"cut-in-last.v", whole.substr(0, whole.size() - 1), 3},
        {"cut-in-second.v", whole.substr(0, 8 + block + 100), 1},
        {"cut-after-first.v", whole.substr(0, 8 + block), 1},
        {"header-only.v", whole.substr(0, 8), 0},
        {"short-header.v", whole.substr(0, 6), 0},
        {"tiny.v", "ab", 0},   // read quietly: no box
        {"empty.v", "", 0},
        // N claims far more blocks than the file holds.
        {"count-too-large.v", whole.substr(0, 4) + std::string("\xFF\xFF\x0A\x00", 4) + whole.substr(8), 3},
    };
    for (const auto& c : cases) {
        FCWaveDecoder_V decoder;
        // The answer of open is left unchecked here, as some of these files hold no block at all;
        // what counts is how much decodes afterwards.
        decoder.open(writeScratch(c.name, c.bytes).c_str(), -1);
        // The second pass shows that a rewind brings back the same number of blocks, even after a
        // cut file ended early or when there was nothing to play.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(decodeAll(decoder).size(), c.blocks * 4096) << c.name << " pass " << pass;
            decoder.rewind();
        }
    }
    FCWaveDecoder_V decoder;
    ASSERT_TRUE(decoder.open(writeScratch("whole.v", whole).c_str(), -1));
    std::vector<int16_t> decoded = decodeAll(decoder);
    ASSERT_EQ(decoded.size(), 4u * 4096);
    // The second block spans samples 4096 to 8191 and was written with the ramp from 1000 * (1 +
    // 1) = 2000.
    EXPECT_EQ(std::vector<int16_t>(decoded.begin() + 4096, decoded.begin() + 8192), stereoRamp(2000));
    // Index 19 of the fourth block is the last stored sample, -481; the next index is the first of
    // the padding.
    EXPECT_EQ(decoded[3 * 4096 + 19], -500 + 19);
    EXPECT_EQ(decoded[3 * 4096 + 20], 0);   // the last block padded
    EXPECT_FALSE(FCWaveDecoder_V().open((testsupport::scratchDir() + "\\gone.v").c_str(), -1));
}

TEST(VDecoder, BlocksThatWriteNothingAreFlaggedSilent)
{
    vcontainer::Writer writer;
    writer.addStereo(stereoRamp(1).data());
    // These blocks consist of a code alone, with no sample bytes after it. Each must still take up
    // one block of playing time.
    for (uint8_t code : {0, 5, 8, 200})
        writer.addRaw(code, "");
    const std::string file = writer.finish(vcontainer::adpcm, 100, "");   // a last code 7 writes nothing
    FCWaveDecoder_V decoder;
    ASSERT_TRUE(decoder.open(writeScratch("silent.v", file).c_str(), -1));
    FCWaveBuffer block(0, 8192);
    // One entry for each block in file order: the ramp, the four bare codes, then the last block.
    // The decode after the loop must find the end.
    const bool silent[] = {false, true, true, true, true, true};
    for (bool expected : silent) {
        // Presetting the opposite flag makes a decoder that leaves it untouched fail: the ramp
        // block goes in marked silent and must come out sounding.
        block.setSilent(!expected);   // whatever the block was before
        ASSERT_TRUE(decoder.decode(&block));
        EXPECT_EQ(block.isSilent(), expected);
    }
    EXPECT_FALSE(decoder.decode(&block));
}

TEST(VDecoder, AFileThatHoldsOggVorbisPlaysAsOggVorbis)
{
    vorbisencoding::Options options;
    const std::string ogg = vorbisencoding::encode(vorbisencoding::tones(2, 30000, 0.5f), options);
    FCWaveDecoder_VORBIS reference;
    ASSERT_TRUE(reference.open(writeScratch("music.ogg", ogg).c_str(), -1));
    const std::vector<int16_t> expected = decodeAll(reference);
    // 30000 frames fill 14 blocks of 2048 and part of another, hence 15.
    ASSERT_EQ(expected.size(), 15u * 4096);

    const std::string path = writeScratch("music.v", ogg);
    // The type follows the .v extension and not the Ogg contents, so it stays 5 here and in type()
    // below, though the decoding is nested.
    EXPECT_EQ(FCWaveChannel::sniffType(path.c_str()), 5);
    FCWaveDecoder_V decoder;
    // The nested stream is read unscrambled, whatever the load asked for.
    decoder.setScrambleKey(0x12345678, 1024, 0);
    ASSERT_TRUE(decoder.open(path.c_str(), -1));
    EXPECT_TRUE(decoder.isNested());
    EXPECT_EQ(decoder.type(), 5);
    EXPECT_EQ(decodeAll(decoder), expected);
    decoder.rewind();
    EXPECT_EQ(decodeAll(decoder), expected);

    // The same inside an archive, and a block file beside it.
    const std::string blocks = threeBlocks().finish(vcontainer::stereo, 10, lastTen);
    // The entries lie back to back, Ogg at offset 100 and the block file right behind it. The
    // bytes around them belong to neither, so a wrong offset or an ignored size reads foreign
    // data.
    const std::string archive = writeScratch("sounds.arc", std::string(100, 'x') + ogg + blocks + "tail");
    FCWaveSource source;
    source.m_inArchive = 1;
    source.m_archivePath = FCString(archive.c_str());
    source.m_offset = 100;
    source.m_size = static_cast<DWORD>(ogg.size());
    FCWaveDecoder_V entry;
    ASSERT_TRUE(entry.openEntry(source, -1));
    EXPECT_TRUE(entry.isNested());
    EXPECT_EQ(decodeAll(entry), expected);
    // The description is turned to the second entry after the first has been played out, and a new
    // decoder opens it.
    source.m_offset = static_cast<DWORD>(100 + ogg.size());
    source.m_size = static_cast<DWORD>(blocks.size());
    FCWaveDecoder_V blockEntry;
    ASSERT_TRUE(blockEntry.openEntry(source, -1));
    EXPECT_FALSE(blockEntry.isNested());
    EXPECT_EQ(decodeAll(blockEntry).size(), 4u * 4096);
    // An entry that claims more than the archive holds plays what is there.
    source.m_size = 0x7FFFFFFF;
    // A signed 32-bit sum of this size and the offset would overflow. The block count in the
    // header still ends the sound after 4 blocks, ahead of the trailing bytes.
    FCWaveDecoder_V overlong;
    ASSERT_TRUE(overlong.openEntry(source, -1));
    EXPECT_EQ(decodeAll(overlong).size(), 4u * 4096);
}

TEST(VDecoder, AChannelMakesTheVorbisAndContainerDecodersAndPlaysThem)
{
    vorbisencoding::Options options;
    const std::string ogg = vorbisencoding::encode(vorbisencoding::tones(2, 30000, 0.5f), options);
    const struct {
        std::string path;
        int type;
    } cases[] = {
        {writeScratch("channel.ogg", ogg), 4},
        {writeScratch("channel-ogg.v", ogg), 5},
        {writeScratch("channel.v", threeBlocks().finish(vcontainer::stereo, 10, lastTen)), 5},
    };
    for (const auto& c : cases) {
        FCWaveChannel channel;
        // Flags and count of 0 ask for neither loop nor replay, so start answers 1 at once instead
        // of a negative delay.
        channel.open(3, c.path.c_str(), 0, 0, -1, 20, -1, nullptr, 0, 0, 0, 0);
        ASSERT_NE(channel.m_decoder, nullptr) << c.path;
        EXPECT_EQ(channel.m_decoder->type(), c.type) << c.path;
        EXPECT_EQ(channel.start(), 1) << c.path;
        std::vector<int32_t> accumulator(4096);
        EXPECT_EQ(channel.mixTo(accumulator.data()), FCWaveChannel::mixAdded) << c.path;
        // Fewer than 4096 zeros means that at least one sample was added to the cleared
        // accumulator; mixAdded alone would not show that the block was audible.
        EXPECT_NE(std::count(accumulator.begin(), accumulator.end(), 0), 4096) << c.path;
    }
}

TEST(VDecoder, TheToolsFilesPlayAsTheirWaveFiles)
{
    const struct {
        const char* wave;
        const char* v;
        // Set where the samples are stored as they are and must match bit for bit; ADPCM loses
        // detail and is held to a tolerance.
        bool exact;
    } cases[] = {
        {"pcm16_stereo_44100.wav", "pcm16_stereo_44100_pcm.v", true},
        {"pcm16_mono_44100.wav", "pcm16_mono_44100_pcm.v", true},
        {"pcm16_mono_22050.wav", "pcm16_mono_22050_adpcm.v", false},
    };
    for (const auto& c : cases) {
        FCWaveDecoder_PCM wave;
        ASSERT_TRUE(wave.open(testsupport::fixturePath(std::string("audio\\") + c.wave).c_str(), -1)) << c.wave;
        const std::vector<int16_t> expected = decodeAll(wave);
        FCWaveDecoder_V decoder;
        ASSERT_TRUE(decoder.open(testsupport::fixturePath(std::string("audio\\") + c.v).c_str(), -1)) << c.v;
        const std::vector<int16_t> decoded = decodeAll(decoder);
        ASSERT_EQ(decoded.size(), expected.size()) << c.v;
        if (c.exact) {
            EXPECT_EQ(decoded, expected) << c.v;
            continue;
        }
        // ADPCM and interpolation follow the sound closely once the step size has grown.
        int worst = 0;
        // The first 256 samples, 128 frames, are left out while the step size adapts. The
        // differences are taken as int, so two 16-bit extremes cannot overflow.
        for (size_t i = 256; i < 2048; ++i)
            worst = std::max(worst, std::abs(decoded[i] - expected[i]));
        EXPECT_LT(worst, 2000) << c.v;
    }
}

} // namespace
