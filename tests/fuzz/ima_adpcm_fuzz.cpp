// An IMA ADPCM WAVE file over any bytes, as its decoder opens and plays it: every block
// decoded at open into a buffer exactly as long as the frame count says (no write passes
// it; the sanitizers watch its end), then the buffer played piece by piece. Each piece
// holds whole frames, lies in the buffer and converts into one block without a failure.

#include "sound/decoders/ImaAdpcm.h"
#include "sound/decoders/PcmSamples.h"
#include "sound/decoders/RiffWave.h"
#include "sound/mixer/SoundBlock.h"

#include "core/ByteReader.h"
#include "core/Diagnostic.h"

#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    riffwave::Layout layout;
    if (!riffwave::findLayoutNoThrow(data, size, size, riffwave::FormatPlace::first, layout)
        || !imaadpcm::isPlayable(layout.format))
        return 0;
    const riffwave::Format& format = layout.format;
    const uint64_t frames = imaadpcm::framesInData(format, layout.dataBytes);
    if (frames == 0 || frames > (1u << 24))
        return 0;
    std::vector<int16_t> samples(static_cast<size_t>(frames) * format.channels);
    const uint64_t written = imaadpcm::decode(data + layout.dataOffset, static_cast<size_t>(layout.dataBytes), format,
        samples.data(), frames);
    fuzzcheck::require(written == frames);

    const riffwave::Format decoded = imaadpcm::decodedFormat(format);
    const uint32_t decodedBytes = static_cast<uint32_t>(written * decoded.blockAlign);
    const uint32_t perPiece = imaadpcm::decodedBytesPerPiece(format);
    const pcmsamples::Pieces pieces = pcmsamples::splitIntoPieces(decodedBytes, perPiece);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(samples.data());
    std::vector<int16_t> block(soundblock::samplesPerBlock);
    uint64_t at = 0;
    for (int piece = -1; pcmsamples::nextPiece(piece, pieces.count);) {
        const uint32_t pieceBytes = pcmsamples::pieceBytes(pieces, perPiece, piece);
        fuzzcheck::require(pieceBytes % decoded.blockAlign == 0 && at + pieceBytes <= decodedBytes);
        const int pieceFrames = pcmsamples::pieceFrames(decoded, pieceBytes, piece == pieces.count - 1);
        fuzzcheck::require(pieceFrames >= 0 && pieceFrames <= soundblock::framesPerBlock);
        try {
            ByteReader reader(bytes + at, pieceBytes, "ima_adpcm_fuzz");
            pcmsamples::expandBlock(block.data(), reader, pieceFrames, decoded);
        } catch (const Diagnostic&) {
            fuzzcheck::require(false);
        }
        at += pieceBytes;
    }
    fuzzcheck::require(at == decodedBytes);
    return 0;
}
