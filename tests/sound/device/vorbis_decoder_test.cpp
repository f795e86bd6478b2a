// The Ogg Vorbis decoder over streams made in-process: its blocks against the library's own
// float output converted by the engine's rule, the end of a stream, the descramble of the
// first piece, loops without memory growth, decoding after a stop, and damaged files.

#include "support/SoundTestFiles.h"
#include "support/TestPaths.h"
#include "support/VorbisEncoding.h"

#include "sound/decoders/AudioDescramble.h"
#include "sound/device/FCWaveBuffer.h"
#include "sound/device/FCWaveDecoder_VORBIS.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <malloc.h>

#include <cmath>
#include <cstring>

namespace {

using soundtest::decodeAll;

// The bytes of an Ogg file as a source for libvorbisfile.
struct Memory {
    // Borrowed: the string must outlive the reads made through it.
    const std::string* bytes;
    // Position of the next byte, never past the size, so the subtraction in memoryRead cannot wrap
    // around.
    size_t at;
};

// Follows the contract of fread, which libvorbisfile expects: it answers the number of items read,
// and 0 at the end of the data.
size_t memoryRead(void* into, size_t size, size_t count, void* source)
{
    Memory* memory = static_cast<Memory*>(source);
    size_t n = std::min(size * count, memory->bytes->size() - memory->at);
    std::memcpy(into, memory->bytes->data() + memory->at, n);
    memory->at += n;
    return size != 0 ? n / size : 0;
}

// What the engine must make of a stream: the library's float samples, each
// trunc(f * 32767) clamped, as stereo frames (mono on both sides, three channels by the
// first and third), padded with silence to whole blocks.
std::vector<int16_t> expectedSamples(const std::string& file)
{
    Memory memory{&file, 0};
    OggVorbis_File vf;
    // Without seek, close and tell functions the library treats the source as a forward-only
    // stream, and ov_clear has nothing to close.
    ov_callbacks callbacks = {memoryRead, nullptr, nullptr, nullptr};
    EXPECT_EQ(ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks), 0);
    const int channels = ov_info(&vf, -1)->channels;
    // Vorbis orders three channels as left, centre, right, so the right side is index 2 and the
    // centre is dropped. Mono uses index 0 twice.
    const int left = 0, right = channels == 1 ? 0 : channels == 3 ? 2 : 1;
    std::vector<int16_t> out;
    float** pcm;
    int section = 0;
    long frames;
    // The clamp comes before the cast because converting an out-of-range double to int16_t is
    // undefined. For example 0.5 gives 16383.5 and so 16383, -1.0 gives -32767, and -1.2 gives
    // -39320, clamped to -32768.
    auto convert = [](float f) {
        double v = std::trunc(double(f) * 32767.0);
        return static_cast<int16_t>(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
    };
    // The answer is 0 at the end and negative on an error, and both end the loop. The pcm pointers
    // refer to the library's own buffers, so the samples are converted before the next read.
    while ((frames = ov_read_float(&vf, &pcm, 4096, &section)) > 0) {
        for (long i = 0; i < frames; ++i) {
            out.push_back(convert(pcm[left][i]));
            out.push_back(convert(pcm[right][i]));
        }
    }
    ov_clear(&vf);
    // Rounds up to whole blocks of 4096 samples: 5000 frames are 10000 samples and become 12288,
    // while 4096 frames are 8192 and stay so.
    out.resize((out.size() + 4095) / 4096 * 4096, 0);
    return out;
}

std::string writeScratch(const std::string& name, const std::string& bytes)
{
    static const std::string folder = testsupport::scratchDir();
    std::string path = folder + "\\" + name;
    testsupport::writeFileBytes(path, bytes);
    return path;
}

std::string encodeTones(int channels, long frames, const std::string& comment = "")
{
    vorbisencoding::Options options;
    options.channels = channels;
    options.comment = comment;
    return vorbisencoding::encode(vorbisencoding::tones(channels, frames, 0.5f), options);
}

TEST(VorbisDecoder, BlocksAreTheLibrarysSamplesConvertedAndTheLastIsPadded)
{
    const struct {
        const char* name;
        int channels;
        long frames;
        bool clipping;
    } cases[] = {
        {"mono", 1, 5000, false},
        {"stereo", 2, 5000, false},
        {"exact", 2, 4096, false},   // two whole blocks: no third, silent one
        {"three", 3, 3000, false},
        {"clipped", 2, 6000, true},
    };
    for (const auto& c : cases) {
        vorbisencoding::Options options;
        options.channels = c.channels;
        const std::string file = vorbisencoding::encode(
            c.clipping ? vorbisencoding::clippingSquare(c.channels, c.frames)
                       : vorbisencoding::tones(c.channels, c.frames, 0.5f),
            options);
        const std::vector<int16_t> expected = expectedSamples(file);
        // Confirms that the encoded stream holds the requested length before it serves as the
        // reference: 5000 frames need 3 blocks, 4096 need 2, 3000 need 2 and 6000 need 3.
        ASSERT_EQ(expected.size(), size_t((c.frames + 2047) / 2048) * 4096) << c.name;

        FCWaveDecoder_VORBIS decoder;
        ASSERT_TRUE(decoder.open(writeScratch(std::string(c.name) + ".ogg", file).c_str(), -1)) << c.name;
        for (int pass = 0; pass < 2; ++pass) {
            FCWaveBuffer block(0, 8192);
            std::vector<int16_t> decoded;
            while (decoder.decode(&block)) {
                EXPECT_FALSE(block.isSilent()) << c.name;
                decoded.insert(decoded.end(), block.samples(), block.samples() + 4096);
            }
            EXPECT_EQ(decoded, expected) << c.name << " pass " << pass;
            // The decode that found the end has marked the block silent, so a caller that plays it
            // anyway hears nothing old.
            EXPECT_TRUE(block.isSilent()) << c.name;
            EXPECT_FALSE(decoder.decode(&block)) << c.name;   // and stays ended
            decoder.rewind();
        }
        if (c.channels == 1) {
            for (size_t i = 0; i < expected.size(); i += 2)
                ASSERT_EQ(expected[i], expected[i + 1]) << i;
        }
        // Makes sure the square wave really reaches both limits; otherwise the comparison would
        // pass without exercising the clamp.
        if (c.clipping) {
            EXPECT_NE(std::find(expected.begin(), expected.end(), 32767), expected.end());
            EXPECT_NE(std::find(expected.begin(), expected.end(), -32768), expected.end());
        }
    }
}

TEST(VorbisDecoder, OnlyTheFirstPieceAfterEachRewindIsDescrambled)
{
    const std::string plain = encodeTones(2, 100000);
    // The stream must go on well beyond the 4096 scrambled bytes, so that a decoder which
    // descrambled later pieces too would spoil them and fail.
    ASSERT_GT(plain.size(), 8192u);
    const uint32_t key = 0x5A17C3E9;
    std::string scrambled = plain;
    std::vector<uint32_t> words(1024);
    std::memcpy(words.data(), scrambled.data(), 4096);
    // Scrambling works on 32-bit words, so the first 4096 bytes are copied out as 1024 words and
    // back again; the rest of the file stays plain.
    audiodescramble::scramble(words.data(), words.size(), key);
    std::memcpy(&scrambled[0], words.data(), 4096);
    const std::string plainPath = writeScratch("plain.ogg", plain);
    const std::string scrambledPath = writeScratch("scrambled.ogg", scrambled);

    FCWaveDecoder_VORBIS reference;
    ASSERT_TRUE(reference.open(plainPath.c_str(), -1));
    const std::vector<int16_t> expected = decodeAll(reference);
    ASSERT_FALSE(expected.empty());
    const struct {
        int words;
        int off;
        bool plays;
    } cases[] = {
        {1 << 20, 0, true},   // more words than a piece: the piece alone
        {1024, 0, true},
        {1024, 1, false},     // scramble off: the stream stays scrambled
        {16, 0, false},       // too few words undone
    };
    for (const auto& c : cases) {
        FCWaveDecoder_VORBIS decoder;
        // The key has to be set before open, which already reads the headers from the scrambled
        // piece. With 16 words just 64 bytes are undone, and open fails.
        decoder.setScrambleKey(key, c.words, c.off);
        EXPECT_EQ(decoder.open(scrambledPath.c_str(), -1), c.plays) << c.words;
        EXPECT_EQ(decodeAll(decoder), c.plays ? expected : std::vector<int16_t>()) << c.words;
        // A rewind reads the first piece from the file again, so it must be descrambled again.
        // After a failed open the rewind must not bring the stream to life either.
        decoder.rewind();
        EXPECT_EQ(decodeAll(decoder), c.plays ? expected : std::vector<int16_t>()) << c.words << " rewound";
    }
}

// Bytes in use on the C runtime's heap, which libvorbis allocates from.
size_t heapBytesInUse()
{
    size_t total = 0;
    _HEAPINFO entry;
    entry._pentry = nullptr;
    // A null entry starts the walk at the first heap block. It stops at the end of the heap or on
    // an error, and free entries are not counted.
    while (_heapwalk(&entry) == _HEAPOK) {
        if (entry._useflag == _USEDENTRY)
            total += entry._size;
    }
    return total;
}

TEST(VorbisDecoder, AHundredLoopsLeaveTheHeapAsItWas)
{
    // A long comment, so that a stream state kept from each loop would show at once.
    const std::string path = writeScratch("loop.ogg", encodeTones(2, 9000, std::string(4000, 'c')));
    FCWaveDecoder_VORBIS decoder;
    ASSERT_TRUE(decoder.open(path.c_str(), -1));
    FCWaveBuffer block(0, 8192);
    // Each round tears the stream down in two ways, once after playing to the end and once by a
    // stop after the first block, and leaves the decoder rewound.
    auto loop = [&] {
        while (decoder.decode(&block)) {
        }
        decoder.rewind();
        decoder.decode(&block);
        decoder.stop();
        decoder.rewind();
    };
    // A first round before the measurement lets one-time allocations settle, so they are not taken
    // for growth.
    loop();
    const size_t before = heapBytesInUse();
    // Zero would mean that the heap walk failed, and the comparison below would prove nothing.
    ASSERT_GT(before, 0u);
    for (int i = 0; i < 100; ++i)
        loop();
    const size_t after = heapBytesInUse();
    // The allowance is about 160 bytes a round. One kept copy of the 4000-byte comment in each
    // would add some 400000 bytes.
    EXPECT_LT(after, before + 16384) << before << " -> " << after;
}

TEST(VorbisDecoder, AfterAStopNothingIsDecodedUntilTheNextRewind)
{
    const std::string path = writeScratch("stop.ogg", encodeTones(2, 100000));
    FCWaveDecoder_VORBIS decoder;
    ASSERT_TRUE(decoder.open(path.c_str(), -1));
    const std::vector<int16_t> whole = decodeAll(decoder);
    decoder.rewind();
    FCWaveBuffer block(0, 8192);
    // The 100000 frames make 49 blocks, so the stop comes long before the natural end, and the
    // refusals that follow are due to it.
    ASSERT_TRUE(decoder.decode(&block));
    decoder.stop();
    EXPECT_FALSE(decoder.isDecoding());
    EXPECT_FALSE(decoder.decode(&block));
    EXPECT_FALSE(decoder.decode(&block));
    decoder.rewind();
    EXPECT_EQ(decodeAll(decoder), whole);
}

TEST(VorbisDecoder, DamagedFilesPlayWhatTheyHoldOrNothing)
{
    const std::string good = encodeTones(2, 400000);
    const size_t half = good.size() / 2;
    // Keeps the damage at the middle clear of the headers, and leaves room for the 3000 bytes that
    // bad-body.ogg overwrites without changing its length.
    ASSERT_GT(half, 12000u);
    const struct {
        const char* name;
        std::string bytes;
        bool opens;
    } cases[] = {
        {"junk.ogg", std::string(5000, 'x'), false},
        {"empty.ogg", "", false},
        {"first-page.ogg", good.substr(0, 60), false},       // the headers end early
        {"headers-cut.ogg", good.substr(0, 3000), false},
        {"half.ogg", good.substr(0, good.size() / 2), true},   // plays its first half
        {"bad-body.ogg", good.substr(0, half) + std::string(3000, '\x55') + good.substr(half + 3000), true},
    };
    for (const auto& c : cases) {
        FCWaveDecoder_VORBIS decoder;
        EXPECT_EQ(decoder.open(writeScratch(c.name, c.bytes).c_str(), -1), c.opens) << c.name;
        // Decoding is tried even after a failed open, which must deliver no blocks.
        const size_t blocks = decodeAll(decoder).size() / 4096;
        if (c.opens)
            EXPECT_GT(blocks, 0u) << c.name;
        else
            EXPECT_EQ(blocks, 0u) << c.name;
        // The undamaged sound has 400000 / 2048 = 195.3, so 196 blocks. Damage may shorten it but
        // must not repeat parts or keep it running.
        EXPECT_LE(blocks, 196u) << c.name;
    }
    FCWaveDecoder_VORBIS missing;
    EXPECT_FALSE(missing.open((testsupport::scratchDir() + "\\gone.ogg").c_str(), -1));
    FCWaveBuffer block(0, 8192);
    EXPECT_FALSE(missing.decode(&block));
}

} // namespace
