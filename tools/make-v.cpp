// Writes a "v" sound file from a 16-bit PCM WAVE file:
//   make-v INPUT.wav OUTPUT.v [pcm|adpcm]
// Stereo input must be at 44100 Hz; mono at 44100 or 22050 Hz. Every 2048 output frames
// become one block: silence as a silent block, stereo as raw frames, mono as raw samples
// (pcm, the default) or IMA ADPCM (adpcm). The last block holds the rest as raw samples.
// The sample game's music and the tests' fixtures are made with it.

#include "sound/decoders/RiffWave.h"
#include "sound/decoders/VContainerWriter.h"

#include "core/Diagnostic.h"
#include "tools/ToolFiles.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool allZero(const int16_t* samples, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (samples[i] != 0)
            return false;
    }
    return true;
}

int fail(const char* message, const char* detail)
{
    std::fprintf(stderr, "make-v: %s%s\n", message, detail);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "pcm") != 0 && std::strcmp(argv[3], "adpcm") != 0))
        return fail("usage: make-v INPUT.wav OUTPUT.v [pcm|adpcm]", "");
    const bool adpcm = argc == 4 && std::strcmp(argv[3], "adpcm") == 0;
    std::string bytes;
    if (!toolfiles::readFile(argv[1], bytes))
        return fail("cannot read ", argv[1]);
    riffwave::Layout layout;
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
    try {
        if (!riffwave::findLayout(data, bytes.size(), bytes.size(), riffwave::FormatPlace::anywhere, layout))
            return fail("no WAVE file: ", argv[1]);
    } catch (const Diagnostic&) {
        return fail("a damaged WAVE file: ", argv[1]);
    }
    const riffwave::Format& format = layout.format;
    const bool stereo = format.channels == 2 && format.rateHz == 44100;
    const bool mono = format.channels == 1 && (format.rateHz == 44100 || format.rateHz == 22050);
    if (format.formatTag != 1 || format.bitsPerSample != 16 || !(stereo || mono))
        return fail("want 16-bit PCM, stereo at 44100 Hz or mono at 44100 or 22050 Hz: ", argv[1]);

    const bool halfRate = format.rateHz == 22050;
    // Source samples per block: 2048 frames of output.
    const size_t perBlock = stereo ? 4096 : halfRate ? 1024 : 2048;
    std::vector<int16_t> samples(static_cast<size_t>(layout.dataBytes / 2));
    for (size_t i = 0; i < samples.size(); ++i) {
        const uint8_t* p = data + layout.dataOffset + 2 * i;
        samples[i] = static_cast<int16_t>(p[0] | p[1] << 8);
    }
    vcontainer::Writer writer;
    size_t at = 0;
    // Every block but the last one, which always holds the rest (at least one sample).
    for (; samples.size() - at > perBlock; at += perBlock) {
        const int16_t* block = samples.data() + at;
        if (allZero(block, perBlock))
            writer.addSilence();
        else if (stereo)
            writer.addStereo(block);
        else if (adpcm)
            writer.addAdpcm(halfRate ? vcontainer::adpcmHalfRate : vcontainer::adpcm, block);
        else
            writer.addMono(halfRate ? vcontainer::monoHalfRate : vcontainer::mono, block);
    }
    std::string file;
    const size_t rest = samples.size() - at;
    if (rest == 0)
        file = writer.finishWithoutLast();
    else if (allZero(samples.data() + at, rest))
        file = writer.finish(vcontainer::silence, 1, "");
    else
        file = writer.finish(stereo ? vcontainer::stereo : halfRate ? vcontainer::monoHalfRate : vcontainer::mono,
            static_cast<uint32_t>(stereo ? rest / 2 : rest), vcontainer::sampleBytes(samples.data() + at, rest));
    if (file.empty())
        return fail("too long for a \"v\" file: ", argv[1]);
    if (!toolfiles::writeFile(argv[2], file))
        return fail("cannot write ", argv[2]);
    return 0;
}
