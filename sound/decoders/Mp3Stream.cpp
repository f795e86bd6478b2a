#include "sound/decoders/Mp3Stream.h"

#include "sound/mixer/SoundBlock.h"

#include <mpg123.h>

#include <cstring>

namespace mp3stream {

mpg123_handle_struct* create()
{
    int error = MPG123_OK;
    mpg123_handle* decoder = mpg123_new(nullptr, &error);
    if (decoder == nullptr)
        return nullptr;
    // Only the engine's format: the library widens mono and, asked to, converts every other
    // rate. Left to itself it only halves or quarters a rate, and a sound it cannot bring to
    // 44.1 kHz that way would decode to nothing.
    mpg123_param(decoder, MPG123_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO, 0);
    mpg123_param(decoder, MPG123_FORCE_RATE, soundblock::outputRateHz, 0);
    mpg123_format_none(decoder);
    mpg123_format(decoder, soundblock::outputRateHz, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    return decoder;
}

void destroy(mpg123_handle_struct* decoder)
{
    if (decoder != nullptr)
        mpg123_delete(decoder);
}

bool restart(mpg123_handle_struct* decoder)
{
    mpg123_close(decoder);
    return mpg123_open_feed(decoder) == MPG123_OK;
}

int decode(mpg123_handle_struct* decoder, unsigned char* destination, size_t length, const unsigned char* input,
    size_t inputBytes, size_t& produced)
{
    produced = 0;
    if (length == 0)
        return MPG123_OK;
    int result = MPG123_OK;
    if (input != nullptr)
        result = mpg123_feed(decoder, input, inputBytes);
    while (result == MPG123_OK && produced < length) {
        size_t done = 0;
        result = mpg123_read(decoder, destination + produced, length - produced, &done);
        produced += done;
        // The first format report carries no samples; decoding goes on.
        if (result == MPG123_NEW_FORMAT)
            result = MPG123_OK;
    }
    if (produced < length)
        std::memset(destination + produced, 0, length - produced);
    return produced == length ? MPG123_OK : result;
}

} // namespace mp3stream
