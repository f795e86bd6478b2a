// MPEG audio files of our own frame writer: silent Layer III frames (zero side information
// and main data) at the rates and channel modes MP3 voices come in, one behind an ID3v2
// tag and one behind bytes that are no frame.

#include "tests/fuzz/SeedFolder.h"

#include <cstdint>
#include <string>

namespace {

struct FrameShape {
    uint8_t versionLayer;   // second header byte: sync bits, version, layer III, no CRC
    uint8_t rateBits;       // third header byte: bit rate and sampling rate indexes
    uint8_t modeBits;       // fourth header byte: channel mode
    size_t bytes;           // the frame's length at that bit rate and sampling rate
};

std::string frames(const FrameShape& shape, int count)
{
    std::string frame(shape.bytes, '\0');
    frame[0] = static_cast<char>(0xFF);
    frame[1] = static_cast<char>(shape.versionLayer);
    frame[2] = static_cast<char>(shape.rateBits);
    frame[3] = static_cast<char>(shape.modeBits);
    std::string file;
    for (int i = 0; i < count; ++i)
        file += frame;
    return file;
}

} // namespace

int main(int argc, char** argv)
{
    const SeedFolder seeds(argc, argv);
    const FrameShape stereo44 = {0xFB, 0x90, 0x00, 417};   // MPEG-1, 128 kbit/s, 44.1 kHz, stereo
    const FrameShape mono22 = {0xF3, 0x80, 0xC0, 208};     // MPEG-2, 64 kbit/s, 22.05 kHz, mono
    const FrameShape stereo48 = {0xFB, 0x94, 0x00, 384};   // MPEG-1, 128 kbit/s, 48 kHz, stereo
    const FrameShape joint32 = {0xFB, 0x98, 0x40, 576};    // MPEG-1, 128 kbit/s, 32 kHz, joint stereo
    seeds.write("stereo-44100.mp3", frames(stereo44, 24));
    seeds.write("mono-22050.mp3", frames(mono22, 24));
    seeds.write("stereo-48000.mp3", frames(stereo48, 24));
    seeds.write("joint-32000.mp3", frames(joint32, 24));
    const std::string tag = std::string("ID3\x03\x00\x00\x00\x00\x00\x0A", 10) + std::string(10, '\0');
    seeds.write("tagged.mp3", tag + frames(stereo44, 8));
    seeds.write("junk-first.mp3", std::string("RIFF....not a frame") + frames(stereo44, 8));
    return 0;
}
