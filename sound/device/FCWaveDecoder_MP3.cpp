/*
 * Feeds a whole mapped MPEG file to a library decoder and hands out one block per decode() call.
 * open() creates the library state once and keeps it for later opens; restartStream() resets the
 * stream and arms the flag that makes the next decode() supply the input. Calls after that pass no
 * input and draw on what the library already holds.
 */
#include "sound/device/FCWaveDecoder_MP3.h"

#include "sound/device/FCWaveBuffer.h"
#include "sound/decoders/Mp3Stream.h"

FCWaveDecoder_MP3::FCWaveDecoder_MP3() : m_input(nullptr), m_inputBytes(0), m_firstCall(0), m_decoder(nullptr)
{
}

FCWaveDecoder_MP3::~FCWaveDecoder_MP3()
{
    mp3stream::destroy(m_decoder);
}

bool FCWaveDecoder_MP3::open(const char* path, int)
{
    // Cleared before the checks, so that decode() and rewind() do nothing after a failed open,
    // even though the library state of an earlier sound is still there.
    m_input = nullptr;
    m_inputBytes = 0;
    if (!m_file.open(path) || m_file.fileSizeHigh() != 0 || m_file.fileSize() == 0)
        return false;
    m_input = m_file.mapAll();
    m_inputBytes = m_input != nullptr ? m_file.fileSize() : 0;
    if (m_input == nullptr)
        return false;
    if (m_decoder == nullptr)
        m_decoder = mp3stream::create();
    if (m_decoder == nullptr) {
        m_input = nullptr;
        return false;
    }
    return restartStream();
}

bool FCWaveDecoder_MP3::restartStream()
{
    m_firstCall = 1;
    return mp3stream::restart(m_decoder);
}

void FCWaveDecoder_MP3::rewind()
{
    if (m_input != nullptr && m_decoder != nullptr)
        restartStream();
}

int FCWaveDecoder_MP3::decodeFrames(unsigned char* destination, size_t length, const unsigned char* input,
    size_t inputBytes, size_t& produced)
{
    return mp3stream::decode(m_decoder, destination, length, input, inputBytes, produced);
}

bool FCWaveDecoder_MP3::decode(FCWaveBuffer* block)
{
    if (m_input == nullptr || m_decoder == nullptr || block == nullptr || block->samples() == nullptr)
        return false;
    size_t produced = 0;
    decodeFrames(reinterpret_cast<unsigned char*>(block->samples()), static_cast<size_t>(block->lengthBytes()),
        m_firstCall ? m_input : nullptr, m_firstCall ? m_inputBytes : 0, produced);
    // Cleared even when nothing was produced, so the file is fed at most once per restart.
    m_firstCall = 0;
    // The byte count decides, not the library's result: a partly filled block still plays, and
    // only an empty one ends the sound.
    if (produced == 0)
        return false;
    block->checkSilence();
    return true;
}

int FCWaveDecoder_MP3::type()
{
    return soundtype::mpeg;
}
