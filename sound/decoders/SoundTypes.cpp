#include "sound/decoders/SoundTypes.h"

#include "sound/decoders/RiffWave.h"

#include "core/ByteReader.h"

#include <cstring>

namespace soundtype {

namespace {

const char readerName[] = "soundtype - sniff";

// The first bytes compared with a signature; false when there are fewer.
bool startsWith(const unsigned char* data, unsigned long size, const char* signature, size_t length)
{
    ByteReader reader(data, size, readerName);
    return reader.remaining() >= length && std::memcmp(reader.bytes(length), signature, length) == 0;
}

bool isRiffWave(const unsigned char* data, unsigned long size)
{
    ByteReader reader(data, size, readerName);
    if (reader.remaining() < 12 || std::memcmp(reader.bytes(4), "RIFF", 4) != 0)
        return false;
    reader.skip(4);
    return std::memcmp(reader.bytes(4), "WAVE", 4) == 0;
}

// An MPEG-1 Layer III frame header (with or without CRC) at 44.1 kHz with a real bitrate,
// padded or not: what an encoder writes first at the engine's rate.
bool isMpegFrameHeader(const unsigned char* data, unsigned long size)
{
    ByteReader reader(data, size, readerName);
    if (reader.remaining() < 3)
        return false;
    const uint8_t sync = reader.u8();
    const uint8_t version = reader.u8();
    const uint8_t rates = reader.u8();
    const int bitrateIndex = rates >> 4;
    const int rateIndex = (rates >> 2) & 3;
    return sync == 0xFF && (version == 0xFB || version == 0xFA) && bitrateIndex != 0 && bitrateIndex != 15
        && rateIndex == 0;
}

} // namespace

int sniff(const unsigned char* data, unsigned long size)
{
    if (data == nullptr)
        return unreadable;
    const unsigned long head = size < sniffBytes ? size : sniffBytes;
    if (isRiffWave(data, head)) {
        const int tag = riffwave::formatTag(data, head);
        return tag == 1 ? pcm : tag == 17 ? imaAdpcm : unplayable;
    }
    if (isMpegFrameHeader(data, head))
        return mpeg;
    if (startsWith(data, head, "\x30\x26\xB2\x75", 4))
        return windowsMedia;
    if (startsWith(data, head, "OggS", 4))
        return vorbis;
    return unplayable;
}

} // namespace soundtype
