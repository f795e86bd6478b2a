// Writes small Ogg Vorbis files into the folder argv[1], encoded here through libvorbisenc:
// mono, stereo and three channels, a clipping square wave, a stream cut short and one whose
// first piece is scrambled, each with the last bytes that name its scramble and its
// conversion path (VorbisFuzzInput.h).

#include "tests/fuzz/SeedFolder.h"
#include "tests/fuzz/VorbisFuzzInput.h"
#include "tests/support/VorbisEncoding.h"

namespace {

// The streams are longer than the words scrambled, which leave the settings alone.
std::string withSettings(std::string stream, const vorbisfuzz::Scramble& scramble, bool cpuPath)
{
    vorbisfuzz::scramblePiece(&stream[0], vorbisfuzz::firstPieceBytes(stream.size()), scramble);
    return stream + vorbisfuzz::settingsFor(scramble, cpuPath);
}

} // namespace

int main(int argc, char** argv)
{
    const SeedFolder folder(argc, argv);
    const vorbisfuzz::Scramble none;
    for (int channels : {1, 2, 3}) {
        vorbisencoding::Options options;
        options.channels = channels;
        options.quality = -0.1f;
        folder.write("tone" + std::to_string(channels) + ".ogg",
            withSettings(vorbisencoding::encode(vorbisencoding::tones(channels, 3000, 0.5f), options), none,
                channels == 2));
    }
    vorbisencoding::Options options;
    options.quality = -0.1f;
    const std::string square = vorbisencoding::encode(vorbisencoding::clippingSquare(2, 5000), options);
    folder.write("square.ogg", withSettings(square, none, true));
    folder.write("cut.ogg", withSettings(square.substr(0, square.size() / 2), none, false));
    vorbisfuzz::Scramble keyed;
    keyed.key = 0x5A17C3E9u;
    keyed.words = 512;
    folder.write("scrambled.ogg", withSettings(square, keyed, false));
    return 0;
}
