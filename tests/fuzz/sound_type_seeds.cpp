// The first bytes of every kind of sound file: MPEG audio layer III frames of each version,
// bare and behind ID3v2 tags (one longer than the bytes looked at), WAVE PCM and IMA ADPCM
// headers, and the Ogg and ASF signatures.

#include "tests/fuzz/Mp3SeedFrames.h"
#include "tests/fuzz/SeedFolder.h"
#include "tests/support/WaveFileBytes.h"

using mp3seeds::frames;
using mp3seeds::id3v2Tag;

int main(int argc, char** argv)
{
    const SeedFolder seeds(argc, argv);
    seeds.write("stereo-44100.mp3", frames(mp3seeds::stereo44, 2));
    seeds.write("mono-22050.mp3", frames(mp3seeds::mono22, 2));
    seeds.write("mono-8000.mp3", frames(mp3seeds::mono8, 2));
    seeds.write("tagged.mp3", id3v2Tag(100) + frames(mp3seeds::mono22, 2));
    seeds.write("long-tag.mp3", id3v2Tag(3000) + frames(mp3seeds::stereo48, 2));
    seeds.write("two-tags.mp3", id3v2Tag(20) + id3v2Tag(40) + frames(mp3seeds::joint32, 2));
    seeds.write("pcm.wav", wavebytes::wave(1, 2, 44100, 4, 16, "", std::string(64, '\0'), 64));
    seeds.write("adpcm.wav", wavebytes::wave(17, 1, 22050, 256, 4, wavebytes::u16(2) + wavebytes::u16(505),
                                 std::string(256, '\0'), 256));
    seeds.write("vorbis.ogg", std::string("OggS\0\x02", 6) + std::string(58, '\0'));
    seeds.write("media.wma", std::string("\x30\x26\xB2\x75\x8E\x66\xCF\x11", 8) + std::string(24, '\0'));
    return 0;
}
