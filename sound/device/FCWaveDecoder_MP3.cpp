#include "sound/device/FCWaveDecoder_MP3.h"

#include "sound/device/FCWaveBuffer.h"
#include "sound/mixer/SoundBlock.h"

#include <mpg123.h>

#include <cstring>

FCWaveDecoder_MP3::FCWaveDecoder_MP3() : m_input(nullptr), m_inputBytes(0), m_firstCall(0), m_decoder(nullptr)
{
}

FCWaveDecoder_MP3::~FCWaveDecoder_MP3()
{
    if (m_decoder != nullptr)
        mpg123_delete(m_decoder);
}

bool FCWaveDecoder_MP3::open(const char* path, int)
{
    m_input = nullptr;
    m_inputBytes = 0;
    if (!m_file.open(path) || m_file.fileSizeHigh() != 0 || m_file.fileSize() == 0)
        return false;
    m_input = m_file.mapAll();
    m_inputBytes = m_input != nullptr ? m_file.fileSize() : 0;
    if (m_input == nullptr)
        return false;
    if (m_decoder == nullptr) {
        int error = MPG123_OK;
        m_decoder = mpg123_new(nullptr, &error);
        if (m_decoder == nullptr) {
            m_input = nullptr;
            return false;
        }
        // Only the engine's format: the library widens mono and, asked to, converts every
        // other rate. Left to itself it only halves or quarters a rate, and a sound it
        // cannot bring to 44.1 kHz that way would decode to nothing.
        mpg123_param(m_decoder, MPG123_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO, 0);
        mpg123_param(m_decoder, MPG123_FORCE_RATE, soundblock::outputRateHz, 0);
        mpg123_format_none(m_decoder);
        mpg123_format(m_decoder, soundblock::outputRateHz, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    return restartStream();
}

bool FCWaveDecoder_MP3::restartStream()
{
    mpg123_close(m_decoder);
    m_firstCall = 1;
    return mpg123_open_feed(m_decoder) == MPG123_OK;
}

void FCWaveDecoder_MP3::rewind()
{
    if (m_input != nullptr && m_decoder != nullptr)
        restartStream();
}

int FCWaveDecoder_MP3::decodeFrames(unsigned char* destination, size_t length, const unsigned char* input,
    size_t inputBytes, size_t& produced)
{
    produced = 0;
    if (length == 0)
        return MPG123_OK;
    int result = MPG123_OK;
    if (input != nullptr)
        result = mpg123_feed(m_decoder, input, inputBytes);
    while (result == MPG123_OK && produced < length) {
        size_t done = 0;
        result = mpg123_read(m_decoder, destination + produced, length - produced, &done);
        produced += done;
        // The first format report carries no samples; decoding goes on.
        if (result == MPG123_NEW_FORMAT)
            result = MPG123_OK;
    }
    if (produced < length)
        std::memset(destination + produced, 0, length - produced);
    return produced == length ? MPG123_OK : result;
}

bool FCWaveDecoder_MP3::decode(FCWaveBuffer* block)
{
    if (m_input == nullptr || m_decoder == nullptr || block == nullptr || block->samples() == nullptr)
        return false;
    size_t produced = 0;
    decodeFrames(reinterpret_cast<unsigned char*>(block->samples()), static_cast<size_t>(block->lengthBytes()),
        m_firstCall ? m_input : nullptr, m_firstCall ? m_inputBytes : 0, produced);
    m_firstCall = 0;
    if (produced == 0)
        return false;
    block->checkSilence();
    return true;
}

int FCWaveDecoder_MP3::type()
{
    return soundtype::mpeg;
}
