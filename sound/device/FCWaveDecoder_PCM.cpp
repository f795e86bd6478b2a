/*
 * Streams uncompressed WAVE data straight from a mapped view of the file. open() reads the format
 * from the head of the file and divides the data into pieces; decode() takes one piece per call
 * and has mapWindow() move the view when the piece is not inside it. The read pointer and the end
 * pointer belong to the current view, so they are replaced together whenever another is mapped.
 */
#include "sound/device/FCWaveDecoder_PCM.h"

#include "sound/device/FCWaveBuffer.h"
#include "sound/decoders/PcmSamples.h"
#include "sound/decoders/RiffWave.h"
#include "sound/mixer/SoundBlock.h"

namespace {

const char readerName[] = "FCWaveDecoder_PCM - decode";

} // namespace

FCWaveDecoder_PCM::FCWaveDecoder_PCM()
    : m_channels(0)
    , m_rateHz(0)
    , m_bytesPerSecond(0)
    , m_blockAlign(0)
    , m_bitsPerSample(0)
    , m_dataBytes(0)
    , m_dataOffset(0)
    , m_bytesPerPiece(0)
    , m_pieceCount(0)
    , m_lastPieceBytes(0)
    , m_read(nullptr)
    , m_windowEnd(nullptr)
    , m_piece(-1)
{
}

bool FCWaveDecoder_PCM::open(const char* path, int)
{
    // Zero before anything can fail: decode() then refuses to play and rewind() maps nothing.
    m_pieceCount = 0;
    m_read = nullptr;
    m_windowEnd = nullptr;
    if (!m_file.open(path))
        return false;
    riffwave::Layout layout;
    bool found = false;
    if (m_file.fileSizeHigh() == 0) {
        // Only the head is mapped for the search, or the whole file when it is shorter. The full
        // file size is passed as well, because the sample data normally reaches beyond the head.
        DWORD head = m_file.fileSize() < pcmsamples::headBytes ? m_file.fileSize() : DWORD(pcmsamples::headBytes);
        const BYTE* bytes = m_file.map(0, head);
        found = riffwave::findLayoutNoThrow(bytes, head, m_file.fileSize(), riffwave::FormatPlace::anywhere, layout);
    }
    const riffwave::Format& format = layout.format;
    if (!found || format.formatTag != 1 || !pcmsamples::isPlayable(format)) {
        m_file.close();
        return false;
    }
    m_channels = format.channels;
    m_rateHz = static_cast<int>(format.rateHz);
    m_bytesPerSecond = static_cast<int>(format.bytesPerSecond);
    m_blockAlign = format.blockAlign;
    m_bitsPerSample = format.bitsPerSample;
    m_dataOffset = static_cast<DWORD>(layout.dataOffset);
    m_dataBytes = static_cast<DWORD>(layout.dataBytes);
    m_bytesPerPiece = pcmsamples::bytesPerBlock(format);
    const pcmsamples::Pieces pieces = pcmsamples::splitIntoPieces(m_dataBytes, m_bytesPerPiece);
    m_pieceCount = pieces.count;
    m_lastPieceBytes = pieces.lastBytes;
    rewind();
    return true;
}

void FCWaveDecoder_PCM::rewind()
{
    m_piece = -1;
    // The result can be ignored, since decode() checks the view before each piece and maps again
    // if needed.
    if (m_pieceCount > 0)
        mapWindow(0);
}

bool FCWaveDecoder_PCM::mapWindow(int n)
{
    // m_read is set to the first byte of the view, so the view has to begin exactly at piece n.
    // With the data at offset 44 and pieces of 8192 bytes, piece 3 begins at 44 + 3 * 8192 =
    // 24620.
    const pcmsamples::View view = pcmsamples::viewForPiece(m_dataOffset, m_bytesPerPiece, n, m_file.fileSize());
    const BYTE* bytes = m_file.map(static_cast<DWORD>(view.offset), static_cast<DWORD>(view.bytes));
    if (bytes == nullptr) {
        // Both pointers are cleared so that neither still refers to the previous view.
        m_read = nullptr;
        m_windowEnd = nullptr;
        return false;
    }
    m_read = bytes;
    m_windowEnd = bytes + view.bytes;
    return true;
}

bool FCWaveDecoder_PCM::decode(FCWaveBuffer* block)
{
    if (m_pieceCount == 0 || block == nullptr || block->sampleCount() < soundblock::samplesPerBlock)
        return false;
    if (!pcmsamples::nextPiece(m_piece, m_pieceCount))
        return false;
    const DWORD bytes = pcmsamples::pieceBytes({m_pieceCount, m_lastPieceBytes}, m_bytesPerPiece, m_piece);
    // A piece must lie in the view as a whole. When it does not, the new view starts at this
    // piece, so expandBlock() gets one unbroken run of bytes.
    if (!pcmsamples::viewHolds(m_read, m_windowEnd, bytes) && !mapWindow(m_piece))
        return false;
    riffwave::Format format;
    format.channels = static_cast<uint16_t>(m_channels);
    format.rateHz = static_cast<uint32_t>(m_rateHz);
    format.blockAlign = static_cast<uint16_t>(m_blockAlign);
    format.bitsPerSample = static_cast<uint16_t>(m_bitsPerSample);
    ByteReader reader(m_read, bytes, readerName);
    pcmsamples::expandBlock(block->samples(), reader, pcmsamples::pieceFrames(format, bytes, m_piece == m_pieceCount - 1),
        format);
    // Pieces follow each other without gaps, so the next one starts here as long as the view still
    // holds it.
    m_read += bytes;
    block->checkSilence(8);
    return true;
}

int FCWaveDecoder_PCM::type()
{
    return soundtype::pcm;
}
