// Decoding speed of the image planes, in MB/s of output: the ring LZSS (format A), format B,
// GYU and MCG pictures decoded from memory and loaded from a file into a 32-bit surface, each
// beside zlib's inflate of the same picture in the same run. Baseline and candidate are
// timed in turn, round after round, and the best of each is kept.

#include "BenchFiles.h"
#include "BenchTiming.h"

#include "core/values/UxStaticRandom.h"
#include "graphics/image/GyuFormat.h"
#include "graphics/image/Lzss2.h"
#include "graphics/image/LzssRing.h"
#include "graphics/image/McgFormat.h"
#include "graphics/surface/FCVSurface24.h"

#include "core/Win32.h"
#include "tests/support/RunResult.h"

#include <zlib.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>

namespace {

using Bytes = std::vector<uint8_t>;

// A picture like a game's background: soft gradients, flat shapes with hard edges, a little
// grain. Bottom-up 24-bit rows.
Bytes scene(int width, int height)
{
    // Rows are padded to a multiple of 4 bytes, so a width of 5 gives 15 bytes of pixels in a
    // stride of 16. The padding keeps the zeros the buffer starts with.
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    Bytes rows(stride * size_t(height), 0);
    // The fixed seed gives the same picture on every run, so packed sizes stay comparable between
    // runs.
    std::mt19937 random(11);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // y counts from the top of the picture, so row 0 lands in the last stride of the
            // buffer.
            uint8_t* p = rows.data() + size_t(height - 1 - y) * stride + 3 * size_t(x);
            const double dx = x - width * 0.6, dy = y - height * 0.4;
            const bool inDisc = dx * dx + dy * dy < (height * 0.25) * (height * 0.25);
            const bool inBox = x > width / 8 && x < width / 3 && y > height / 2 && y < height * 7 / 8;
            // About one pixel in 16 gets an offset from -2 to 2; the second number is drawn only
            // for those.
            const int grain = random() % 16 == 0 ? int(random() % 5) - 2 : 0;
            // The grain belongs to the last branch of each conditional, so a channel that a shape
            // sets is exactly flat. The gradients leave room for it: this channel runs from 78 to
            // 181, and none of the three wraps in its byte.
            p[0] = uint8_t(inDisc ? 220 : 80 + y * 100 / height + grain);
            p[1] = uint8_t(inBox ? 40 : 60 + x * 120 / width + grain);
            p[2] = uint8_t(inDisc ? 180 : inBox ? 200 : 120 + int(30 * std::sin(x * 0.02)) + grain);
        }
    }
    return rows;
}

// Seconds, lower is better; the huge start values give way to the first timed round.
struct Best {
    double baseline = 1e30;
    double candidate = 1e30;
};

// Rounds of zlib, then the candidate, alternating.
template <class Baseline, class Candidate>
Best interleaved(const bench::Options& options, Baseline baseline, Candidate candidate)
{
    Best best;
    // One untimed call of each first, so that the first touch of the buffers is not in a figure.
    baseline();
    candidate();
    const int rounds = options.quick ? 1 : 15;
    for (int i = 0; i < rounds; ++i) {
        best.baseline = std::min(best.baseline, bench::secondsOf(baseline));
        best.candidate = std::min(best.candidate, bench::secondsOf(candidate));
    }
    return best;
}

// Every rate divides the unpacked size by the time, zlib's too, so the ratio is just one time over
// the other. 1,440,000 bytes in 2 ms print as 720 MB/s, and as x2.00 if inflate took 4 ms.
void report(const char* name, size_t outputBytes, size_t packedBytes, const Best& best)
{
    std::printf("%-34s %8.1f MB/s   packed to %5.1f%%   x%.2f zlib inflate (%.1f MB/s)\n", name,
        outputBytes / best.candidate / 1e6, 100.0 * packedBytes / outputBytes, best.baseline / best.candidate,
        outputBytes / best.baseline / 1e6);
}

// GetTempPathA ends the folder with a backslash, so the name is appended directly. The caller
// deletes the file.
std::string scratchFile(const char* name, const Bytes& bytes)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + name;
    bench::writeFile(path, bytes.data(), bytes.size());
    return path;
}

