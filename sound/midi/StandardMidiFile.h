#pragma once
// The layout of a Standard MIDI file held in memory: "MThd", the header's length, the
// format, the track count and the division, then chunks of a four-letter id, a 32-bit
// length and the data. Chunk ids and the format word are not examined: every chunk is a
// track, and all tracks play together.
// No Windows header: pure code.

#include <cstddef>
#include <cstdint>
#include <vector>

struct StandardMidiLayout {
    bool isMidi = false;          // "MThd" with a whole header and a division that moves the clock
    uint16_t division = 0;        // ticks per quarter note; an SMPTE word is taken as unsigned
    std::vector<size_t> chunks;   // offsets of the chunks the file holds, at most the header's track count
};

namespace standardmidi {

enum : size_t {
    headerFieldsBytes = 14,   // "MThd", the length, the format, the track count, the division
    chunkHeaderBytes = 8,     // id and length
};

// Walks the header and the chunks. Each chunk's stored length is cut, in the image, to the
// bytes the file holds after its header, so that a track takes its end from its own chunk
// header and never passes the file's end. A file that is not MIDI, whose header is cut or
// whose division is 0 (the clock would never move) has no chunks; a chunk header cut by
// the end of the file ends the walk.
StandardMidiLayout readLayout(uint8_t* image, size_t size);

// A chunk's events, from a chunk that readLayout has bounded.
inline const uint8_t* chunkData(const uint8_t* chunk)
{
    return chunk + chunkHeaderBytes;
}
const uint8_t* chunkEnd(const uint8_t* chunk);

} // namespace standardmidi
