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
    m_pieceCount = 0;
    m_read = nullptr;
    m_windowEnd = nullptr;
    if (!m_file.open(path))
        return false;
    riffwave::Layout layout;
    bool found = false;
    if (m_file.fileSizeHigh() == 0) {
        DWORD head = m_file.fileSize() < headerBytes ? m_file.fileSize() : DWORD(headerBytes);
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
    if (m_pieceCount > 0)
        mapWindow(0);
}

bool FCWaveDecoder_PCM::mapWindow(int n)
{
    DWORD offset = m_dataOffset + static_cast<DWORD>(n) * m_bytesPerPiece;
    const BYTE* view = m_file.map(offset, windowBytes);
    if (view == nullptr) {
        m_read = nullptr;
        m_windowEnd = nullptr;
        return false;
    }
    DWORD left = m_file.fileSize() - offset;
    m_read = view;
    m_windowEnd = view + (left < windowBytes ? left : DWORD(windowBytes));
    return true;
}

bool FCWaveDecoder_PCM::decode(FCWaveBuffer* block)
{
    if (m_pieceCount == 0 || block == nullptr || block->sampleCount() < soundblock::samplesPerBlock)
        return false;
    if (!pcmsamples::nextPiece(m_piece, m_pieceCount))
        return false;
    const bool last = m_piece == m_pieceCount - 1;
    const DWORD bytes = last ? m_lastPieceBytes : m_bytesPerPiece;
    if ((m_read == nullptr || m_read + bytes > m_windowEnd) && !mapWindow(m_piece))
        return false;
    riffwave::Format format;
    format.channels = static_cast<uint16_t>(m_channels);
    format.rateHz = static_cast<uint32_t>(m_rateHz);
    format.blockAlign = static_cast<uint16_t>(m_blockAlign);
    format.bitsPerSample = static_cast<uint16_t>(m_bitsPerSample);
    const int frames = last ? static_cast<int>(bytes) / m_blockAlign * pcmsamples::repeatFor(format.rateHz)
                            : soundblock::framesPerBlock;
    ByteReader reader(m_read, bytes, readerName);
    pcmsamples::expandBlock(block->samples(), reader, frames, format);
    m_read += bytes;
    block->checkSilence(8);
    return true;
}

int FCWaveDecoder_PCM::type()
{
    return soundtype::pcm;
}
