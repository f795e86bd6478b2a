/*
 * Decodes a sound made of coded blocks, or passes everything on to a nested Vorbis decoder when
 * the sound begins with an Ogg signature. Each open first clears both ways of playing and then
 * sets up one; rewind() and decode() ask for the nested decoder first. On the block path the read
 * offset, the block number and the ADPCM state carry over from one call to the next, so blocks can
 * only be decoded in order from the start, and rewind() resets all three.
 */
#include "sound/device/FCWaveDecoder_V.h"

#include "sound/device/FCWaveBuffer.h"
#include "sound/device/FCWaveDecoder_VORBIS.h"
#include "sound/mixer/SoundBlock.h"

#include "core/files/FCFile.h"
#include "core/files/FCPathName.h"
#include "core/ByteReader.h"

#include <cstring>

namespace {

const char readerName[] = "FCWaveDecoder_V - decode";

// The first four bytes at an offset of a file, without a box for a file that is missing,
// locked or shorter than that: false then.
bool startsWithOgg(const char* path, DWORD offset)
{
    FCFile file;
    if (file.open(path, OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL, true) != 0)
        return false;
    if (offset != 0)
        file.seek(offset);
    char head[4] = {};
    DWORD got = 0;
    if (!ReadFile(file.handle(), head, sizeof head, &got, nullptr))
        return false;
    // The count goes along, so a file with fewer than four bytes is judged by what was read and
    // not by the zeros behind it.
    return vcontainer::holdsOgg(reinterpret_cast<const uint8_t*>(head), got);
}

} // namespace

FCWaveDecoder_V::FCWaveDecoder_V()
    : m_sound(nullptr), m_soundBytes(0), m_read(0), m_block(0), m_blockCount(0), m_lastSamples(0), m_nested(nullptr)
{
}

FCWaveDecoder_V::~FCWaveDecoder_V()
{
    delete m_nested;
}

void FCWaveDecoder_V::closeSound()
{
    delete m_nested;
    m_nested = nullptr;
    // m_sound points into the mapping, so it is dropped before the file is closed. The read
    // position is left alone, because takeSound() rewinds once a new sound is set.
    m_sound = nullptr;
    m_soundBytes = 0;
    m_blockCount = 0;
    m_lastSamples = 0;
    m_file.close();
}

bool FCWaveDecoder_V::takeSound(const BYTE* bytes, DWORD size)
{
    // A null pointer arrives here when the mapping failed. The size is checked before the header
    // is read from those bytes.
    if (bytes == nullptr || size < static_cast<DWORD>(vcontainer::headerBytes))
        return false;
    const vcontainer::Header header = vcontainer::readHeader(bytes, size);
    m_sound = bytes;
    m_soundBytes = size;
    m_blockCount = static_cast<int>(header.blockCount);
    m_lastSamples = static_cast<int>(header.lastSamples);
    // Needs m_sound set and no nested decoder, otherwise it would return without setting the
    // position.
    rewind();
    return true;
}

bool FCWaveDecoder_V::open(const char* path, int argument)
{
    closeSound();
    m_source.m_inArchive = 0;
    if (!fileExists(path))
        return false;
    if (startsWithOgg(path, 0))
        return openNested(path, argument);
    if (!m_file.open(path) || m_file.fileSizeHigh() != 0)
        return false;
    return takeSound(m_file.mapAll(), m_file.fileSize());
}

bool FCWaveDecoder_V::openEntry(const FCWaveSource& source, int argument)
{
    closeSound();
    m_source = source;
    if (startsWithOgg(source.m_archivePath.text(), source.m_offset))
        return openNestedEntry(source, argument);
    // The offset must lie inside the archive, or the subtraction below would wrap around.
    if (!m_file.open(source.m_archivePath.text()) || m_file.fileSizeHigh() != 0
        || source.m_offset >= m_file.fileSize())
        return false;
    // The entry as far as the archive holds it.
    const DWORD held = m_file.fileSize() - source.m_offset;
    // In an archive of 1000 bytes, an entry at offset 900 with a stated size of 300 is taken as
    // 100 bytes.
    return takeSound(source.map(m_file), source.m_size < held ? source.m_size : held);
}

bool FCWaveDecoder_V::openNested(const char* path, int argument)
{
    // Created without the scramble settings: a nested stream is read as it is.
    m_nested = new FCWaveDecoder_VORBIS;
    return m_nested->open(path, argument);
}

bool FCWaveDecoder_V::openNestedEntry(const FCWaveSource& source, int argument)
{
    // The nested decoder opens the archive itself; m_file stays closed on this path. If the open
    // fails, the object remains until closeSound() deletes it.
    m_nested = new FCWaveDecoder_VORBIS;
    return m_nested->openEntry(source, argument);
}

void FCWaveDecoder_V::rewind()
{
    if (m_nested != nullptr) {
        m_nested->rewind();
        return;
    }
    if (m_sound == nullptr)
        return;
    m_read = vcontainer::headerBytes;
    m_block = 0;
    // ADPCM samples are built on the ones before them, so state left from the end of the sound
    // would distort the first block.
    m_adpcm.reset();
}

bool FCWaveDecoder_V::decode(FCWaveBuffer* block)
{
    if (m_nested != nullptr)
        return m_nested->decode(block);
    if (m_sound == nullptr || block == nullptr || block->sampleCount() < soundblock::samplesPerBlock)
        return false;
    if (m_block >= m_blockCount)
        return false;
    // Counted from 1. With three blocks and 100 last samples, two calls decode full blocks, the
    // third decodes 100 samples and the fourth answers false. With 0 last samples the third call
    // already answers false.
    ++m_block;
    const bool last = m_block == m_blockCount;
    if (last && m_lastSamples == 0)
        return false;
    ByteReader reader(m_sound, m_soundBytes, readerName);
    vcontainer::Output output;
    try {
        reader.seek(m_read);
        output = last ? vcontainer::decodeLast(reader, static_cast<uint32_t>(m_lastSamples), block->samples(), m_adpcm)
                      : vcontainer::decodeFull(reader, block->samples(), m_adpcm);
    } catch (const CannotReadException&) {
        // The file ends inside this block: the sound ends before it.
        m_block = m_blockCount;
        return false;
    }
    // Nothing follows the last block, and rewind() sets the offset anew.
    if (!last)
        m_read = static_cast<DWORD>(reader.offset());
    block->setSilent(output == vcontainer::Output::silent);
    return true;
}

int FCWaveDecoder_V::type()
{
    return soundtype::container;
}
