/*
 * Converts PCM source bytes to interleaved 16-bit stereo and does the arithmetic for playing a
 * sound piece by piece. splitIntoPieces cuts the data, nextPiece steps through the cut, pieceBytes
 * and viewForPiece tell what to read, and expandBlock fills one engine block from it. The piece
 * index, view and reader belong to the caller; nothing is kept here between calls. A format must
 * pass isPlayable first, since bytesPerBlock divides by a repeat count that is 0 for other rates.
 */
#include "sound/decoders/PcmSamples.h"

#include "sound/mixer/SoundBlock.h"

#include <cstring>

namespace pcmsamples {

namespace {

template<int bits> int16_t sampleAt(const uint8_t* p)
{
    // Unsigned bytes centred on 128: 0 gives -32768, 128 gives 0 and 255 gives 32512.
    if (bits == 8)
        return static_cast<int16_t>((p[0] - 128) * 256);
    return static_cast<int16_t>(p[0] | p[1] << 8);
}

template<int bits, int channels>
void expandFrames(int16_t* out, const uint8_t* source, int sourceFrames, int repeat)
{
    const int sampleBytes = bits / 8;
    for (int f = 0; f < sourceFrames; ++f) {
        const uint8_t* frame = source + f * channels * sampleBytes;
        int16_t left = sampleAt<bits>(frame);
        int16_t right = channels == 2 ? sampleAt<bits>(frame + sampleBytes) : left;
        for (int r = 0; r < repeat; ++r) {
            *out++ = left;
            *out++ = right;
        }
    }
}

} // namespace

int repeatFor(uint32_t rateHz)
{
    switch (rateHz) {
    case 11025:
        return 4;
    case 22050:
        return 2;
    case 44100:
        return 1;
    default:
        return 0;
    }
}

bool isPlayable(const riffwave::Format& format)
{
    bool shapeKnown = (format.channels == 1 || format.channels == 2)
        && (format.bitsPerSample == 8 || format.bitsPerSample == 16);
    // The alignment must equal the frame size that expandFrames steps by, because expand asks the
    // reader for sourceFrames * blockAlign bytes.
    return shapeKnown && repeatFor(format.rateHz) != 0
        && format.blockAlign == format.channels * format.bitsPerSample / 8;
}

uint32_t bytesPerBlock(const riffwave::Format& format)
{
    // 16-bit stereo at 22050 Hz takes 4 * 2048 / 2 = 4096 bytes.
    return static_cast<uint32_t>(format.blockAlign) * 2048u / static_cast<uint32_t>(repeatFor(format.rateHz));
}

int expand(int16_t* out, ByteReader& source, int outputFrames, const riffwave::Format& format)
{
    const int repeat = repeatFor(format.rateHz);
    if (repeat == 0 || outputFrames <= 0)
        return 0;
    // Rounds down to whole source frames: 10 output frames at repeat 4 take 2 and write 8.
    const int sourceFrames = outputFrames / repeat;
    const uint8_t* bytes = source.bytes(static_cast<size_t>(sourceFrames) * format.blockAlign);
    const bool stereo = format.channels == 2;
    if (format.bitsPerSample == 8) {
        if (stereo)
            expandFrames<8, 2>(out, bytes, sourceFrames, repeat);
        else
            expandFrames<8, 1>(out, bytes, sourceFrames, repeat);
    } else {
        if (stereo)
            expandFrames<16, 2>(out, bytes, sourceFrames, repeat);
        else
            expandFrames<16, 1>(out, bytes, sourceFrames, repeat);
    }
    return sourceFrames * repeat;
}

int expandBlock(int16_t* block, ByteReader& source, int outputFrames, const riffwave::Format& format)
{
    const int written = expand(block, source, outputFrames, format);
    // outputFrames must not exceed framesPerBlock, or this difference goes negative and becomes a
    // huge size.
    std::memset(block + 2 * written, 0,
        static_cast<size_t>(soundblock::framesPerBlock - written) * 2 * sizeof(int16_t));
    return written;
}

Pieces splitIntoPieces(uint64_t bytes, uint32_t bytesPerPiece)
{
    Pieces pieces;
    // Rounds up: 10000 bytes in pieces of 4096 make 3, the last of 1808; 8192 make 2, the last a
    // full 4096.
    pieces.count = static_cast<int>((bytes + bytesPerPiece - 1) / bytesPerPiece);
    pieces.lastBytes = static_cast<uint32_t>(bytes % bytesPerPiece != 0 ? bytes % bytesPerPiece : bytesPerPiece);
    return pieces;
}

bool nextPiece(int& piece, int count)
{
    if (piece + 1 >= count)
        return false;
    ++piece;
    return true;
}

uint32_t pieceBytes(const Pieces& pieces, uint32_t bytesPerPiece, int piece)
{
    return piece == pieces.count - 1 ? pieces.lastBytes : bytesPerPiece;
}

int pieceFrames(const riffwave::Format& format, uint32_t bytes, bool last)
{
    if (!last)
        return soundblock::framesPerBlock;
    // Bytes short of a whole frame at the end are dropped.
    return static_cast<int>(bytes / format.blockAlign) * repeatFor(format.rateHz);
}

View viewForPiece(uint64_t dataOffset, uint32_t bytesPerPiece, int piece, uint64_t fileBytes)
{
    View view;
    view.offset = dataOffset + static_cast<uint64_t>(piece) * bytesPerPiece;
    // An offset at or past the file's end gives an empty view instead of a wrapped difference.
    const uint64_t left = view.offset < fileBytes ? fileBytes - view.offset : 0;
    view.bytes = left < uint64_t(viewBytes) ? left : uint64_t(viewBytes);
    return view;
}

bool viewHolds(const uint8_t* read, const uint8_t* viewEnd, uint32_t bytes)
{
    // The order test comes before the subtraction, whose negative result would pass as a large
    // size.
    return read != nullptr && read <= viewEnd && bytes <= static_cast<size_t>(viewEnd - read);
}

} // namespace pcmsamples