void measure(const bench::Options& options, int width, int height)
{
    const Bytes picture = scene(width, height);
    const size_t n = picture.size();
    Bytes inflated(n);
    // Holds the capacity going in and the packed size coming out of compress2. The vector keeps
    // its full bound, so later code must use zipBytes, not zipped.size().
    uLongf zipBytes = compressBound(uLong(n));
    Bytes zipped(zipBytes);
    compress2(zipped.data(), &zipBytes, picture.data(), uLong(n), Z_DEFAULT_COMPRESSION);
    auto inflate = [&] {
        // uncompress overwrites this with the length it wrote, so each call sets the capacity
        // anew.
        uLongf out = uLongf(n);
        uncompress(inflated.data(), &out, zipped.data(), zipBytes);
    };
    std::printf("%dx%d, 24 bits, %zu bytes; zlib packs it to %.1f%%\n", width, height, n, 100.0 * zipBytes / n);

    Bytes ring(lzss::RingEncoder::worstCase(n));
    lzss::RingEncoder ringEncoder;
    // The worst-case size is passed as the capacity before resize trims the buffer to what the
    // encoder used; ring.size() is then the packed size.
    ring.resize(ringEncoder.encode(lzss::Pairs::formatA, ring.data(), ring.size(), picture.data(), n));
    Bytes out(n);
    report("ring LZSS (format A) decode", n, ring.size(),
        interleaved(options, inflate, [&] { lzss::decode(out.data(), n, ring.data(), ring.size()); }));

    Bytes formatB(lzss2::Encoder::worstCase(n));
    lzss2::Encoder encoderB;
    formatB.resize(encoderB.encode(formatB.data(), formatB.size(), picture.data(), n));
    report("format B decode", n, formatB.size(),
        interleaved(options, inflate, [&] { lzss2::decode(out.data(), n, formatB.data(), formatB.size()); }));

    for (uint32_t coding : {gyu::codingRing, gyu::codingLzss2}) {
        gyu::Picture p;
        p.width = width;
        p.height = height;
        p.pixels = picture;
        p.coding = coding;
        p.key = 0x1234;
        Bytes file = gyu::write(p);
        const gyu::Image image = gyu::parse(file.data(), file.size());
        Bytes dib(gyu::colorDibBytes(image.header));
        UxStaticRandom random;
        const bool ringCoded = coding == gyu::codingRing;
        // The packed share here comes from the header's packedBytes, while the MCG lines below
        // count the whole file.
        report(ringCoded ? "GYU (A, scrambled) decode" : "GYU (B, scrambled) decode", n, image.header.packedBytes,
            interleaved(options, inflate, [&] { gyu::decodeColor(image, 0, random, dib.data()); }));
        const std::string path = scratchFile(ringCoded ? "bench-a.gyu" : "bench-b.gyu", file);
        FCVSurface24 surface(1, 1);
        // Reading the file is part of this time. The output is still counted as the 24-bit size n,
        // which keeps the figure comparable with the decode from memory.
        report(ringCoded ? "GYU (A) file into a 32-bit surface" : "GYU (B) file into a 32-bit surface", n,
            image.header.packedBytes, interleaved(options, inflate, [&] { surface.loadFile(path.c_str(), 0, 0); }));
        DeleteFileA(path.c_str());
    }

    mcg::Picture m;
    m.width = width;
    m.height = height;
    m.bitsPerPixel = 24;
    m.rows.resize(picture.size());
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    // MCG gets its rows top first, so the bottom-up picture is turned over: at a height of 48, row
    // 0 comes from row 47.
    for (int y = 0; y < height; ++y)
        std::memcpy(m.rows.data() + size_t(y) * stride, picture.data() + size_t(height - 1 - y) * stride, stride);
    const Bytes mcgFile = mcg::write(m);
    // Parsed once, outside the timed call, because the output buffer is sized from it.
    const mcg::Header header = mcg::readHeader(mcgFile.data(), mcgFile.size());
    Bytes mcgDib(mcg::packedDibBytes(header));
    report("MCG decode", n, mcgFile.size(), interleaved(options, inflate, [&] {
        mcg::decode(mcgFile.data(), mcgFile.size(), header, mcgDib.data());
    }));
    const std::string path = scratchFile("bench.mcg", mcgFile);
    FCVSurface24 surface(1, 1);
    report("MCG file into a 32-bit surface", n, mcgFile.size(),
        interleaved(options, inflate, [&] { surface.loadFile(path.c_str(), 0, 0); }));
    DeleteFileA(path.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Options options = bench::parseOptions(argc, argv);
    if (options.quick) {
        measure(options, 64, 48);
        return testsupport::reportRunResult(0);
    }
    measure(options, 800, 600);
    measure(options, 1920, 1080);
    return testsupport::reportRunResult(0);
}
