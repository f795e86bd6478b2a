#include "sound/decoders/RiffWave.h"

#include "core/ByteReader.h"

#include <cstring>

namespace riffwave {

namespace {

const char readerName[] = "riffwave - findLayout";

bool isRiffWave(const uint8_t* head, size_t headBytes)
{
    return headBytes >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
}

// Four letters or blanks, as every chunk id is.
bool holdsChunkId(ByteReader& reader, uint64_t position)
{
    if (position + 4 > reader.size())
        return false;
    reader.seek(static_cast<size_t>(position));
    const uint8_t* id = reader.bytes(4);
    for (int i = 0; i < 4; ++i) {
        if (id[i] < 0x20 || id[i] > 0x7E)
            return false;
    }
    return true;
}

// Chunks are word-aligned: an odd-sized one is followed by a pad byte. Some writers leave
// the pad out; their next chunk id stands right after the data, where a pad (a zero) cannot.
uint64_t nextChunk(ByteReader& reader, uint64_t position, uint32_t size)
{
    const uint64_t unpadded = position + 8 + size;
    if ((size & 1) == 0 || holdsChunkId(reader, unpadded))
        return unpadded;
    return unpadded + 1;
}

// From the chunk at `position` on, the first chunk with this id whose header lies within
// the bytes; its position, or -1 (as uint64_t) when there is none.
uint64_t findChunk(ByteReader& reader, uint64_t position, const char* id, uint32_t& size)
{
    while (position + 8 <= reader.size()) {
        reader.seek(static_cast<size_t>(position));
        const uint8_t* chunkId = reader.bytes(4);
        size = reader.u32le();
        if (std::memcmp(chunkId, id, 4) == 0)
            return position;
        position = nextChunk(reader, position, size);
    }
    return ~uint64_t(0);
}

void readFormat(ByteReader& reader, uint64_t chunk, FormatPlace place, Format& format)
{
    reader.seek(static_cast<size_t>(chunk + 8));
    format.formatTag = reader.u16le();
    format.channels = reader.u16le();
    format.rateHz = reader.u32le();
    format.bytesPerSecond = reader.u32le();
    format.blockAlign = reader.u16le();
    format.bitsPerSample = reader.u16le();
    if (place == FormatPlace::first) {
        reader.skip(2);   // the size of the extra bytes
        format.samplesPerBlock = reader.u16le();
    }
}

} // namespace

bool findLayout(const uint8_t* head, size_t headBytes, uint64_t fileBytes, FormatPlace place, Layout& out)
{
    if (head == nullptr || !isRiffWave(head, headBytes))
        return false;
    ByteReader reader(head, headBytes, readerName);
    uint32_t size = 0;
    uint64_t format = findChunk(reader, 12, "fmt ", size);
    if (format == ~uint64_t(0) || (place == FormatPlace::first && format != 12))
        return false;
    Layout layout;
    readFormat(reader, format, place, layout.format);
    uint64_t data = findChunk(reader, nextChunk(reader, format, size), "data", size);
    if (data == ~uint64_t(0) || data + 8 > fileBytes)
        return false;
    layout.dataOffset = data + 8;
    uint64_t available = fileBytes - layout.dataOffset;
    layout.dataBytes = size < available ? size : available;
    out = layout;
    return true;
}

bool findLayoutNoThrow(const uint8_t* head, size_t headBytes, uint64_t fileBytes, FormatPlace place, Layout& out)
{
    try {
        return findLayout(head, headBytes, fileBytes, place, out);
    } catch (const CannotReadException&) {
        return false;
    }
}

int formatTag(const uint8_t* head, size_t headBytes)
{
    if (head == nullptr || !isRiffWave(head, headBytes))
        return -1;
    ByteReader reader(head, headBytes, readerName);
    uint32_t size = 0;
    uint64_t format = findChunk(reader, 12, "fmt ", size);
    if (format == ~uint64_t(0) || format + 10 > headBytes)
        return -1;
    reader.seek(static_cast<size_t>(format + 8));
    return reader.u16le();
}

} // namespace riffwave
