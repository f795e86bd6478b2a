#pragma once
// The kinds of sound file, as the channel's recognition names them and as each decoder
// answers for itself. No Windows header: pure code.

#include <cstdint>

namespace soundtype {

enum : int {
    unreadable = -2,     // missing, empty or unreadable file
    unplayable = -1,     // not a kind the engine plays
    pcm = 0,             // RIFF WAVE, format tag 1
    imaAdpcm = 1,        // RIFF WAVE, format tag 17
    mpeg = 2,            // MPEG audio layer III, a frame header first (after any ID3v2 tags)
    windowsMedia = 3,    // ASF: recognised, never decoded
    vorbis = 4,          // Ogg Vorbis
    container = 5,       // the engine's own "v" container
    firstInvalid = 255,  // this and above are no kind either
};

// Only the first bytes of a file are looked at, or of the sound after its ID3v2 tags.
constexpr unsigned long sniffBytes = 1024;

// Where recognition reads a file: the bytes at offset, at most `wanted` of them, in place and
// valid until the next call; `got` says how many, fewer only at the file's end, and 0 (with
// null) past it or when they cannot be read.
class FileBytes {
public:
    virtual const unsigned char* at(uint64_t offset, unsigned long wanted, unsigned long& got) = 0;

protected:
    ~FileBytes() = default;
};

// The kind that a file's first bytes show (the extension is the caller's part): RIFF WAVE by
// its format tag, MPEG audio by a layer III frame header of MPEG 1, 2 or 2.5 at any of their
// rates, ASF and Ogg by their signatures; unplayable when none fits. ID3v2 tags that stand
// first are stepped over by the sizes their headers give, and only MPEG audio may follow
// them; a tag that runs past the file leaves nothing to play.
int sniff(FileBytes& file);
// The same over a whole file in memory; unreadable for no memory at all.
int sniff(const unsigned char* data, unsigned long size);

} // namespace soundtype
