// The WAVE chunk walk, the recognition of sound files by their first bytes, the PCM
// conversion rules, the IMA ADPCM frame counts and block decoding, and the descramble.

#include "sound/decoders/AudioDescramble.h"
#include "sound/decoders/ImaAdpcm.h"
#include "sound/decoders/PcmSamples.h"
#include "sound/decoders/RiffWave.h"
#include "sound/decoders/SoundTypes.h"

#include "core/Diagnostic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Low byte first, as RIFF stores its numbers. Bits above the sixteenth are dropped, so callers
// mask negative values themselves.
std::string u16(unsigned v)
{
    return std::string{char(v & 0xFF), char(v >> 8 & 0xFF)};
}

std::string u32(unsigned v)
{
    return u16(v & 0xFFFF) + u16(v >> 16);
}

// The size is written as given and need not match the data, which lets a test build headers that
// claim too much.
std::string chunk(const std::string& id, const std::string& data, unsigned size)
{
    return id + u32(size) + data;
}

// No pad byte is added after odd data; a test that wants one appends it itself.
std::string chunk(const std::string& id, const std::string& data)
{
    return chunk(id, data, static_cast<unsigned>(data.size()));
}

// These are the 16 bytes of a plain format, so with its 8-byte header the chunk takes 24 bytes in
// the offsets below.
std::string formatData(unsigned tag, unsigned channels, unsigned rate, unsigned blockAlign, unsigned bits)
{
    return u16(tag) + u16(channels) + u32(rate) + u32(rate * blockAlign) + u16(blockAlign) + u16(bits);
}

// The size field leaves out its own 8 bytes but counts the four of "WAVE", hence the + 4. The
// first chunk starts at offset 12.
std::string riff(const std::string& chunks)
{
    return "RIFF" + u32(static_cast<unsigned>(chunks.size() + 4)) + "WAVE" + chunks;
}

// The pointer is into the string, so a temporary may be passed only where the call ends within the
// same expression.
const uint8_t* bytes(const std::string& s)
{
    return reinterpret_cast<const uint8_t*>(s.data());
}

bool layoutOf(const std::string& file, riffwave::Layout& layout,
    riffwave::FormatPlace place = riffwave::FormatPlace::anywhere)
{
    return riffwave::findLayout(bytes(file), file.size(), file.size(), place, layout);
}

TEST(RiffWave, WalksToTheFormatAndTheDataAndCutsTheDataAtTheFileEnd)
{
    const std::string pcm = formatData(1, 2, 22050, 4, 16);
    riffwave::Layout layout;
    ASSERT_TRUE(layoutOf(riff(chunk("LIST", "abcd") + chunk("fmt ", pcm) + chunk("data", "12345678")), layout));
    EXPECT_EQ(layout.format.channels, 2);
    EXPECT_EQ(layout.format.rateHz, 22050u);
    // 12 bytes of RIFF header, LIST with 8 + 4, the format with 8 + 16, and the data chunk's own
    // header of 8: the sound starts at 56.
    EXPECT_EQ(layout.dataOffset, 12u + 12 + 24 + 8);
    EXPECT_EQ(layout.dataBytes, 8u);

    // A header that claims more data than the file holds.
    ASSERT_TRUE(layoutOf(riff(chunk("fmt ", pcm) + chunk("data", "1234", 100000)), layout));
    EXPECT_EQ(layout.dataBytes, 4u);
}

TEST(RiffWave, AnOddChunkIsSteppedOverWithItsPadByteOrWithoutOneWhereTheNextIdFollows)
{
    const std::string pcm = formatData(1, 1, 44100, 2, 16);
    // Built by count, because the literal "\0" would turn into an empty string.
    const std::string pad(1, '\0');
    // The offsets tell the two readings apart: LIST with three bytes takes 8 + 3 + 1 = 12 with its
    // pad and 11 without, and fact with one byte takes 10 or 9. A walk that always skipped a pad
    // would land one byte into the next id in the last two rows.
    const struct {
        const char* what;
        std::string file;
        uint64_t dataOffset;
    } cases[] = {
        {"padded LIST first", riff(chunk("LIST", "abc") + pad + chunk("fmt ", pcm) + chunk("data", "1234")),
            12 + 12 + 24 + 8},
        {"padded fact before the data", riff(chunk("fmt ", pcm) + chunk("fact", "x") + pad + chunk("data", "1234")),
            12 + 24 + 10 + 8},
        {"LIST without its pad", riff(chunk("LIST", "abc") + chunk("fmt ", pcm) + chunk("data", "1234")),
            12 + 11 + 24 + 8},
        {"fact without its pad", riff(chunk("fmt ", pcm) + chunk("fact", "x") + chunk("data", "1234")),
            12 + 24 + 9 + 8},
    };
    for (const auto& c : cases) {
        riffwave::Layout layout;
        ASSERT_TRUE(layoutOf(c.file, layout)) << c.what;
        EXPECT_EQ(layout.dataOffset, c.dataOffset) << c.what;
        EXPECT_EQ(layout.dataBytes, 4u) << c.what;
        EXPECT_EQ(layout.format.rateHz, 44100u) << c.what;
        // The recognition has to cope with the same odd chunks, or a file that can be played would
        // be turned away first.
        EXPECT_EQ(soundtype::sniff(bytes(c.file), c.file.size()), soundtype::pcm) << c.what;
    }
}

