// MPEG audio through libmpg123 over any bytes, as the MP3 decoder plays a file: the whole
// input fed on the first call after a start, then block after block of the engine's 8192
// bytes until the library stops, twice. Nothing is written past a block (the sanitizers
// watch its end), a block's unfilled rest is silent, a block answered as full is full, and
// the second start plays the same first block as the first.

#include "sound/decoders/Mp3Stream.h"
#include "sound/mixer/SoundBlock.h"

#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

bool silentFrom(const std::vector<unsigned char>& block, size_t from)
{
    for (size_t i = from; i < block.size(); ++i) {
        if (block[i] != 0)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The decoder refuses an empty file before the library sees it.
    if (size == 0)
        return 0;
    mpg123_handle_struct* decoder = mp3stream::create();
    fuzzcheck::require(decoder != nullptr);
    std::vector<unsigned char> block(soundblock::bytesPerBlock);
    std::vector<unsigned char> firstBlock;
    for (int pass = 0; pass < 2; ++pass) {
        fuzzcheck::require(mp3stream::restart(decoder));
        for (int i = 0; i < 64; ++i) {
            size_t produced = 0;
            const int result = mp3stream::decode(decoder, block.data(), block.size(), i == 0 ? data : nullptr,
                i == 0 ? size : 0, produced);
            fuzzcheck::require(produced <= block.size() && silentFrom(block, produced));
            fuzzcheck::require(result != 0 || produced == block.size());
            if (i == 0 && pass == 0)
                firstBlock = block;
            if (i == 0 && pass == 1)
                fuzzcheck::require(block == firstBlock);
            if (produced == 0)
                break;
        }
    }
    mp3stream::destroy(decoder);
    return 0;
}
