#pragma once
// The Vorbis decoder's float output as the engine's 16-bit samples: each value f becomes
// trunc(f * 32767), formed exactly, clamped to -32768 .. 32767 (a value that is not a
// number counts as below the range). Frames are written as stereo: mono on both sides, two
// channels as they are, more channels by their front left and right. The SSE2 path and
// its plain twin give the same bits; the CPU feature word picks one per call.
// No Windows header: pure code.

#include <cstdint>

namespace vorbissamples {

int16_t toSample(float value);

// The channels of the stream (1 .. 255) that the engine's left and right sides take.
int leftChannel(int channels);
int rightChannel(int channels);

// frames of planes[c][offset ...] into out: outChannels 2 writes stereo frames as above,
// outChannels 1 writes channel 0 alone.
void convert(int16_t* out, int outChannels, float* const* planes, int channels, int offset, int frames,
    unsigned cpuFeatures);

// The paths, for the tests that compare them: count values of one plane into consecutive
// samples, or of two planes into interleaved frames.
namespace plain {
void convertMono(int16_t* out, const float* plane, int count);
void convertStereo(int16_t* out, const float* left, const float* right, int count);
} // namespace plain
namespace sse2 {
void convertMono(int16_t* out, const float* plane, int count);
void convertStereo(int16_t* out, const float* left, const float* right, int count);
} // namespace sse2

} // namespace vorbissamples
