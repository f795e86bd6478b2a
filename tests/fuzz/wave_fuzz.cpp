// A WAVE PCM file over any bytes, as the PCM decoder opens and plays it: the chunk walk in
// the file's first bytes, then every piece of the data read through the sliding view of the
// file. The walk ends within the file; each piece starts where the last one ended, lies in
// its view and in the data, and converts into one block without a failure, which the wave
// thread could not take.

#include "sound/decoders/PcmSamples.h"
#include "sound/decoders/RiffWave.h"
#include "sound/decoders/SoundTypes.h"
#include "sound/mixer/SoundBlock.h"

#include "core/ByteReader.h"
#include "core/Diagnostic.h"

#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    soundtype::sniff(data, static_cast<unsigned long>(size));
    riffwave::Layout layout;
    const size_t head = size < pcmsamples::headBytes ? size : size_t(pcmsamples::headBytes);
    if (!riffwave::findLayoutNoThrow(data, head, size, riffwave::FormatPlace::anywhere, layout))
        return 0;
    fuzzcheck::require(layout.dataOffset + layout.dataBytes <= size);
    const riffwave::Format& format = layout.format;
    if (format.formatTag != 1 || !pcmsamples::isPlayable(format))
        return 0;

    const uint32_t perPiece = pcmsamples::bytesPerBlock(format);
    const pcmsamples::Pieces pieces = pcmsamples::splitIntoPieces(layout.dataBytes, perPiece);
    std::vector<int16_t> block(soundblock::samplesPerBlock);
    const uint8_t* read = nullptr;
    const uint8_t* viewEnd = nullptr;
    for (int piece = -1; pcmsamples::nextPiece(piece, pieces.count);) {
        const uint32_t bytes = pcmsamples::pieceBytes(pieces, perPiece, piece);
        if (!pcmsamples::viewHolds(read, viewEnd, bytes)) {
            const pcmsamples::View view = pcmsamples::viewForPiece(layout.dataOffset, perPiece, piece, size);
            fuzzcheck::require(view.offset + view.bytes <= size);
            read = data + view.offset;
            viewEnd = read + view.bytes;
        }
        fuzzcheck::require(pcmsamples::viewHolds(read, viewEnd, bytes));
        fuzzcheck::require(read == data + layout.dataOffset + uint64_t(piece) * perPiece);
        fuzzcheck::require(read + bytes <= data + layout.dataOffset + layout.dataBytes);
        const int frames = pcmsamples::pieceFrames(format, bytes, piece == pieces.count - 1);
        fuzzcheck::require(frames >= 0 && frames <= soundblock::framesPerBlock);
        try {
            ByteReader reader(read, bytes, "wave_fuzz");
            pcmsamples::expandBlock(block.data(), reader, frames, format);
        } catch (const Diagnostic&) {
            fuzzcheck::require(false);
        }
        read += bytes;
    }
    return 0;
}
