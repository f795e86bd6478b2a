/*
 * Decodes Ogg Vorbis while acting as the byte source of its own stream object: m_stream calls back
 * into readPiece(), which copies compressed bytes out of the mapped window through read(). Opening
 * a file or an archive entry sets the source and its size, then restart() begins at position zero.
 * The read position and the stream state must restart together, or the library would be handed
 * bytes from the middle of the sound.
 */
#include "sound/device/FCWaveDecoder_VORBIS.h"

#include "sound/device/FCWaveBuffer.h"
#include "sound/decoders/AudioDescramble.h"

#include "core/system/CpuFeatures.h"
#include "core/ByteReader.h"

#include <cstring>

namespace {

const char readerName[] = "FCWaveDecoder_VORBIS - read";

// A word has four bytes. Because the two sizes agree, the scrambled part is exactly one read and a
// single flag is enough to track it.
static_assert(VorbisStream::pieceBytes == 4 * audiodescramble::pieceWords, "the first piece is the scrambled one");

} // namespace

FCWaveDecoder_VORBIS::FCWaveDecoder_VORBIS()
    : m_open(false), m_soundBytes(0), m_position(0), m_firstPiece(false), m_stream(getCpuFeatures())
{
}

FCWaveDecoder_VORBIS::~FCWaveDecoder_VORBIS() = default;

bool FCWaveDecoder_VORBIS::open(const char* path, int)
{
    m_stream.clearState();
    // Stays false until the checks have passed, so that after a failed open read() answers 0 and
    // rewind() does nothing.
    m_open = false;
    m_source.m_inArchive = 0;
    if (!m_file.open(path) || m_file.fileSizeHigh() != 0)
        return false;
    m_file.setWindowSize(windowBytes);
    m_soundBytes = m_file.fileSize();
    m_open = true;
    return restart();
}

bool FCWaveDecoder_VORBIS::openEntry(const FCWaveSource& source, int)
{
    m_stream.clearState();
    m_open = false;
    m_source = source;
    m_source.m_inArchive = 1;
    if (!m_file.open(source.m_archivePath.text()) || m_file.fileSizeHigh() != 0
        || source.m_offset >= m_file.fileSize())
        return false;
    // The entry as far as the archive holds it.
    const DWORD held = m_file.fileSize() - source.m_offset;
    // The cut size is stored in the copied source too, because read() later maps through m_source.
    m_source.m_size = source.m_size < held ? source.m_size : held;
    m_file.setWindowSize(windowBytes);
    m_soundBytes = m_source.m_size;
    m_open = true;
    return restart();
}

DWORD FCWaveDecoder_VORBIS::read(void* destination, DWORD n)
{
    if (!m_open || m_position >= m_soundBytes)
        return 0;
    // The test above keeps the subtraction from wrapping. In a sound of 10000 bytes at position
    // 8192, a request for 4096 becomes 1808.
    DWORD wanted = n < m_soundBytes - m_position ? n : m_soundBytes - m_position;
    DWORD mapped = 0;
    const BYTE* bytes = nullptr;
    // An archive entry may map fewer bytes than wanted and reports how many; a plain file gives
    // the whole range or nothing. The position moves only by what was copied.
    if (m_source.m_inArchive != 0) {
        bytes = m_source.mapRange(m_file, m_position, wanted, mapped);
    } else {
        bytes = m_file.map(m_position, wanted);
        mapped = bytes != nullptr ? wanted : 0;
    }
    if (bytes == nullptr || mapped == 0)
        return 0;
    ByteReader reader(bytes, mapped, readerName);
    std::memcpy(destination, reader.bytes(mapped), mapped);
    m_position += mapped;
    return mapped;
}

size_t FCWaveDecoder_VORBIS::readPiece(char* into, size_t bytes)
{
    const DWORD got = read(into, static_cast<DWORD>(bytes));
    if (m_firstPiece) {
        // Cleared by the first read whatever it delivered, so later pieces pass unchanged until
        // restart() sets the flag again.
        m_firstPiece = false;
        audiodescramble::overAlignedWords(into, got, [this](uint32_t* words, size_t count) {
            descramble(words, static_cast<int>(count));
        });
    }
    return got;
}

bool FCWaveDecoder_VORBIS::restart()
{
    // Position and flag are set before the stream restarts, because it is given this object to
    // read from and may ask for the first piece at once.
    m_position = 0;
    m_firstPiece = true;
    m_file.map(0, windowBytes);
    if (m_stream.restart(*this))
        return true;
    // Not a readable Vorbis stream: nothing is played, and nothing is read again.
    m_file.close();
    m_open = false;
    return false;
}

void FCWaveDecoder_VORBIS::rewind()
{
    if (m_open)
        restart();
}

void FCWaveDecoder_VORBIS::stop()
{
    m_stream.stop();
}

bool FCWaveDecoder_VORBIS::decode(FCWaveBuffer* block)
{
    if (block == nullptr || block->samples() == nullptr)
        return false;
    // Set before decoding, so that a block for which no data came is left marked silent.
    block->setSilent(true);
    if (!m_stream.decode(*this, block->samples(), block->sampleCount(), 2))
        return false;
    block->checkSilence(0);
    return true;
}

bool FCWaveDecoder_VORBIS::decodeInterleaved(int16_t* buffer, int bytes)
{
    if (buffer == nullptr || bytes < 2)
        return false;
    // Two bytes make one sample: 4096 bytes hold 2048 samples, and an odd byte at the end is not
    // used.
    return m_stream.decode(*this, buffer, bytes / 2, m_stream.channels() == 1 ? 1 : 2);
}

int FCWaveDecoder_VORBIS::type()
{
    return soundtype::vorbis;
}
