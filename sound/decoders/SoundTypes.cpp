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

// An MPEG audio layer III frame header, with or without CRC: the 11 sync bits, a version
// (1, 2 or 2.5, not the reserved one), a real bitrate and one of the version's three rates.
bool isLayer3FrameHeader(const unsigned char* data, unsigned long size)
{
    ByteReader reader(data, size, readerName);
    if (reader.remaining() < 3)
        return false;
    const uint8_t sync = reader.u8();
    const uint8_t versionAndLayer = reader.u8();
    const uint8_t rates = reader.u8();
    const int version = versionAndLayer >> 3 & 3;
    const int layer = versionAndLayer >> 1 & 3;
    const int bitrateIndex = rates >> 4;
    const int rateIndex = rates >> 2 & 3;
    return sync == 0xFF && (versionAndLayer & 0xE0) == 0xE0 && version != 1 && layer == 1 && bitrateIndex != 0
        && bitrateIndex != 15 && rateIndex != 3;
}

// The bytes of the ID3v2 tag that the bytes begin with (its header, body and, in version 4,
// its footer); 0 when they begin with none. The body's size is 28 bits, seven to a byte.
uint64_t id3v2TagBytes(const unsigned char* data, unsigned long size)
{
    ByteReader reader(data, size, readerName);
    if (reader.remaining() < 10 || std::memcmp(reader.bytes(3), "ID3", 3) != 0)
        return 0;
    const uint8_t major = reader.u8();
    const uint8_t revision = reader.u8();
    const uint8_t flags = reader.u8();
    if (major == 0xFF || revision == 0xFF)
        return 0;
    uint64_t body = 0;
    for (int i = 0; i < 4; ++i) {
        const uint8_t part = reader.u8();
        if (part & 0x80)
            return 0;
        body = body << 7 | part;
    }
    const bool footer = major >= 4 && (flags & 0x10) != 0;
    return 10 + body + (footer ? 10 : 0);
}

int sniffHead(const unsigned char* data, unsigned long size)
{
    if (isRiffWave(data, size)) {
        const int tag = riffwave::formatTag(data, size);
        return tag == 1 ? pcm : tag == 17 ? imaAdpcm : unplayable;
    }
    if (isLayer3FrameHeader(data, size))
        return mpeg;
    if (startsWith(data, size, "\x30\x26\xB2\x75", 4))
        return windowsMedia;
    if (startsWith(data, size, "OggS", 4))
        return vorbis;
    return unplayable;
}

class MemoryBytes : public FileBytes {
public:
    MemoryBytes(const unsigned char* data, unsigned long size) : m_data(data), m_size(size) {}
    const unsigned char* at(uint64_t offset, unsigned long wanted, unsigned long& got) override
    {
        got = 0;
        if (offset >= m_size)
            return nullptr;
        const uint64_t left = m_size - offset;
        got = left < wanted ? static_cast<unsigned long>(left) : wanted;
        return m_data + offset;
    }

private:
    const unsigned char* m_data;   // borrowed
    unsigned long m_size;
};

} // namespace

int sniff(FileBytes& file)
{
    unsigned long got = 0;
    const unsigned char* head = file.at(0, sniffBytes, got);
    // Each tag is at least its header long, so the walk ends within the file.
    uint64_t soundStart = 0;
    while (const uint64_t tag = id3v2TagBytes(head, got)) {
        soundStart += tag;
        head = file.at(soundStart, sniffBytes, got);
    }
    // The decoders of the other kinds read their files from the first byte.
    if (soundStart != 0)
        return isLayer3FrameHeader(head, got) ? mpeg : unplayable;
    return sniffHead(head, got);
}

int sniff(const unsigned char* data, unsigned long size)
{
    if (data == nullptr)
        return unreadable;
    MemoryBytes file(data, size);
    return sniff(file);
}

} // namespace soundtype
