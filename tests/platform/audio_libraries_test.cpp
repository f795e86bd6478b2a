// libogg, libvorbis and libmpg123 as cross-built for the engine: each decodes a 0.25 s
// 440 Hz stereo tone made by tools/make-audio-fixtures.

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <mpg123.h>
#include <vorbis/codec.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Only the left channel is kept. A decoder that fails early returns the zeros and the empty
// vector, which expectTone rejects.
struct Tone {
    long rateHz = 0;
    int channels = 0;
    std::vector<float> left;   // -1 .. 1
};

// Periods counted with hysteresis, so codec noise around silence does not count.
int risingZeroCrossings(const std::vector<float>& samples)
{
    int crossings = 0;
    // Set once the signal has been below -0.1, so a tone that starts high is not counted at its
    // start. The samples 0.3, -0.2, 0.05, 0.2 give one crossing, at the last of them.
    bool low = false;
    for (float s : samples) {
        if (s < -0.1f)
            low = true;
        else if (low && s > 0.1f) {
            low = false;
            ++crossings;
        }
    }
    return crossings;
}

float peak(const std::vector<float>& samples)
{
    float highest = 0;
    for (float s : samples)
        highest = std::max(highest, std::fabs(s));
    return highest;
}

// The low-level Ogg and Vorbis calls: sync, pages, packets, headers, synthesis, PCM out.
Tone decodeVorbis(const std::string& bytes)
{
    Tone tone;
    ogg_sync_state sync;
    ogg_stream_state stream;
    ogg_page page;
    ogg_packet packet;
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_sync_init(&sync);
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);

    // The whole file goes into one buffer, so when pageout finds no further page the input is at
    // its end and nothing needs refilling.
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    std::memcpy(buffer, bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));

    int headers = 0;
    bool streamReady = false, synthesisReady = false;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        if (!streamReady) {
            // The serial number comes from the first page, because a stream accepts only pages
            // that carry its own.
            ogg_stream_init(&stream, ogg_page_serialno(&page));
            streamReady = true;
        }
        ogg_stream_pagein(&stream, &page);
        while (ogg_stream_packetout(&stream, &packet) == 1) {
            // A Vorbis stream starts with three header packets. The synthesis state can be set up
            // only when all three have filled in info.
            if (headers < 3) {
                if (vorbis_synthesis_headerin(&info, &comment, &packet) != 0)
                    return tone;
                if (++headers == 3) {
                    vorbis_synthesis_init(&dsp, &info);
                    vorbis_block_init(&dsp, &block);
                    synthesisReady = true;
                    tone.rateHz = info.rate;
                    tone.channels = info.channels;
                }
                continue;
            }
            if (vorbis_synthesis(&block, &packet) == 0)
                vorbis_synthesis_blockin(&dsp, &block);
            float** pcm = nullptr;
            int frames;
            // Neighbouring blocks overlap, so the first audio packet yields no samples yet and
            // later ones may yield several batches. Without the read call the same frames would be
            // returned again.
            while ((frames = vorbis_synthesis_pcmout(&dsp, &pcm)) > 0) {
                tone.left.insert(tone.left.end(), pcm[0], pcm[0] + frames);
                vorbis_synthesis_read(&dsp, frames);
            }
        }
    }
    // The flags keep the clear calls away from structures that were never initialised. The block
    // goes before dsp, and info after dsp, which refers to it.
    if (synthesisReady) {
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
    }
    if (streamReady)
        ogg_stream_clear(&stream);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    ogg_sync_clear(&sync);
    return tone;
}

// The whole file is fed at once, as the engine hands over its mapped file.
Tone decodeMp3(const std::string& bytes)
{
    Tone tone;
    int error = MPG123_OK;
    mpg123_handle* decoder = mpg123_new(nullptr, &error);
    if (decoder == nullptr)
        return tone;
    mpg123_param(decoder, MPG123_FLAGS, MPG123_QUIET, 0);
    // Clears the accepted output formats so that the next call leaves just one: 16-bit stereo at
    // 44100 Hz.
    mpg123_format_none(decoder);
    mpg123_format(decoder, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    mpg123_open_feed(decoder);
    mpg123_feed(decoder, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    std::vector<short> pcm(4608);
    for (;;) {
        size_t done = 0;
        int result = mpg123_read(decoder, pcm.data(), pcm.size() * sizeof(short), &done);
        // Reported ahead of the first samples; this is where the tone gets its rate and channel
        // count.
        if (result == MPG123_NEW_FORMAT) {
            int encoding = 0;
            mpg123_getformat(decoder, &tone.rateHz, &tone.channels, &encoding);
        }
        // done counts bytes and the samples alternate left and right, so the step is 2. A sample
        // of 16384 becomes 0.5.
        for (size_t i = 0; i + 1 < done / sizeof(short); i += 2)
            tone.left.push_back(pcm[i] / 32768.0f);
        // Once the fed data is used up the decoder asks for more, which ends the loop. The check
        // comes after the copy so that samples delivered with that last result are kept.
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
            break;
    }
    mpg123_delete(decoder);
    return tone;
}

void expectTone(const Tone& tone)
{
    EXPECT_EQ(tone.rateHz, 44100);
    EXPECT_EQ(tone.channels, 2);
    // 0.25 s of 44.1 kHz, give or take the codecs' padding.
    EXPECT_NEAR(static_cast<double>(tone.left.size()), 11025.0, 2500.0);
    // 440 Hz over 0.25 s is 110 periods.
    EXPECT_NEAR(risingZeroCrossings(tone.left), 110, 6);
    EXPECT_NEAR(peak(tone.left), 0.5, 0.1);
}

} // namespace

TEST(AudioLibraries, VorbisDecodesTheTone)
{
    std::string bytes = testsupport::readFileBytes(testsupport::fixturePath("audio\\tone440.ogg"));
    ASSERT_FALSE(bytes.empty());
    expectTone(decodeVorbis(bytes));
}

TEST(AudioLibraries, Mpg123DecodesTheTone)
{
    std::string bytes = testsupport::readFileBytes(testsupport::fixturePath("audio\\tone440.mp3"));
    ASSERT_FALSE(bytes.empty());
    expectTone(decodeMp3(bytes));
}
