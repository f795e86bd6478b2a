#include "sound/decoders/SoundTypes.h"

#include "sound/decoders/RiffWave.h"

#include <cstring>

namespace soundtype {

namespace {

// An MPEG-1 Layer III frame header (with or without CRC) at 44.1 kHz with a real bitrate,
// padded or not: what an encoder writes first at the engine's rate.
bool isMpegFrameHeader(const unsigned char* data, unsigned long size)
{
    if (size < 3 || data[0] != 0xFF || (data[1] != 0xFB && data[1] != 0xFA))
        return false;
    int bitrateIndex = data[2] >> 4;
    int rateIndex = (data[2] >> 2) & 3;
    return bitrateIndex != 0 && bitrateIndex != 15 && rateIndex == 0;
}

} // namespace

int sniff(const unsigned char* data, unsigned long size)
{
    if (data == nullptr)
        return unreadable;
    unsigned long head = size < sniffBytes ? size : sniffBytes;
    if (head >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0) {
        int tag = riffwave::formatTag(data, head);
        return tag == 1 ? pcm : tag == 17 ? imaAdpcm : unplayable;
    }
    if (isMpegFrameHeader(data, head))
        return mpeg;
    static const unsigned char asfStart[4] = {0x30, 0x26, 0xB2, 0x75};
    if (head >= 4 && std::memcmp(data, asfStart, 4) == 0)
        return windowsMedia;
    if (head >= 4 && std::memcmp(data, "OggS", 4) == 0)
        return vorbis;
    return unplayable;
}

} // namespace soundtype
