// One track's events walked over any bytes, as the sequencer walks a chunk: the walk must
// end with its cursor inside the bytes, and no message may be larger than the buffer.

#include "tests/fuzz/MidiFuzzSink.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    midifuzz::walkToTheEnd(data, data + size);
    return 0;
}
