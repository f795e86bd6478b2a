// Ogg Vorbis decoding as the game runs it: FCWaveDecoder_VORBIS over a mapped file into
// 2048-frame blocks (on the machine's conversion path), and the stream decoder alone on the
// plain path, beside libvorbisfile's own ov_read loop over the same bytes in the same run
// (both libraries cross-built alike).
// Figures are seconds of audio per second of one CPU's work, best of interleaved rounds,
// and the share of the library loop's speed. Goal: at least 0.9 of ov_read's speed.

#include "BenchFiles.h"
#include "BenchTiming.h"
#include "VorbisBenchStream.h"

#include "sound/device/FCWaveBuffer.h"
#include "sound/device/FCWaveDecoder_VORBIS.h"

#include "core/system/CpuFeatures.h"
#include "tests/support/RunResult.h"

#include <cstdio>

namespace {

// The blocks of one whole decode from the start.
long decodeBlocks(FCWaveDecoder_VORBIS& decoder)
{
    FCWaveBuffer block(0, 8192);
    decoder.rewind();
    long blocks = 0;
    while (decoder.decode(&block))
        ++blocks;
    return blocks;
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Options options = bench::parseOptions(argc, argv);
    const std::string file = vorbisbench::music(options.quick ? 1 : 10);
    const char* path = "vorbis_bench_music.ogg";
    bench::writeFile(path, file.data(), file.size());
    FCWaveDecoder_VORBIS decoder;
    if (!decoder.open(path, -1)) {
        std::printf("Vorbis: the stream did not open, not measured\n");
        return testsupport::reportRunResult(1);
    }
    double library = 1e30, engine = 1e30, plain = 1e30;
    long frames = 0, blocks = 0, plainBlocks = 0;
    const int rounds = options.quick ? 1 : 15;
    for (int round = 0; round < rounds; ++round) {
        auto start = std::chrono::steady_clock::now();
        frames = vorbisbench::libraryDecode(file);
        library = std::min(library, bench::secondsSince(start));
        start = std::chrono::steady_clock::now();
        blocks = decodeBlocks(decoder);
        engine = std::min(engine, bench::secondsSince(start));
        start = std::chrono::steady_clock::now();
        plainBlocks = vorbisbench::streamBlocks(file, 0);
        plain = std::min(plain, bench::secondsSince(start));
    }
    const double libraryRate = frames / 44100.0 / library;
    const double engineRate = blocks * 2048 / 44100.0 / engine;
    const double plainRate = plainBlocks * 2048 / 44100.0 / plain;
    std::printf("Vorbis %ld kbit/s          ov_read %6.0f x real time\n",
        long(file.size() * 8 / (frames / 44100.0) / 1000), libraryRate);
    std::printf("decoder blocks (%s)   %6.0f x real time   x%.2f ov_read\n",
        (getCpuFeatures() & cpuFeatureSse2) ? "SSE2" : "plain", engineRate, engineRate / libraryRate);
    std::printf("stream blocks (plain)   %6.0f x real time   x%.2f ov_read\n", plainRate, plainRate / libraryRate);
    return testsupport::reportRunResult(0);
}
