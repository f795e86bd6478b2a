/*
 * Lays out a movie as a RIFF byte stream: a header list, a movi list with the data, and an index
 * of its chunks. layoutOf checks the movie first and works out the sizes and the chunk count that
 * the header writers and the data loop share, so a refused movie fails before any byte is
 * produced. One RiffSink grows at its end and chunk sizes are patched in afterwards, so each open
 * needs its close, inner chunks before outer ones. The index is gathered while the data is written
 * and goes out last.
 */
#include "engine/movie/forms/AviWriter.h"

#include "core/Diagnostic.h"

#include <algorithm>
#include <cstring>

namespace {

const char* const writeWhere = "AviWriter - write";

// clang-format off
const uint32_t aviHasIndex      = 0x10;    // avih flags
const uint32_t aviIsInterleaved = 0x100;
const uint32_t indexKeyFrame    = 0x10;    // idx1 flags
const int soundChunksPerSecond  = 10;      // a sound-only file's chunking
// clang-format on

struct IndexEntry {
    char id[4];
    uint32_t offset;   // of the chunk's header, from the "movi" list's type
    uint32_t bytes;
};

// The file being written: little-endian words, RIFF chunks whose sizes are filled in when
// they end, and every chunk padded to an even length.
class RiffSink {
public:
    void fourcc(const char* id) { m_bytes.insert(m_bytes.end(), id, id + 4); }
    void u16(uint32_t value)
    {
        m_bytes.push_back(static_cast<uint8_t>(value));
        m_bytes.push_back(static_cast<uint8_t>(value >> 8));
    }
    void u32(uint32_t value)
    {
        u16(value & 0xFFFF);
        u16(value >> 16);
    }
    void bytes(const uint8_t* data, size_t count) { m_bytes.insert(m_bytes.end(), data, data + count); }
    size_t position() const { return m_bytes.size(); }

    // Opens a chunk (or, with a list type, a RIFF or LIST); answers where its size goes.
    size_t open(const char* id, const char* listType = nullptr)
    {
        fourcc(id);
        // An offset rather than a pointer, because the vector may move its bytes as it grows.
        size_t sizeAt = position();
        u32(0);
        if (listType != nullptr)
            fourcc(listType);
        return sizeAt;
    }
    void close(size_t sizeAt)
    {
        // The size leaves out the id and the size field itself, but for a list it includes the
        // four-byte type. With sizeAt 4 and five bytes of content, position() is 13 and the size
        // 5.
        uint32_t size = static_cast<uint32_t>(position() - sizeAt - 4);
        for (int i = 0; i < 4; ++i)
            m_bytes[sizeAt + i] = static_cast<uint8_t>(size >> (8 * i));
        // The pad byte comes after the size is taken, so the chunk does not count it, while the
        // enclosing list, closed later, does.
        if (size % 2 != 0)
            m_bytes.push_back(0);
    }

