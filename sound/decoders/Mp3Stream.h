#pragma once
// MPEG audio through libmpg123, as each MP3-playing channel decodes it: a library state of
// its own per decoder, fed the whole file on the first call after every open and rewind,
// giving only the engine's format (44.1 kHz, 16-bit, stereo; the library widens mono and
// converts other rates).
// Our glue over the library; no Windows header: pure code.

#include <cstddef>

struct mpg123_handle_struct;

namespace mp3stream {

// A library state that gives only the engine's format; null when none can be made. Owned by
// the caller, who destroys it.
mpg123_handle_struct* create();
void destroy(mpg123_handle_struct* decoder);

// Back to the stream's start, the queued input dropped; false when the library refuses.
bool restart(mpg123_handle_struct* decoder);

// Decodes into destination until length bytes are there or the library stops; input (when
// not null) is fed first. The rest of the destination is zeroed. Answers the library's last
// result (0 when the destination was filled) and the bytes produced.
int decode(mpg123_handle_struct* decoder, unsigned char* destination, size_t length, const unsigned char* input,
    size_t inputBytes, size_t& produced);

} // namespace mp3stream
