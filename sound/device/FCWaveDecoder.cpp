/*
 * Maps the bytes of a sound stored at an offset inside a larger file and gives the decoders their
 * default behaviour. By default an archive entry is refused, start and stop do nothing, and
 * descramble works with what setScrambleKey stored, so the key has to be set before data is read.
 * The Windows Media decoder refuses every open and yields no block.
 */
#include "sound/device/FCWaveDecoder.h"

#include "sound/decoders/AudioDescramble.h"

FCWaveSource::FCWaveSource() : m_inArchive(0), m_offset(0), m_offsetHigh(0), m_size(0), m_sizeHigh(0)
{
}

BYTE* FCWaveSource::map(FCFileMapping& mapping) const
{
    return mapping.map(m_offset, m_size);
}

// Cuts the range at the end of the sound: with a size of 100, position 90 and length 20 map 10
// bytes. The early return keeps the subtraction from wrapping.
BYTE* FCWaveSource::mapRange(FCFileMapping& mapping, DWORD position, DWORD length, DWORD& outLength) const
{
    outLength = 0;
    if (position >= m_size)
        return nullptr;
    DWORD n = length < m_size - position ? length : m_size - position;
    BYTE* bytes = mapping.map(m_offset + position, n);
    if (bytes != nullptr)
        outLength = n;
    return bytes;
}

FCWaveDecoder::FCWaveDecoder() : m_scrambleOff(0), m_scrambleKey(0), m_scrambleWords(0)
{
}

FCWaveDecoder::~FCWaveDecoder() = default;

bool FCWaveDecoder::openEntry(const FCWaveSource&, int)
{
    return false;
}

void FCWaveDecoder::start()
{
}

void FCWaveDecoder::stop()
{
}

void FCWaveDecoder::descramble(uint32_t* words, int count)
{
    if (words == nullptr || count <= 0)
        return;
    audiodescramble::descramble(words,
        audiodescramble::coveredWords(static_cast<size_t>(count), m_scrambleKey, m_scrambleWords, m_scrambleOff),
        m_scrambleKey);
}

void FCWaveDecoder::setScrambleKey(uint32_t key, int words, int off)
{
    m_scrambleKey = key;
    m_scrambleWords = key != 0 ? words : 0;
    m_scrambleOff = off;
}

bool FCWaveDecoder_WMA::open(const char*, int)
{
    return false;
}

bool FCWaveDecoder_WMA::openEntry(const FCWaveSource&, int)
{
    return false;
}

void FCWaveDecoder_WMA::rewind()
{
}

bool FCWaveDecoder_WMA::decode(FCWaveBuffer*)
{
    return false;
}

int FCWaveDecoder_WMA::type()
{
    return soundtype::windowsMedia;
}
