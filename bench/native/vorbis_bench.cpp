// Ogg Vorbis decoding on the host: the engine's stream decoder into 2048-frame blocks, on
// the plain and the SSE2 conversion path, beside libvorbisfile's own ov_read loop over the
// same bytes in the same run. Figures are seconds of audio per CPU second (times real
// time) and the share of the library loop's speed. Goal: at least 0.9 of ov_read's speed
// (the conversion and the block filling cost no more than the library's own).

#include "NativeBench.h"
#include "VorbisBenchStream.h"

#include "core/system/CpuFeatures.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const bench::Options options = bench::parseOptions(argc, argv);
    const std::string file = vorbisbench::music(options.quick ? 1 : 10);
    const unsigned sse2 = cpuFeatureMmx | cpuFeatureSse | cpuFeatureSse2;
    long plainBlocks = 0, sse2Blocks = 0, libraryFrames = 0;
    bench::CacheFlusher flusher;
    const auto best = nativebench::bestInterleaved(options, false, flusher, {
        [&] { libraryFrames = vorbisbench::libraryDecode(file); },
        [&] { plainBlocks = vorbisbench::streamBlocks(file, 0); },
        [&] { sse2Blocks = vorbisbench::streamBlocks(file, sse2); },
    });
    const double library = libraryFrames / 44100.0 / best[0];
    const double plain = plainBlocks * 2048 / 44100.0 / best[1];
    const double fast = sse2Blocks * 2048 / 44100.0 / best[2];
    std::printf("Vorbis %ld kbit/s   ov_read %6.0f x real time\n", long(file.size() * 8 / (libraryFrames / 44100.0) / 1000),
        library);
    std::printf("engine blocks plain %6.0f x real time   x%.2f ov_read\n", plain, plain / library);
    std::printf("engine blocks SSE2  %6.0f x real time   x%.2f ov_read\n", fast, fast / library);
    return 0;
}
