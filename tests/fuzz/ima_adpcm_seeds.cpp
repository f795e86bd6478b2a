// Writes small IMA ADPCM WAVE files into the folder argv[1], mono and stereo, each with a
// short last block.

#include "tests/fuzz/SeedFolder.h"
#include "tests/fuzz/WaveSeedFiles.h"
#include "tests/support/WaveFileBytes.h"

using waveseeds::samples;
using wavebytes::u16;
using wavebytes::wave;

int main(int argc, char** argv)
{
    const SeedFolder folder(argc, argv);
    // The extra bytes are their own size (2) and the frames per block.
    folder.write("ima_mono.wav", wave(17, 1, 22050, 256, 4, u16(2) + u16(505), samples(256 * 3 + 3), 256 * 3 + 3));
    folder.write("ima_stereo.wav",
        wave(17, 2, 44100, 512, 4, u16(2) + u16(505), samples(512 * 2 + 13), 512 * 2 + 13));
    return 0;
}
