// Writes small "v" files into the folder argv[1]: every coding of full and last blocks,
// ADPCM at both rates, and a file cut inside a block.

#include "sound/decoders/VContainerWriter.h"

#include "tests/fuzz/SeedFolder.h"

#include <cmath>
#include <vector>

// Adds one sine buffer to a single writer as full blocks in several codings. It then finishes that
// writer once for each last-block case, so those files share their leading blocks and differ in
// how they end. The same writer, finished without a last block, gives the remaining two files.
int main(int argc, char** argv)
{
    const SeedFolder folder(argc, argv);
    std::vector<int16_t> sound(4096);
    for (size_t i = 0; i < sound.size(); ++i)
        sound[i] = static_cast<int16_t>(9000 * std::sin(static_cast<double>(i) * 0.03));
    vcontainer::Writer writer;
    writer.addStereo(sound.data());
    writer.addMono(vcontainer::mono, sound.data());
    writer.addMono(vcontainer::monoPairs, sound.data());
    writer.addMono(vcontainer::monoHalfRate, sound.data());
    writer.addAdpcm(vcontainer::adpcm, sound.data());
    writer.addSilence();
    writer.addAdpcm(vcontainer::adpcmHalfRate, sound.data());
    writer.addRaw(vcontainer::skipped, "");
    writer.addRaw(9, "");
    const struct {
        const char* name;
        uint8_t code;
        uint32_t samples;
    } lasts[] = {
        {"last-stereo.v", vcontainer::stereo, 300},
        {"last-mono.v", vcontainer::mono, 2048},
        {"last-pairs.v", vcontainer::monoPairs, 700},
        {"last-half.v", vcontainer::monoHalfRate, 1024},
        {"last-adpcm.v", vcontainer::adpcmHalfRate, 513},
        {"last-silent.v", vcontainer::silence, 1},
    };
    for (const auto& last : lasts) {
        const size_t bytes = vcontainer::lastDataBytes(last.code, last.samples);
        // The last block's data is the start of the sine buffer, byte for byte and not encoded for
        // its code, so lastDataBytes must not exceed the buffer's 4096 samples x 2 = 8192 bytes.
        const std::string data(reinterpret_cast<const char*>(sound.data()), bytes);
        folder.write(last.name, writer.finish(last.code, last.samples, data));
    }
    const std::string whole = writer.finishWithoutLast();
    folder.write("no-last.v", whole);
    folder.write("cut.v", whole.substr(0, whole.size() / 2));
    return 0;
}
