#pragma once
// The kinds of sound file, as the channel's recognition names them and as each decoder
// answers for itself. No Windows header: pure code.

namespace soundtype {

enum : int {
    unreadable = -2,     // missing, empty or unreadable file
    unplayable = -1,     // not a kind the engine plays
    pcm = 0,             // RIFF WAVE, format tag 1
    imaAdpcm = 1,        // RIFF WAVE, format tag 17
    mpeg = 2,            // MPEG audio beginning with a frame header
    windowsMedia = 3,    // ASF: recognised, never decoded
    vorbis = 4,          // Ogg Vorbis
    container = 5,       // the engine's own "v" container
    firstInvalid = 255,  // this and above are no kind either
};

// Only the first bytes of a file are looked at.
constexpr unsigned long sniffBytes = 1024;

// The kind that the first bytes of a file show (the extension is the caller's part):
// RIFF WAVE by its format tag, then MPEG-1 Layer III at 44.1 kHz, ASF and Ogg by their
// signatures; unplayable when none fits.
int sniff(const unsigned char* data, unsigned long size);

} // namespace soundtype
