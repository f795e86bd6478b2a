// MPEG audio files of our own frame writer: silent Layer III frames at the rates and channel
// modes MP3 voices come in, one behind an ID3v2 tag and one behind bytes that are no frame.

#include "tests/fuzz/Mp3SeedFrames.h"
#include "tests/fuzz/SeedFolder.h"

using mp3seeds::frames;

int main(int argc, char** argv)
{
    const SeedFolder seeds(argc, argv);
    seeds.write("stereo-44100.mp3", frames(mp3seeds::stereo44, 24));
    seeds.write("mono-22050.mp3", frames(mp3seeds::mono22, 24));
    seeds.write("stereo-48000.mp3", frames(mp3seeds::stereo48, 24));
    seeds.write("joint-32000.mp3", frames(mp3seeds::joint32, 24));
    seeds.write("mono-8000.mp3", frames(mp3seeds::mono8, 24));
    seeds.write("tagged.mp3", mp3seeds::id3v2Tag(10) + frames(mp3seeds::stereo44, 8));
    seeds.write("junk-first.mp3", std::string("RIFF....not a frame") + frames(mp3seeds::stereo44, 8));
    return 0;
}
