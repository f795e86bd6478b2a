#include "sound/decoders/VorbisSamples.h"

#include "core/system/CpuFeatures.h"

namespace vorbissamples {

int16_t toSample(float value)
{
    // The product of a float and 32767 is exact in double precision.
    double v = static_cast<double>(value) * 32767.0;
    v = v > -32768.0 ? v : -32768.0;
    v = v < 32767.0 ? v : 32767.0;
    return static_cast<int16_t>(v);
}

int leftChannel(int)
{
    return 0;
}

int rightChannel(int channels)
{
    // Vorbis orders three and five to eight channels left, centre, right, ...; four as
    // front left, front right, rear left, rear right.
    if (channels <= 1)
        return 0;
    return channels == 2 || channels == 4 ? 1 : 2;
}

namespace plain {

void convertMono(int16_t* out, const float* plane, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = toSample(plane[i]);
}

void convertStereo(int16_t* out, const float* left, const float* right, int count)
{
    for (int i = 0; i < count; ++i) {
        out[2 * i] = toSample(left[i]);
        out[2 * i + 1] = toSample(right[i]);
    }
}

} // namespace plain

void convert(int16_t* out, int outChannels, float* const* planes, int channels, int offset, int frames,
    unsigned cpuFeatures)
{
    const bool sse2 = (cpuFeatures & cpuFeatureSse2) != 0;
    if (outChannels == 1) {
        (sse2 ? sse2::convertMono : plain::convertMono)(out, planes[0] + offset, frames);
        return;
    }
    (sse2 ? sse2::convertStereo : plain::convertStereo)(out, planes[leftChannel(channels)] + offset,
        planes[rightChannel(channels)] + offset, frames);
}

} // namespace vorbissamples
