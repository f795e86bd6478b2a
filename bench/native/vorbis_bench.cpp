// Ogg Vorbis decoding on the host: the engine's stream decoder into 2048-frame blocks, on
// the plain and the SSE2 conversion path, beside libvorbisfile's own ov_read loop over the
// same bytes in the same run. Figures are seconds of audio per CPU second (times real
// time) and the share of the library loop's speed. Goal: at least 0.9 of ov_read's speed
// (the conversion and the block filling cost no more than the library's own).

#include "NativeBench.h"
#include "VorbisBenchStream.h"

#include "core/system/CpuFeatures.h"
#include "sound/decoders/VorbisStream.h"

#include <cstdio>

namespace {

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
    void rewind() { m_at = 0; }

private:
    const std::string& m_bytes;   // borrowed
    size_t m_at;
};

// The whole stream in the engine's blocks; the blocks decoded.
long engineDecode(const std::string& file, unsigned cpu)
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

} // namespace

int main(int argc, char** argv)
{
    const bench::Options options = bench::parseOptions(argc, argv);
    const std::string file = vorbisbench::music(options.quick ? 1 : 10);
    const unsigned sse2 = cpuFeatureMmx | cpuFeatureSse | cpuFeatureSse2;
    long plainBlocks = 0, sse2Blocks = 0, libraryFrames = 0;
    bench::CacheFlusher flusher;
    const auto best = nativebench::bestInterleaved(options, false, flusher, {
        [&] { libraryFrames = vorbisbench::libraryDecode(file); },
        [&] { plainBlocks = engineDecode(file, 0); },
        [&] { sse2Blocks = engineDecode(file, sse2); },
    });
    const double library = libraryFrames / 44100.0 / best[0];
    const double plain = plainBlocks * 2048 / 44100.0 / best[1];
    const double fast = sse2Blocks * 2048 / 44100.0 / best[2];
    std::printf("Vorbis %ld kbit/s   ov_read %6.0f x real time\n", long(file.size() * 8 / (libraryFrames / 44100.0) / 1000),
        library);
    std::printf("engine blocks plain %6.0f x real time   x%.2f ov_read\n", plain, plain / library);
    std::printf("engine blocks SSE2  %6.0f x real time   x%.2f ov_read\n", fast, fast / library);
    return 0;
}
