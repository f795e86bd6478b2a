// Sound speed, as seconds of audio made per second of work (real time = 1): the device's
// mix of 64 playing channels from blocks out of the caches, as it reads them two seconds
// after decoding, with each channel decoding ahead between two mixes as the worker does
// (beside the memory's limit for its bytes, reading the same blocks as it reads them,
// memcpy of as many blocks from as much contiguous memory, and the accumulate kernels on
// each path over blocks in the cache, one channel or two a pass), and decoding PCM, IMA ADPCM
// and MP3, the last beside libmpg123's own decode loop of the same file. Best of several
// rounds, interleaved.

#include "BenchFiles.h"
#include "BenchTiming.h"

#include "tests/support/WaveFileBytes.h"

#include "sound/decoders/ImaAdpcm.h"
#include "sound/decoders/RiffWave.h"
#include "sound/device/FCWaveDecoder_ADPCM.h"
#include "sound/device/FCWaveDecoder_MP3.h"
#include "sound/device/FCWaveDecoder_PCM.h"
#include "sound/device/FCWaveDevice.h"
#include "sound/mixer/MixKernels.h"

#include "core/system/CpuFeatures.h"
#include "tests/support/RunResult.h"

#include <mpg123.h>

#include <cstdio>
#include <emmintrin.h>
#include <xmmintrin.h>
#include <memory>
#include <string>

