/*
 * Plays a compressed WAVE sound by decoding it completely during open() and then copying it out
 * one piece per decode() call. The mapping is local to open(), so nothing later touches the file.
 * The piece index and the read pointer describe the same position in two ways: decode() advances
 * both and rewind() resets both, and a change to one needs the same change to the other.
 */
#include "sound/device/FCWaveDecoder_ADPCM.h"

#include "sound/device/FCWaveBuffer.h"
#include "sound/decoders/ImaAdpcm.h"
#include "sound/decoders/PcmSamples.h"
#include "sound/decoders/RiffWave.h"
#include "sound/mixer/SoundBlock.h"

#include "core/files/FCFileMapping.h"
#include "core/FCHeap.h"

namespace {

const char readerName[] = "FCWaveDecoder_ADPCM - decode";

} // namespace

FCWaveDecoder_ADPCM::FCWaveDecoder_ADPCM()
    : m_samples(nullptr)
    , m_read(nullptr)
    , m_channels(0)
    , m_rateHz(0)
    , m_bytesPerSecond(0)
    , m_blockAlign(0)
    , m_bitsPerSample(0)
    , m_samplesPerBlock(0)
    , m_dataBytes(0)
    , m_dataOffset(0)
    , m_bytesPerPiece(0)
    , m_lastPieceBytes(0)
    , m_pieceCount(0)
    , m_piece(-1)
{
}

FCWaveDecoder_ADPCM::~FCWaveDecoder_ADPCM()
{
    release();
}

void FCWaveDecoder_ADPCM::release()
{
    freeHeapPointer(m_samples);
    m_samples = nullptr;
    m_read = nullptr;
    m_pieceCount = 0;
}

bool FCWaveDecoder_ADPCM::open(const char* path, int)
{
    // The earlier sound is dropped before any check, so an open that fails leaves a piece count of
    // zero and decode() answers false.
    release();
    FCFileMapping file;
    if (!file.open(path) || file.fileSizeHigh() != 0)
        return false;
    const BYTE* bytes = file.mapAll();
    riffwave::Layout layout;
    // The whole file is mapped, so the bytes at hand and the file size are the same number here.
    const bool found =
        riffwave::findLayoutNoThrow(bytes, file.fileSize(), file.fileSize(), riffwave::FormatPlace::first, layout);
    const riffwave::Format& format = layout.format;
    if (!found || !imaadpcm::isPlayable(format))
        return false;
    uint64_t frames = imaadpcm::framesInData(format, layout.dataBytes);
    // Two bytes for each 16-bit sample: 1000 stereo frames need 1000 * 2 * 2 = 4000 bytes. The sum
    // is done in 64 bits so that the limit below is tested before anything is narrowed to a DWORD.
    uint64_t bufferBytes = frames * format.channels * 2;
    if (bufferBytes == 0 || bufferBytes > 0x7FFFFFFF)
        return false;
    m_samples = static_cast<int16_t*>(FCHeap::malloc(static_cast<size_t>(bufferBytes), FCHeap::throwOnFailure));
    uint64_t decoded = imaadpcm::decode(bytes + layout.dataOffset, static_cast<size_t>(layout.dataBytes), format,
        m_samples, frames);
    // The size is taken again from the frame count the decoder answers, so the pieces cover what
    // was decoded and not the estimate the buffer was allocated for.
    bufferBytes = decoded * format.channels * 2;

    m_channels = format.channels;
    m_rateHz = static_cast<int>(format.rateHz);
    m_bytesPerSecond = static_cast<int>(format.bytesPerSecond);
    m_blockAlign = format.blockAlign;
    m_bitsPerSample = format.bitsPerSample;
    m_samplesPerBlock = format.samplesPerBlock;
    m_dataOffset = static_cast<DWORD>(layout.dataOffset);
    m_dataBytes = static_cast<DWORD>(layout.dataBytes);
    m_bytesPerPiece = imaadpcm::decodedBytesPerPiece(format);
    DWORD total = static_cast<DWORD>(bufferBytes);
    // If a piece is 8192 bytes, a total of 20000 gives three pieces, the last one of 3616 bytes.
    const pcmsamples::Pieces pieces = pcmsamples::splitIntoPieces(total, m_bytesPerPiece);
    m_pieceCount = pieces.count;
    m_lastPieceBytes = pieces.lastBytes;
    rewind();
    return true;
}

void FCWaveDecoder_ADPCM::rewind()
{
    m_read = reinterpret_cast<const BYTE*>(m_samples);
    // One before the first piece, because decode() steps the index before it uses it.
    m_piece = -1;
}

bool FCWaveDecoder_ADPCM::decode(FCWaveBuffer* block)
{
    // expandBlock() below is not told how large the destination is, so a block without room for a
    // full engine block is refused here.
    if (m_pieceCount == 0 || block == nullptr || block->sampleCount() < soundblock::samplesPerBlock)
        return false;
    if (!pcmsamples::nextPiece(m_piece, m_pieceCount))
        return false;
    const DWORD bytes = pcmsamples::pieceBytes({m_pieceCount, m_lastPieceBytes}, m_bytesPerPiece, m_piece);
    // The stored block align and bit depth describe the compressed source. The format of the
    // decoded samples is derived from the channels and the rate alone.
    riffwave::Format played;
    played.channels = static_cast<uint16_t>(m_channels);
    played.rateHz = static_cast<uint32_t>(m_rateHz);
    const riffwave::Format decoded = imaadpcm::decodedFormat(played);
    ByteReader reader(m_read, bytes, readerName);
    pcmsamples::expandBlock(block->samples(), reader, pcmsamples::pieceFrames(decoded, bytes, m_piece == m_pieceCount - 1),
        decoded);
    m_read += bytes;
    block->checkSilence();
    return true;
}

int FCWaveDecoder_ADPCM::type()
{
    return soundtype::imaAdpcm;
}
