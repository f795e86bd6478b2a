// Writes WAVE PCM files into the folder argv[1]: a small one of each shape the engine plays,
// a file whose data runs past its end, and one longer than the decoder's view.

#include "tests/fuzz/SeedFolder.h"
#include "tests/fuzz/WaveSeedFiles.h"
#include "tests/support/WaveFileBytes.h"

using waveseeds::samples;
using wavebytes::wave;

int main(int argc, char** argv)
{
    const SeedFolder folder(argc, argv);
    for (unsigned rate : {11025u, 22050u, 44100u}) {
        for (unsigned bits : {8u, 16u}) {
            for (unsigned channels : {1u, 2u}) {
                unsigned align = channels * bits / 8;
                std::string data = samples(align * 700);
                folder.write("pcm" + std::to_string(bits) + "_" + std::to_string(channels) + "_" + std::to_string(rate)
                        + ".wav",
                    wave(1, channels, rate, align, bits, "", data, static_cast<unsigned>(data.size())));
            }
        }
    }
    folder.write("pcm_truncated.wav", wave(1, 2, 44100, 4, 16, "", samples(3000), 600000));
    // Longer than the decoder's view of the file, so that the view moves on.
    std::string longData = samples(0x40000 + 20000);
    folder.write("pcm_beyond_view.wav",
        wave(1, 2, 44100, 4, 16, "", longData, static_cast<unsigned>(longData.size())));
    return 0;
}