namespace {

const double blockSeconds = 2048.0 / 44100.0;

std::string fixture(const char* name)
{
    return std::string("fixtures\\audio\\") + name;
}

// Seconds of 44.1 kHz 16-bit stereo noise as a PCM WAVE file.
std::string writeLongPcm(int seconds)
{
    std::string data;
    unsigned state = 1;
    for (int i = 0; i < seconds * 44100 * 2; ++i) {
        state = state * 1664525u + 1013904223u;
        data += wavebytes::u16((state >> 16) & 0x3FFF);
    }
    const std::string file = wavebytes::wave(1, 2, 44100, 4, 16, "", data, static_cast<unsigned>(data.size()));
    const std::string path = "sound_bench_long.wav";
    bench::writeFile(path, file.data(), file.size());
    return path;
}

// Reads count blocks of 4096 samples a line at a time, asking for the next block's line
// with each, as the mixer does; null blocks are passed over.
__attribute__((target("sse2"))) unsigned readBlocks(int16_t* const* blocks, int count)
{
    __m128i sum = _mm_setzero_si128();
    for (int c = 0; c < count; ++c) {
        const int16_t* samples = blocks[c];
        const int16_t* next = c + 1 < count ? blocks[c + 1] : nullptr;
        if (samples == nullptr)
            continue;
        for (int i = 0; i < 4096; i += 32) {
            if (next != nullptr)
                _mm_prefetch(reinterpret_cast<const char*>(next + i), _MM_HINT_T0);
            const __m128i* line = reinterpret_cast<const __m128i*>(samples + i);
            sum = _mm_add_epi16(sum, _mm_add_epi16(_mm_add_epi16(_mm_loadu_si128(line), _mm_loadu_si128(line + 1)),
                                         _mm_add_epi16(_mm_loadu_si128(line + 2), _mm_loadu_si128(line + 3))));
        }
    }
    return static_cast<unsigned>(_mm_cvtsi128_si32(sum));
}

void mixChannels(const bench::Options& options)
{
    FCWaveDevice device;
    device.stopThread();   // the bench mixes on its own
    if (device.m_accumulator == nullptr) {
        std::printf("mix: no sound device, not measured\n");
        return;
    }
    for (int i = 0; i < FCWaveDevice::channelCount; ++i) {
        FCWaveChannel& channel = device.m_channels[i];
        device.load(i, fixture("pcm16_stereo_44100.wav").c_str(), FCWaveChannel::loopFlag, 0, -1, 20, nullptr, 0, 0,
            0, 0);
        channel.setVolume(200 + i % 50, 256 - i % 40);
        channel.start();
        FCCriticalSectionLock lock(device.m_listLock);
        device.m_active.addTail(&channel, FCOwnership::borrowed);
    }
    const int blocks = 40;   // within the 44 blocks each channel keeps decoded
    std::vector<int16_t> out(4096);
    // The baseline reads as many blocks from as much memory as the mix does.
    std::vector<char> from(size_t(FCWaveDevice::channelCount) * blocks * 8192), to(8192);
    bench::CacheFlusher flusher;
    double mix = 1e30, copy = 1e30, read = 1e30;
    volatile unsigned readSink = 0;
    const auto fillAll = [&] {
        for (FCWaveChannel& channel : device.m_channels)
            channel.fill(FCWaveChannel::unlimited);
    };
    for (int round = 0; round < (options.quick ? 1 : 15); ++round) {
        fillAll();
        // The blocks the round's mixes read, in the order they read them.
        std::vector<int16_t*> mixed;
        for (int b = 0; b < blocks; ++b) {
            for (FCWaveChannel& channel : device.m_channels) {
                FCXListIterator<FCWaveBuffer> walk(channel.m_filled);
                FCWaveBuffer* block = walk.next();
                for (int k = 0; k < b && block != nullptr; ++k)
                    block = walk.next();
                mixed.push_back(block != nullptr ? block->samples() : nullptr);
            }
        }
        // The device mixes each block two seconds after it was decoded, the caches long
        // since given to other work; so does the baseline read its blocks. Between two
        // mixes it decodes ahead into the blocks just mixed, untimed here as well.
        flusher.flush();
        double seconds = 0;
        for (int b = 0; b < blocks; ++b) {
            auto start = std::chrono::steady_clock::now();
            device.mix(out.data());
            seconds += bench::secondsSince(start);
            fillAll();
        }
        mix = std::min(mix, seconds);
        // The memory's limit for the mix's bytes: reading the same blocks in the same
        // order, each asked for while the one before it is read, with the decode's writes
        // into them between two blocks.
        flusher.flush();
        seconds = 0;
        for (int b = 0; b < blocks; ++b) {
            int16_t* const* row = mixed.data() + size_t(b) * FCWaveDevice::channelCount;
            auto start = std::chrono::steady_clock::now();
            readSink = readSink + readBlocks(row, FCWaveDevice::channelCount);
            seconds += bench::secondsSince(start);
            for (int c = 0; c < FCWaveDevice::channelCount; ++c) {
                if (row[c] != nullptr)
                    std::memcpy(row[c], out.data(), 8192);
            }
        }
        read = std::min(read, seconds);
        flusher.flush();
        const auto start = std::chrono::steady_clock::now();
        for (size_t at = 0; at < from.size(); at += 8192)
            std::memcpy(to.data(), from.data() + at, 8192);
        copy = std::min(copy, bench::secondsSince(start));
    }
    std::printf("mix of 64 channels       %9.0f x real time   x%.2f reading its blocks (%.0f x real time)   x%.2f memcpy "
                "of as many blocks\n",
        blocks * blockSeconds / mix, read / mix, blocks * blockSeconds / read, copy / mix);

    std::vector<int32_t> accumulator(4096);
    std::vector<int16_t> samples(4096, 1234);
    for (unsigned cpu : {0u, unsigned(cpuFeatureSse2)}) {
        double seconds = bench::bestSeconds(options, false, flusher, [&] {
            for (int c = 0; c < 64; ++c)
                mix::accumulate(accumulator.data(), samples.data(), 4096, 200, 100, nullptr, cpu);
        });
        std::printf("accumulate 64 blocks %-5s %9.0f x real time\n", cpu ? "SSE2" : "plain", blockSeconds / seconds);
        seconds = bench::bestSeconds(options, false, flusher, [&] {
            for (int c = 0; c < 64; c += 2)
                mix::accumulatePair(accumulator.data(), samples.data(), 200, 100, samples.data(), 150, 256, 4096,
                    nullptr, nullptr, cpu);
        });
        std::printf("accumulate 32 pairs %-5s  %9.0f x real time\n", cpu ? "SSE2" : "plain", blockSeconds / seconds);
    }
}

template<class Decoder> double decodeSeconds(Decoder& decoder, int& blocks)
{
    FCWaveBuffer block(0, 8192);
    decoder.rewind();
    blocks = 0;
    auto start = std::chrono::steady_clock::now();
    while (decoder.decode(&block))
        ++blocks;
    return bench::secondsSince(start);
}

void decodeFiles(const bench::Options& options)
{
    const int rounds = options.quick ? 1 : 9;
    {
        FCWaveDecoder_PCM pcm;
        pcm.open(writeLongPcm(options.quick ? 1 : 20).c_str(), -1);
        double best = 1e30;
        int blocks = 0;
        for (int r = 0; r < rounds; ++r)
            best = std::min(best, decodeSeconds(pcm, blocks));
        std::printf("PCM 44.1 kHz stereo      %9.0f x real time\n", blocks * blockSeconds / best);
    }
    {
        // The whole decode happens at open (timed here over the file's bytes in memory);
        // playing is then a copy.
        const std::string bytes = bench::readFile(fixture("ima_stereo_44100.wav"));
        riffwave::Layout layout;
        const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
        riffwave::findLayout(data, bytes.size(), bytes.size(), riffwave::FormatPlace::first, layout);
        const uint64_t frames = imaadpcm::framesInData(layout.format, layout.dataBytes);
        std::vector<int16_t> decoded(static_cast<size_t>(frames) * 2);
        bench::CacheFlusher flusher;
        const double decode = bench::bestSeconds(options, false, flusher, [&] {
            imaadpcm::decode(data + layout.dataOffset, static_cast<size_t>(layout.dataBytes), layout.format,
                decoded.data(), frames);
        });
        FCWaveDecoder_ADPCM adpcm;
        adpcm.open(fixture("ima_stereo_44100.wav").c_str(), -1);
        double play = 1e30;
        int blocks = 0;
        for (int r = 0; r < rounds * 5; ++r)
            play = std::min(play, decodeSeconds(adpcm, blocks));
        std::printf("IMA ADPCM decode at open %9.0f x real time   blocks %9.0f x real time\n",
            frames / 44100.0 / decode, blocks * blockSeconds / play);
    }
    {
        const std::string path = fixture("tone440.mp3");
        const std::string bytes = bench::readFile(path);
        FCWaveDecoder_MP3 ours;
        ours.open(path.c_str(), -1);
        mpg123_handle* theirs = mpg123_new(nullptr, nullptr);
        mpg123_param(theirs, MPG123_FLAGS, MPG123_QUIET, 0);
        std::vector<unsigned char> out(8192);
        double oursBest = 1e30, theirsBest = 1e30;
        int blocks = 0;
        size_t theirBytes = 0;
        for (int r = 0; r < rounds * 5; ++r) {
            oursBest = std::min(oursBest, decodeSeconds(ours, blocks));
            auto start = std::chrono::steady_clock::now();
            mpg123_open_feed(theirs);
            mpg123_feed(theirs, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
            theirBytes = 0;
            size_t done = 0;
            int result;
            while ((result = mpg123_read(theirs, out.data(), out.size(), &done)) == MPG123_OK
                || result == MPG123_NEW_FORMAT)
                theirBytes += done;
            theirBytes += done;
            mpg123_close(theirs);
            theirsBest = std::min(theirsBest, bench::secondsSince(start));
        }
        mpg123_delete(theirs);
        std::printf("MP3 128 kbit/s           %9.0f x real time   libmpg123's own loop %9.0f x real time   x%.2f\n",
            blocks * blockSeconds / oursBest, theirBytes / 176400.0 / theirsBest,
            (blocks * blockSeconds / oursBest) / (theirBytes / 176400.0 / theirsBest));
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Options options = bench::parseOptions(argc, argv);
    mixChannels(options);
    decodeFiles(options);
    return testsupport::reportRunResult(0);
}