TEST(RiffWave, DamagedWalksFindNothingAndNeverLoop)
{
    const std::string pcm = formatData(1, 1, 44100, 2, 16);
    // 0xFFFFFFF8 plus the 8-byte chunk header is 0 in 32 bits, so a walk that added in 32 bits
    // would stand on the same chunk forever. The last file is cut at 40: the header and format end
    // at 36, which leaves the data chunk's id without its size.
    const std::string cases[] = {
        "",
        "RIFF\x10\0\0\0WAVX",
        riff(chunk("data", "1234")),                                          // no format
        riff(chunk("fmt ", pcm)),                                             // no data
        riff(chunk("fmt ", pcm) + chunk("junk", "", 0xFFFFFFF8u) + chunk("data", "12")),   // a wrapping size
        riff(chunk("fmt ", pcm) + chunk("junk", "", 0xFFFFFFFFu)),
        riff(chunk("fmt ", pcm) + chunk("data", "", 0)).substr(0, 40),        // data header cut
    };
    for (const std::string& file : cases) {
        riffwave::Layout layout;
        EXPECT_FALSE(layoutOf(file, layout)) << file.size();
    }
    // Formats that must lead are refused elsewhere; a format cut short is a clear error.
    riffwave::Layout layout;
    // This file is whole and differs from a good one only in the empty LIST before the format, so
    // the refusal comes from the place rule alone.
    EXPECT_FALSE(layoutOf(riff(chunk("LIST", "") + chunk("fmt ", pcm) + chunk("data", "12")), layout,
        riffwave::FormatPlace::first));
    EXPECT_THROW(layoutOf(riff(chunk("fmt ", "\x01\0\x01", 3)), layout), CannotReadException);
}