    // Moves the bytes out of the sink, so it has to be the last call.
    std::vector<uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};

// The fields of an absent stream stay zero, so the maximum and the header fields can use them
// without asking which streams exist.
struct Layout {
    bool video;
    bool sound;
    uint32_t frameBytes;
    uint32_t soundBlockAlign;    // bytes per sample frame
    uint32_t soundFrames;        // sample frames in the whole sound
    uint32_t chunkCount;         // video frames, or sound chunks of a sound-only file
    uint32_t largestChunk;
};

// The sample frames that go with chunk i of count over the whole sound.
uint32_t soundFramesBefore(const Layout& layout, uint32_t chunk)
{
    // Chunk i gets the difference between the values for i + 1 and i, so rounding loses no sample
    // frame: 1000 over 3 chunks gives the bounds 0, 333, 666 and 1000, hence 333, 333 and 334. The
    // product needs 64 bits, and layoutOf must have set chunkCount, which is the divisor.
    return static_cast<uint32_t>(static_cast<uint64_t>(layout.soundFrames) * chunk / layout.chunkCount);
}

Layout layoutOf(const AviMovie& movie)
{
    Layout layout = {};
    layout.video = !movie.frames.empty();
    layout.sound = !movie.sound.empty();
    if (!layout.video && !layout.sound)
        throw CannotWriteException(writeWhere, "映像も音声もありません");
    if (layout.video) {
        if (movie.width <= 0 || movie.height <= 0 || movie.framesPerSecond <= 0)
            throw CannotWriteException(writeWhere, "映像の大きさか速さが正しくありません");
        layout.frameBytes = AviMovie::frameBytes(movie.width, movie.height);
        for (const std::vector<uint8_t>& frame : movie.frames) {
            // write() later copies layout.frameBytes bytes from every frame, so a shorter one
            // would be read past its end.
            if (frame.size() != layout.frameBytes)
                throw CannotWriteException(writeWhere, "コマの大きさが合いません");
        }
    }
    if (layout.sound) {
        if (movie.soundRateHz <= 0 || (movie.soundChannels != 1 && movie.soundChannels != 2)
            || (movie.soundBits != 8 && movie.soundBits != 16))
            throw CannotWriteException(writeWhere, "音声の形式が正しくありません");
        layout.soundBlockAlign = static_cast<uint32_t>(movie.soundChannels * movie.soundBits / 8);
        // Only whole sample frames can be shared out among the chunks; a remainder would be
        // dropped by the division below.
        if (movie.sound.size() % layout.soundBlockAlign != 0)
            throw CannotWriteException(writeWhere, "音声の長さが形式に合いません");
        layout.soundFrames = static_cast<uint32_t>(movie.sound.size() / layout.soundBlockAlign);
    }
    if (layout.video) {
        layout.chunkCount = static_cast<uint32_t>(movie.frames.size());
    } else {
        // The minimum of 1 keeps rates under 10 Hz from giving a zero divisor. At 22050 Hz
        // perChunk is 2205, so 5000 sample frames round up to 3 chunks, which soundFramesBefore
        // then fills evenly with 1666, 1667 and 1667.
        uint32_t perChunk = std::max<uint32_t>(1, static_cast<uint32_t>(movie.soundRateHz / soundChunksPerSecond));
        layout.chunkCount = (layout.soundFrames + perChunk - 1) / perChunk;
    }
    uint32_t largestSound = 0;
    // Runs after chunkCount is known, and compares every share because they can differ by one
    // sample frame.
    for (uint32_t i = 0; layout.sound && i < layout.chunkCount; ++i)
        largestSound = std::max(largestSound, soundFramesBefore(layout, i + 1) - soundFramesBefore(layout, i));
    layout.largestChunk = std::max(layout.frameBytes, largestSound * layout.soundBlockAlign);
    return layout;
}

void writeMainHeader(RiffSink& out, const AviMovie& movie, const Layout& layout)
{
    // Whole microseconds only: 30 frames a second becomes 33333. The exact speed is kept by the
    // rate and scale of the stream header.
    uint32_t microsecondsPerChunk = layout.video ? 1000000u / static_cast<uint32_t>(movie.framesPerSecond)
                                                 : 1000000u / soundChunksPerSecond;
    uint32_t bytesPerSecond = layout.video ? layout.frameBytes * static_cast<uint32_t>(movie.framesPerSecond) : 0;
    if (layout.sound)
        bytesPerSecond += static_cast<uint32_t>(movie.soundRateHz) * layout.soundBlockAlign;
    size_t header = out.open("avih");
    out.u32(microsecondsPerChunk);
    out.u32(bytesPerSecond);
    out.u32(0);   // padding granularity
    out.u32(aviHasIndex | aviIsInterleaved);
    out.u32(layout.chunkCount);
    out.u32(0);   // initial frames
    // Has to equal the number of strl lists that write() puts after this header.
    out.u32((layout.video ? 1 : 0) + (layout.sound ? 1 : 0));
    out.u32(layout.largestChunk);
    out.u32(layout.video ? static_cast<uint32_t>(movie.width) : 0);
    out.u32(layout.video ? static_cast<uint32_t>(movie.height) : 0);
    for (int i = 0; i < 4; ++i)
        out.u32(0);
    out.close(header);
}

// The stream header's fields after its type and handler.
void writeStreamTiming(RiffSink& out, uint32_t scale, uint32_t rate, uint32_t length, uint32_t bufferBytes,
    uint32_t sampleBytes, int width, int height)
{
    out.u32(0);   // flags
    out.u16(0);   // priority
    out.u16(0);   // language
    out.u32(0);   // initial frames
    out.u32(scale);
    out.u32(rate);
    out.u32(0);   // start
    out.u32(length);
    out.u32(bufferBytes);
    out.u32(0xFFFFFFFF);   // quality: the default
    out.u32(sampleBytes);
    out.u16(0);   // frame rectangle: left, top, right, bottom
    out.u16(0);
    out.u16(static_cast<uint32_t>(width));
    out.u16(static_cast<uint32_t>(height));
}

void writeVideoStream(RiffSink& out, const AviMovie& movie, const Layout& layout)
{
    size_t list = out.open("LIST", "strl");
    size_t header = out.open("strh");
    out.fourcc("vids");
    out.fourcc("DIB ");
    // Rate over scale is the frames per second, and length counts frames. The sample size of 0
    // tells players that each frame is a chunk of its own.
    writeStreamTiming(out, 1, static_cast<uint32_t>(movie.framesPerSecond), layout.chunkCount, layout.frameBytes, 0,
        movie.width, movie.height);
    out.close(header);
    size_t format = out.open("strf");
    out.u32(40);   // BITMAPINFOHEADER
    out.u32(static_cast<uint32_t>(movie.width));
    out.u32(static_cast<uint32_t>(movie.height));   // positive: bottom-up
    out.u16(1);    // planes
    out.u16(32);   // bits per pixel
    out.u32(0);    // BI_RGB
    out.u32(layout.frameBytes);
    out.u32(0);    // pixels per metre, across and down
    out.u32(0);
    out.u32(0);    // colours used and important
    out.u32(0);
    out.close(format);
    out.close(list);
}

void writeSoundStream(RiffSink& out, const AviMovie& movie, const Layout& layout)
{
    uint32_t bytesPerSecond = static_cast<uint32_t>(movie.soundRateHz) * layout.soundBlockAlign;
    size_t list = out.open("LIST", "strl");
    size_t header = out.open("strh");
    out.fourcc("auds");
    out.u32(0);   // no handler
    // Here rate over scale gives sample frames per second: 16-bit stereo at 44100 Hz has 176400
    // over 4. Length counts sample frames too, and the nonzero sample size lets one chunk hold
    // many of them.
    writeStreamTiming(out, layout.soundBlockAlign, bytesPerSecond, layout.soundFrames, layout.largestChunk,
        layout.soundBlockAlign, 0, 0);
    out.close(header);
    size_t format = out.open("strf");
    out.u16(1);   // WAVE_FORMAT_PCM
    out.u16(static_cast<uint32_t>(movie.soundChannels));
    out.u32(static_cast<uint32_t>(movie.soundRateHz));
    out.u32(bytesPerSecond);
    out.u16(layout.soundBlockAlign);
    out.u16(static_cast<uint32_t>(movie.soundBits));
    out.u16(0);   // no extra format bytes
    out.close(format);
    out.close(list);
}

void writeChunk(RiffSink& out, size_t moviType, std::vector<IndexEntry>& index, const char* id,
    const uint8_t* data, uint32_t bytes)
{
    IndexEntry entry;
    std::memcpy(entry.id, id, 4);
    // Taken before open() so that it points at the chunk's id. The first chunk follows the
    // four-byte list type directly and gets offset 4.
    entry.offset = static_cast<uint32_t>(out.position() - moviType);
    // The length without the pad byte, the same value that close() stores in the chunk.
    entry.bytes = bytes;
    index.push_back(entry);
    size_t chunk = out.open(id);
    out.bytes(data, bytes);
    out.close(chunk);
}

} // namespace

