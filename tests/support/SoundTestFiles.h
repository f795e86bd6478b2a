#pragma once
// Helpers of the sound tests: WAVE files built in memory, decoding a whole sound through a
// decoder, the engine-format expansion of raw samples that the references are made of, and
// the length and pitch of a tone.

#include "tests/support/WaveFileBytes.h"

#include "sound/device/FCWaveBuffer.h"
#include "sound/device/FCWaveDecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace soundtest {

using wavebytes::u16;
using wavebytes::u32;

// A RIFF WAVE of a 16-byte "fmt " chunk and a "data" chunk whose size field is dataSize.
inline std::string waveFile(unsigned tag, unsigned channels, unsigned rate, unsigned blockAlign, unsigned bits,
    const std::string& data, unsigned dataSize)
{
    return wavebytes::wave(tag, channels, rate, blockAlign, bits, "", data, dataSize);
}

// Every block the decoder gives, one after the other (each 2048 frames).
inline std::vector<int16_t> decodeAll(FCWaveDecoder& decoder, int limitBlocks = 1000)
{
    std::vector<int16_t> all;
    FCWaveBuffer block(0, 8192);
    for (int i = 0; i < limitBlocks && decoder.decode(&block); ++i)
        all.insert(all.end(), block.samples(), block.samples() + block.sampleCount());
    return all;
}

// 16-bit stereo samples without their silent frames. When the sound driver's buffer has run
// dry, as on a loaded machine, Wine writes a period of silence before the frames that come
// next: what was played is compared with the sink over its sounding frames.
inline std::vector<int16_t> soundingFrames(const std::vector<int16_t>& stereo)
{
    std::vector<int16_t> kept;
    kept.reserve(stereo.size());
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        if (stereo[i] != 0 || stereo[i + 1] != 0) {
            kept.push_back(stereo[i]);
            kept.push_back(stereo[i + 1]);
        }
    }
    return kept;
}

// Raw samples as the engine plays them: 16-bit stereo at 44.1 kHz, padded with silence to
// whole blocks of 2048 frames.
inline std::vector<int16_t> engineSamples(const std::string& raw, int channels, int bits, int rateHz)
{
    const int repeat = 44100 / rateHz;
    const int sampleBytes = bits / 8;
    const size_t frames = raw.size() / (sampleBytes * channels);
    std::vector<int16_t> out;
    for (size_t f = 0; f < frames; ++f) {
        int16_t side[2];
        for (int c = 0; c < channels; ++c) {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(raw.data()) + (f * channels + c) * sampleBytes;
            side[c] = bits == 8 ? static_cast<int16_t>((p[0] - 128) * 256) : static_cast<int16_t>(p[0] | p[1] << 8);
        }
        for (int r = 0; r < repeat; ++r) {
            out.push_back(side[0]);
            out.push_back(channels == 2 ? side[1] : side[0]);
        }
    }
    out.resize((out.size() + 4095) / 4096 * 4096, 0);
    return out;
}

// A tone on one side of 44.1 kHz stereo: the frames from its first to its last sample above
// half its level, and its frequency over them by its rising zero crossings.
struct Tone {
    size_t frames = 0;
    double hz = 0;
};

inline Tone toneOn(const std::vector<int16_t>& stereo, int side)
{
    const size_t count = stereo.size() / 2;
    size_t first = count, last = 0;
    for (size_t f = 0; f < count; ++f) {
        if (std::abs(stereo[2 * f + side]) > 8192) {
            first = std::min(first, f);
            last = f;
        }
    }
    Tone tone;
    if (first >= count)
        return tone;
    int rising = 0;
    for (size_t f = first + 1; f <= last; ++f)
        rising += stereo[2 * (f - 1) + side] < 0 && stereo[2 * f + side] >= 0;
    tone.frames = last - first + 1;
    tone.hz = rising * 44100.0 / static_cast<double>(tone.frames);
    return tone;
}

} // namespace soundtest
