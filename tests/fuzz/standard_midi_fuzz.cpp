// The Standard MIDI layout and the walk of every track it finds, over any bytes: each
// chunk must end within the file, every walk must end with its cursor inside its chunk,
// and no message may be larger than the track's buffer.

#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/MidiFuzzSink.h"

#include "sound/midi/StandardMidiFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The layout bounds the chunk lengths in the image, as the sequencer's own copy.
    std::vector<uint8_t> image(data, data + size);
    const StandardMidiLayout layout = standardmidi::readLayout(image.data(), image.size());
    fuzzcheck::require(layout.isMidi || layout.chunks.empty());
    for (size_t offset : layout.chunks) {
        fuzzcheck::require(offset + standardmidi::chunkHeaderBytes <= image.size());
        const uint8_t* chunk = image.data() + offset;
        const uint8_t* end = standardmidi::chunkEnd(chunk);
        fuzzcheck::require(end <= image.data() + image.size());
        midifuzz::walkToTheEnd(standardmidi::chunkData(chunk), end);
    }
    return 0;
}
