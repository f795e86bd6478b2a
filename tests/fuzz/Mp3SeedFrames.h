#pragma once
// Silent MPEG audio layer III frames of our own writer (zero side information and main data)
// for the seed programs, at the rates and channel modes MP3 voices come in.

#include <cstddef>
#include <cstdint>
#include <string>

namespace mp3seeds {

struct FrameShape {
    uint8_t versionLayer;   // second header byte: sync bits, version, layer III, no CRC
    uint8_t rateBits;       // third header byte: bit rate and sampling rate indexes
    uint8_t modeBits;       // fourth header byte: channel mode
    size_t bytes;           // the frame's length at that bit rate and sampling rate
};

const FrameShape stereo44 = {0xFB, 0x90, 0x00, 417};   // MPEG-1, 128 kbit/s, 44.1 kHz, stereo
const FrameShape mono22 = {0xF3, 0x80, 0xC0, 208};     // MPEG-2, 64 kbit/s, 22.05 kHz, mono
const FrameShape stereo48 = {0xFB, 0x94, 0x00, 384};   // MPEG-1, 128 kbit/s, 48 kHz, stereo
const FrameShape joint32 = {0xFB, 0x98, 0x40, 576};    // MPEG-1, 128 kbit/s, 32 kHz, joint stereo
const FrameShape mono8 = {0xE3, 0x48, 0xC0, 288};      // MPEG-2.5, 32 kbit/s, 8 kHz, mono

inline std::string frames(const FrameShape& shape, int count)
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

// An ID3v2.3 tag whose body is `body` bytes of padding (at most 2^28 - 1).
inline std::string id3v2Tag(size_t body)
{
    std::string tag("ID3\x03\x00\x00", 6);
    for (int shift = 21; shift >= 0; shift -= 7)
        tag += static_cast<char>(body >> shift & 0x7F);
    return tag + std::string(body, '\0');
}

} // namespace mp3seeds
