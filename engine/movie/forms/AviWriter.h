#pragma once
// Writes an uncompressed AVI file in memory: 32-bit DIB frames, 16- or 8-bit PCM sound, or
// both interleaved frame by frame, with the index that players seek by. The engine never
// reads AVI files itself (the system's players do); the tests and the sample game's movie
// are made with this writer so that every movie they play is one of ours. Pure code.

#include <cstdint>
#include <vector>

struct AviMovie {
    // Video: frames of width x height, each a bottom-up 32-bit DIB (blue, green, red and an
    // unused byte per pixel). No frames: a sound-only file. The system's video renderer
    // takes 32-bit frames straight into its surfaces, where 24-bit ones need a converter.
    int width = 0;                             // pixels
    int height = 0;                            // pixels
    int framesPerSecond = 0;
    std::vector<std::vector<uint8_t>> frames;  // each frameBytes(width, height) long

    // Sound: interleaved PCM. No bytes: a silent file without a sound stream.
    int soundRateHz = 0;
    int soundChannels = 0;
    int soundBits = 0;                         // 8 or 16
    std::vector<uint8_t> sound;

    static uint32_t frameBytes(int width, int height) { return 4u * static_cast<uint32_t>(width) * static_cast<uint32_t>(height); }
};

class AviWriter {
public:
    // The whole file. Throws CannotWriteException for a movie that has neither frames nor
    // sound, or whose frames or sound format do not fit what it says.
    static std::vector<uint8_t> write(const AviMovie& movie);
};
