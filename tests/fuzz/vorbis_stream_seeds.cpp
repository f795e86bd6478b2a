// Writes small Ogg Vorbis files into the folder argv[1], encoded here through libvorbisenc:
// mono, stereo and three channels, a clipping square wave and a stream cut short.

#include "tests/fuzz/SeedFolder.h"
#include "tests/support/VorbisEncoding.h"

int main(int argc, char** argv)
{
    const SeedFolder folder(argc, argv);
    for (int channels : {1, 2, 3}) {
        vorbisencoding::Options options;
        options.channels = channels;
        options.quality = -0.1f;
        folder.write("tone" + std::to_string(channels) + ".ogg",
            vorbisencoding::encode(vorbisencoding::tones(channels, 3000, 0.5f), options));
    }
    vorbisencoding::Options options;
    options.quality = -0.1f;
    const std::string square = vorbisencoding::encode(vorbisencoding::clippingSquare(2, 5000), options);
    folder.write("square.ogg", square);
    folder.write("cut.ogg", square.substr(0, square.size() / 2));
    return 0;
}
