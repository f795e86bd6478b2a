#pragma once
// What both Vorbis benchmarks share: a stream of music-like sound made here through
// libvorbisenc, the library's own decode loop over it (libvorbisfile's ov_read into 16-bit
// stereo), the baseline that the engine's decoder is measured against, and the engine's
// stream decoder over the same bytes in memory.

#include "sound/decoders/VorbisStream.h"

#include "tests/support/VorbisEncoding.h"

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace vorbisbench {

// seconds of stereo chords with a little noise, at about 128 kbit/s.
inline std::string music(int seconds)
{
    const long frames = 44100L * seconds;
    std::vector<float> samples(static_cast<size_t>(frames) * 2);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> noise(-0.02f, 0.02f);
    const double notes[] = {220.0, 277.2, 329.6, 440.0, 554.4};
    for (long f = 0; f < frames; ++f) {
        double left = 0, right = 0;
        for (int n = 0; n < 5; ++n) {
            const double tone = std::sin(2 * 3.14159265358979 * notes[n] * (1 + (f / 22050) % 3 * 0.125) * f / 44100.0);
            left += (n % 2 ? 0.12 : 0.08) * tone;
            right += (n % 2 ? 0.08 : 0.12) * tone;
        }
        samples[2 * f] = static_cast<float>(left) + noise(random);
        samples[2 * f + 1] = static_cast<float>(right) + noise(random);
    }
    vorbisencoding::Options options;
    options.quality = 0.4f;
    return vorbisencoding::encode(samples, options);
}

struct Memory {
    const std::string* bytes;
    size_t at;
};

inline size_t memoryRead(void* into, size_t size, size_t count, void* source)
{
    Memory* memory = static_cast<Memory*>(source);
    const size_t n = std::min(size * count, memory->bytes->size() - memory->at);
    std::memcpy(into, memory->bytes->data() + memory->at, n);
    memory->at += n;
    return size != 0 ? n / size : 0;
}

// The whole stream through ov_read as 16-bit little-endian stereo; the frames decoded.
inline long libraryDecode(const std::string& file)
{
    Memory memory{&file, 0};
    OggVorbis_File vf;
    ov_callbacks callbacks = {memoryRead, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) != 0)
        return 0;
    static char buffer[8192];
    long bytes = 0, got;
    int section = 0;
    while ((got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0)
        bytes += got;
    ov_clear(&vf);
    return bytes / 4;
}

class MemorySource : public VorbisStream::Source {
public:
    explicit MemorySource(const std::string& bytes) : m_bytes(bytes), m_at(0) {}
    size_t readPiece(char* into, size_t bytes) override
    {
        const size_t n = std::min(bytes, m_bytes.size() - m_at);
        std::memcpy(into, m_bytes.data() + m_at, n);
        m_at += n;
        return n;
    }

private:
    const std::string& m_bytes;   // borrowed
    size_t m_at;
};

// The whole stream through the engine's stream decoder into 2048-frame blocks, on the
// conversion path of `cpu`; the blocks decoded.
inline long streamBlocks(const std::string& file, unsigned cpu)
{
    VorbisStream stream(cpu);
    MemorySource source(file);
    if (!stream.restart(source))
        return 0;
    static int16_t block[4096];
    long blocks = 0;
    while (stream.decode(source, block, 4096, 2))
        ++blocks;
    return blocks;
}

} // namespace vorbisbench
