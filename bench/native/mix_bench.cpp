// The mixer's block with all 64 channels playing: the channels' 2048 frames added into the
// accumulator two channels a pass, each with its own gains, then written out as clipped
// 16-bit samples, on the plain and the SSE2 path. Figures are seconds of audio per CPU second, that is times real time.
// Goal: 1000 times real time or better.

#include "NativeBench.h"

#include "core/system/CpuFeatures.h"
#include "sound/mixer/MixKernels.h"
#include "sound/mixer/SoundBlock.h"

#include <cstdio>

namespace {

constexpr int kChannels = 64;

struct Mix {
    std::vector<std::vector<int16_t>> channels;
    std::vector<int32_t> accumulator;
    std::vector<int16_t> out;

    Mix() : channels(kChannels), accumulator(soundblock::samplesPerBlock), out(soundblock::samplesPerBlock)
    {
        std::mt19937 random(11);
        for (auto& samples : channels) {
            samples.resize(soundblock::samplesPerBlock);
            for (auto& s : samples)
                s = static_cast<int16_t>(random());
        }
    }

    void block(unsigned cpu)
    {
        std::fill(accumulator.begin(), accumulator.end(), 0);
        for (int c = 0; c < kChannels; c += 2)
            mix::accumulatePair(accumulator.data(), channels[c].data(), 40 + c, 200 - c, channels[c + 1].data(), 41 + c,
                199 - c, soundblock::samplesPerBlock, nullptr, nullptr, cpu);
        mix::writeOutput(out.data(), accumulator.data(), soundblock::samplesPerBlock, mix::MixedChannels::several, cpu);
    }
};

} // namespace

int main(int argc, char** argv)
{
    const bench::Options options = bench::parseOptions(argc, argv);
    bench::CacheFlusher flusher;
    Mix mix;
    const int blocks = options.quick ? 2 : 200;
    const unsigned sse2 = cpuFeatureMmx | cpuFeatureSse | cpuFeatureSse2;
    const auto best = nativebench::bestInterleaved(options, false, flusher, {
        [&] { for (int i = 0; i < blocks; ++i) mix.block(0); },
        [&] { for (int i = 0; i < blocks; ++i) mix.block(sse2); },
    });
    const double audioSeconds = double(blocks) * soundblock::framesPerBlock / soundblock::outputRateHz;
    const char* names[] = {"plain", "SSE2"};
    for (size_t i = 0; i < best.size(); ++i)
        std::printf("64 channels %-6s %10.0f times real time\n", names[i], audioSeconds / best[i]);
    return 0;
}