TEST(SoundTypes, FirstBytesTellTheKind)
{
    // The kind comes from the format tag, and no data chunk is needed, as the tag 17 row shows. In
    // the "big " row the format lies right behind the header, but the claimed 2000 bytes carry the
    // walk past the end of the head, so it is never seen.
    const struct {
        std::string head;
        int type;
    } cases[] = {
        {riff(chunk("fmt ", formatData(1, 2, 44100, 4, 16)) + chunk("data", "")), soundtype::pcm},
        {riff(chunk("fact", "1234") + chunk("fmt ", formatData(17, 1, 22050, 256, 4))), soundtype::imaAdpcm},
        {riff(chunk("fmt ", formatData(85, 2, 44100, 1, 0))), soundtype::unplayable},
        {riff(chunk("big ", "", 2000) + chunk("fmt ", formatData(1, 2, 44100, 4, 16))), soundtype::unplayable},
        {std::string("\xFF\xFB\x92\x64", 4), soundtype::mpeg},
        {std::string("\x30\x26\xB2\x75\x8E\x66", 6), soundtype::windowsMedia},
        {"OggS\0\x02", soundtype::vorbis},
        {"MThd", soundtype::unplayable},
        {"", soundtype::unplayable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(soundtype::sniff(bytes(c.head), c.head.size()), c.type) << c.head.substr(0, 4);
}

// An ID3v2 tag of this version whose body (its size in 28 bits, seven to a byte) is `body`
// bytes of padding; a version 4 tag with the footer flag has ten bytes more after its body.
std::string id3v2Tag(unsigned major, size_t body, bool footer = false)
{
    std::string size;
    // Seven bits to a byte, highest first: 300 = 2 * 128 + 44 is written as 0, 0, 2, 44.
    for (int shift = 21; shift >= 0; shift -= 7)
        size += static_cast<char>(body >> shift & 0x7F);
    std::string tag = "ID3" + std::string{char(major), 0, char(footer ? 0x10 : 0)} + size + std::string(body, '\0');
    // The size field does not count the footer, so a reader must add its ten bytes when the flag
    // 0x10 is set: a body of 40 makes a tag of 60 bytes.
    return footer ? tag + "3DI" + std::string(7, '\0') : tag;
}

// A layer III frame header: version bits 3 (MPEG 1), 2 (MPEG 2) or 0 (MPEG 2.5), one of the
// version's rates, a bitrate index, mono or stereo, with or without CRC; then some frame.
std::string layer3Frame(int version, int rateIndex, int bitrateIndex, bool mono, bool crc)
{
    // Three sync bits, two of version, the layer bits 01 for layer III, and a last bit that is set
    // when there is no CRC. MPEG 1 without CRC gives 0xFB.
    const char second = static_cast<char>(0xE0 | version << 3 | 1 << 1 | (crc ? 0 : 1));
    const char third = static_cast<char>(bitrateIndex << 4 | rateIndex << 2);
    const char fourth = static_cast<char>(mono ? 0xC0 : 0x00);
    // The filler 0x55 holds no 0xFF, so no second sync can be found in it by chance.
    return std::string{'\xFF', second, third, fourth} + std::string(200, '\x55');
}

TEST(SoundTypes, MpegAudioLayer3AtEveryRateIsRecognisedWithOrWithoutTagsBeforeIt)
{
    // The position in rates is the header's rate index; the rates themselves serve only the
    // failure message.
    const struct {
        int version;
        const char* name;
        int rates[3];
    } versions[] = {{3, "MPEG 1", {44100, 48000, 32000}}, {2, "MPEG 2", {22050, 24000, 16000}},
        {0, "MPEG 2.5", {11025, 12000, 8000}}};
    // The tag with a body of 5000 puts the frame beyond the first bytes, so the recognition must
    // jump by the tag's size and look there.
    const struct {
        const char* name;
        std::string bytes;
    } tags[] = {
        {"no tag", ""},
        {"a version 3 tag", id3v2Tag(3, 300)},
        {"a tag longer than the bytes looked at", id3v2Tag(4, 5000)},
        {"a version 4 tag with its footer", id3v2Tag(4, 40, true)},
        {"two tags", id3v2Tag(3, 20) + id3v2Tag(2, 2000)},
    };
    for (const auto& version : versions) {
        for (int rate = 0; rate < 3; ++rate) {
            for (bool mono : {true, false}) {
                for (const auto& tag : tags) {
                    // The CRC goes with the middle rate only, which covers both settings for every
                    // version without doubling the cases.
                    const std::string file = tag.bytes + layer3Frame(version.version, rate, 5, mono, rate == 1);
                    EXPECT_EQ(soundtype::sniff(bytes(file), file.size()), soundtype::mpeg)
                        << version.name << " " << version.rates[rate] << (mono ? " mono, " : " stereo, ") << tag.name;
                }
            }
        }
    }

    const std::string frame = layer3Frame(3, 0, 9, false, false);
    const std::string tag = id3v2Tag(3, 100);
    std::string randomBytes(4096, '\0');
    uint32_t state = 12345;
    for (char& c : randomBytes) {
        // A fixed start makes the same bytes on every run. The top byte is taken because the low
        // bits of such a generator repeat after short periods.
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    // The bare headers each spoil one field of the good FF FB 90: the layer, the version, the
    // rate, the bitrate or the sync. In the row with a size byte of 0x80, ignoring the top bit
    // would read a size of 0 and find the frame right behind the header, so the tag has to be
    // refused for that bit.
    const struct {
        const char* what;
        std::string file;
    } refused[] = {
        {"layer I", std::string{'\xFF', '\xFF', '\x90', '\0'}},
        {"layer II", std::string{'\xFF', '\xFD', '\x90', '\0'}},
        {"the reserved version", std::string{'\xFF', '\xEB', '\x90', '\0'}},
        {"the reserved rate", std::string{'\xFF', '\xFB', '\x9C', '\0'}},
        {"no bitrate (free format)", std::string{'\xFF', '\xFB', '\x00', '\0'}},
        {"the bad bitrate", std::string{'\xFF', '\xFB', '\xF0', '\0'}},
        {"a sync of 8 bits", std::string{'\xFF', '\x1B', '\x90', '\0'}},
        {"a tag alone", tag},
        {"a tag whose size runs past the file", id3v2Tag(3, 100).substr(0, 60) + frame},
        {"a tag before a WAVE", tag + riff(chunk("fmt ", formatData(1, 2, 44100, 4, 16)) + chunk("data", ""))},
        {"a tag before Ogg", tag + "OggS\0\x02"},
        {"a tag before layer II", tag + std::string{'\xFF', '\xFD', '\x90', '\0'}},
        {"a tag's header cut short", std::string("ID3\x03\0\0\0\0", 8)},
        {"a tag size byte with its top bit", std::string("ID3\x03\0\0\0\0\x80\0", 10) + frame},
        {"junk between the tag and the frame", tag + std::string(1, '\0') + frame},
        {"random bytes", randomBytes},
    };
    for (const auto& c : refused)
        EXPECT_EQ(soundtype::sniff(bytes(c.file), c.file.size()), soundtype::unplayable) << c.what;
    // A null pointer is unreadable, whereas the empty string in the test above has a pointer and
    // is merely unplayable.
    EXPECT_EQ(soundtype::sniff(nullptr, 0), soundtype::unreadable);
}

TEST(PcmSamples, ShapesTheEnginePlaysAndTheirConversion)
{
    auto format = [](unsigned channels, unsigned rate, unsigned blockAlign, unsigned bits) {
        riffwave::Format f;
        f.formatTag = 1;
        f.channels = static_cast<uint16_t>(channels);
        f.rateHz = rate;
        f.blockAlign = static_cast<uint16_t>(blockAlign);
        f.bitsPerSample = static_cast<uint16_t>(bits);
        return f;
    };
    EXPECT_TRUE(pcmsamples::isPlayable(format(2, 44100, 4, 16)));
    EXPECT_TRUE(pcmsamples::isPlayable(format(1, 11025, 1, 8)));
    EXPECT_FALSE(pcmsamples::isPlayable(format(1, 0, 2, 16)));
    // 48000 and 16000 do not go into 44100 a whole number of times, as 11025 does, so samples
    // could not simply be repeated.
    EXPECT_FALSE(pcmsamples::isPlayable(format(1, 48000, 2, 16)));
    EXPECT_FALSE(pcmsamples::isPlayable(format(1, 16000, 2, 16)));
    EXPECT_FALSE(pcmsamples::isPlayable(format(2, 44100, 0, 16)));
    EXPECT_FALSE(pcmsamples::isPlayable(format(2, 44100, 6, 24)));
    EXPECT_FALSE(pcmsamples::isPlayable(format(3, 44100, 6, 16)));
    // A block is 2048 output frames. At 11025 Hz each source frame lasts four of them, so 512
    // one-byte frames are enough; at 44100 Hz it takes 2048 frames of 4 bytes.
    EXPECT_EQ(pcmsamples::bytesPerBlock(format(1, 11025, 1, 8)), 512u);
    EXPECT_EQ(pcmsamples::bytesPerBlock(format(2, 44100, 4, 16)), 8192u);

    // 8-bit mono at 11025 Hz: every source sample 8 times in a row (4 frames, 2 sides).
    const uint8_t source[] = {0, 128, 255};
    ByteReader reader(source, sizeof source, "test");
    int16_t out[24] = {};
    // Counts are in output frames: 12 frames are 3 source samples of 4 frames each. 8-bit sound is
    // unsigned around 128, so 0, 128 and 255 become -32768, 0 and 127 * 256 = 32512.
    EXPECT_EQ(pcmsamples::expand(out, reader, 12, format(1, 11025, 1, 8)), 12);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(out[i], i < 8 ? -32768 : i < 16 ? 0 : 127 * 256) << i;
    ByteReader shortReader(source, 2, "test");
    // Twelve frames need three source bytes and there are two; the lack is an error, not a shorter
    // result.
    EXPECT_THROW(pcmsamples::expand(out, shortReader, 12, format(1, 11025, 1, 8)), CannotReadException);
}

riffwave::Format imaFormat(unsigned channels, unsigned blockAlign, unsigned samplesPerBlock)
{
    riffwave::Format f;
    f.formatTag = 17;
    f.channels = static_cast<uint16_t>(channels);
    f.rateHz = 22050;
    f.blockAlign = static_cast<uint16_t>(blockAlign);
    f.bitsPerSample = 4;
    f.samplesPerBlock = static_cast<uint16_t>(samplesPerBlock);
    return f;
}

TEST(ImaAdpcm, CountsOnlyWhatTheBlocksHoldInWholeUnits)
{
    // Both formats fill their blocks exactly: mono has 4 header bytes and 252 bytes of two
    // nibbles, 504 + 1 = 505; stereo has 8 header bytes and 63 units of 8 bytes with 8 frames
    // each, again 504 + 1.
    const riffwave::Format mono = imaFormat(1, 256, 505), stereo = imaFormat(2, 512, 505);
    // A cut block counts once its header is whole: 3 bytes add nothing, 4 add one frame, and 10
    // add 1 + 6 * 2 = 13. Stereo counts whole 8-byte units, so 16 bytes add 1 + 8 = 9 frames and
    // 23 add no more. In the last row the format's own 100 limits both blocks, though the second
    // holds more nibbles.
    const struct {
        riffwave::Format format;
        uint64_t dataBytes;
        uint64_t frames;
    } cases[] = {
        {mono, 512, 1010}, {mono, 512 + 3, 1010}, {mono, 512 + 4, 1011}, {mono, 512 + 10, 1023},
        {stereo, 1024, 1010}, {stereo, 1024 + 7, 1010}, {stereo, 1024 + 13, 1011}, {stereo, 1024 + 16, 1019},
        {stereo, 1024 + 23, 1019},
        // A samples-per-block word larger than a block holds is cut to what it holds.
        {imaFormat(1, 256, 2000), 256, 505}, {imaFormat(2, 512, 2000), 512, 505},
        {imaFormat(1, 256, 100), 256 + 200, 200},
    };
    for (const auto& c : cases)
        EXPECT_EQ(imaadpcm::framesInData(c.format, c.dataBytes), c.frames)
            << c.format.channels << " channels, " << c.dataBytes << " bytes";
    // Seven bytes cannot hold the two 4-byte headers of a stereo block.
    EXPECT_FALSE(imaadpcm::isPlayable(imaFormat(2, 7, 505)));
    EXPECT_FALSE(imaadpcm::isPlayable(imaFormat(1, 256, 0)));
}

TEST(ImaAdpcm, FirstFrameIsTheHeaderAndEachSideDecodesItsOwnNibbles)
{
    // Stereo: left header 1000 at step 0, right header -1000 at step 0; then one unit whose
    // left nibbles are all 7 (up) and right nibbles all 15 (down).
    std::string block = u16(1000) + std::string(2, '\0') + u16(static_cast<unsigned>(-1000) & 0xFFFF)
        + std::string(2, '\0') + std::string(4, '\x77') + std::string(4, '\xFF');
    int16_t out[18] = {};
    // The block is 8 header bytes and one unit of 8, four bytes for the left side and then four
    // for the right. That makes the header's frame and eight decoded ones.
    ASSERT_EQ(imaadpcm::decode(bytes(block), block.size(), imaFormat(2, 16, 9), out, 9), 9u);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[1], -1000);
    // Step 7: nibble 7 adds 7/8 + 7/4 + 7/2 + 7 = 0 + 1 + 3 + 7 = 11 and moves the index by 8.
    EXPECT_EQ(out[2], 1011);
    EXPECT_EQ(out[3], -1011);
    // The step grows with every nibble, but eight of them only reach about 6400, far from the
    // 16-bit limits. Clamping would stop the rise and, as -32768 has no positive twin, could break
    // the mirror.
    for (int frame = 2; frame < 9; ++frame) {
        EXPECT_GT(out[2 * frame], out[2 * frame - 2]) << frame;
        EXPECT_EQ(out[2 * frame + 1], -out[2 * frame]) << frame;
    }
    // Output room is never passed, whatever the data holds.
    int16_t small[4] = {};
    // There is room for two frames and the block makes nine, so it is left out whole and not
    // decoded in part.
    EXPECT_EQ(imaadpcm::decode(bytes(block), block.size(), imaFormat(2, 16, 9), small, 2), 0u);
}

TEST(AudioDescramble, UndoesTheRotationsAndTheKey)
{
    const uint32_t key = 0x5EED1234u;
    std::vector<uint32_t> plain = {0, 1, 0xFFFFFFFFu, 0x12345678u, 42, 7, 8, 9, 10, 0x80000000u};
    std::vector<uint32_t> words;
    for (size_t i = 0; i < plain.size(); ++i) {
        uint32_t x = plain[i] ^ key;
        unsigned r = audiodescramble::rotationAt(i);
        // A rotation of 0 would shift by 32 on the next line, which is undefined for a 32-bit
        // word.
        ASSERT_TRUE(r >= 1 && r <= 31);
        // The scrambling is done here by hand: the key first, then a rotation to the right by an
        // amount that depends on the word's position. descramble must therefore rotate left before
        // it applies the key, and count its words from the same start.
        words.push_back((x >> r) | (x << (32 - r)));
    }
    audiodescramble::descramble(words.data(), words.size(), key);
    EXPECT_EQ(words, plain);
}

} // namespace