std::vector<uint8_t> AviWriter::write(const AviMovie& movie)
{
    const Layout layout = layoutOf(movie);
    RiffSink out;
    size_t riff = out.open("RIFF", "AVI ");

    size_t headers = out.open("LIST", "hdrl");
    writeMainHeader(out, movie, layout);
    if (layout.video)
        writeVideoStream(out, movie, layout);
    if (layout.sound)
        writeSoundStream(out, movie, layout);
    out.close(headers);

    // The sound stream is stream 1 beside a video stream, else stream 0.
    const char* soundId = layout.video ? "01wb" : "00wb";
    std::vector<IndexEntry> index;
    size_t movi = out.open("LIST", "movi");
    // open() answered the place of the size field; the list type that index offsets count from
    // lies four bytes further on.
    const size_t moviType = movi + 4;
    for (uint32_t i = 0; i < layout.chunkCount; ++i) {
        if (layout.video)
            writeChunk(out, moviType, index, "00db", movie.frames[i].data(), layout.frameBytes);
        if (layout.sound) {
            // Each frame is followed by the sound that plays during it: 30 frames over one second
            // at 22050 Hz carry 735 sample frames apiece.
            uint32_t first = soundFramesBefore(layout, i);
            uint32_t count = soundFramesBefore(layout, i + 1) - first;
            // A sound with fewer sample frames than there are video frames leaves some shares
            // empty: 2 over 4 frames gives 0, 1, 0, 1. Those get neither a chunk nor an index
            // entry.
            if (count != 0)
                writeChunk(out, moviType, index, soundId, movie.sound.data() + first * layout.soundBlockAlign,
                    count * layout.soundBlockAlign);
        }
    }
    out.close(movi);

    size_t indexChunk = out.open("idx1");
    for (const IndexEntry& entry : index) {
        out.fourcc(entry.id);
        // Uncompressed frames and PCM depend on no earlier chunk, so playback can start at any
        // entry.
        out.u32(indexKeyFrame);
        out.u32(entry.offset);
        out.u32(entry.bytes);
    }
    out.close(indexChunk);
    out.close(riff);
    return out.take();
}
