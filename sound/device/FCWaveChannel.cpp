// FCWaveChannel: construction, loading a sound (recognition, the decoder, the block ring)
// and skipping its start. Playing is in FCWaveChannelPlay.cpp, timers and volume in
// FCWaveChannelTimers.cpp, the effects in FCWaveChannelEffects.cpp.

#include "sound/device/FCWaveChannel.h"

#include "sound/device/FCWaveDecoder.h"
#include "sound/device/FCWaveDecoder_ADPCM.h"
#include "sound/device/FCWaveDecoder_MP3.h"
#include "sound/device/FCWaveDecoder_PCM.h"
#include "sound/device/FCWaveDecoder_V.h"
#include "sound/device/FCWaveDecoder_VORBIS.h"
#include "sound/device/WaveQueues.h"
#include "sound/decoders/SoundTypes.h"
#include "sound/mixer/ChannelTiming.h"
#include "sound/mixer/SoundBlock.h"
#include "sound/mixer/UxFFT.h"

#include "core/files/FCFileMapping.h"
#include "core/files/FCPathName.h"
#include "core/Diagnostic.h"

namespace {

void showUnplayableBox(const char* path, int type)
{
    FCString text("指定されたファイル\n");
    text.append(FCPathName(path).text());
    if (type == soundtype::unreadable)
        text.append(" は、\n存在しないか壊れています。無視して処理を継続します。");
    else if (type == soundtype::unplayable)
        text.append(" は、\n再生できないフォーマットです。無視して処理を継続します。");
    MessageBoxA(nullptr, text.text(), "FCString class", MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
}

FCWaveDecoder* newDecoder(int type)
{
    switch (type) {
    case soundtype::pcm:
        return new FCWaveDecoder_PCM;
    case soundtype::imaAdpcm:
        return new FCWaveDecoder_ADPCM;
    case soundtype::mpeg:
        return new FCWaveDecoder_MP3;
    case soundtype::windowsMedia:
        return new FCWaveDecoder_WMA;
    case soundtype::vorbis:
        return new FCWaveDecoder_VORBIS;
    case soundtype::container:
        return new FCWaveDecoder_V;
    default:
        return nullptr;
    }
}

// A sound file's bytes through its mapping, as recognition reads them: a window at a time,
// so that a long ID3v2 tag is stepped over without mapping what it holds.
class MappedSoundBytes : public soundtype::FileBytes {
public:
    explicit MappedSoundBytes(FCFileMapping& file) : m_file(file) {}
    const unsigned char* at(uint64_t offset, unsigned long wanted, unsigned long& got) override
    {
        got = 0;
        const uint64_t size = static_cast<uint64_t>(m_file.fileSizeHigh()) << 32 | m_file.fileSize();
        if (offset >= size)
            return nullptr;
        const DWORD length = size - offset < wanted ? static_cast<DWORD>(size - offset) : static_cast<DWORD>(wanted);
        const BYTE* bytes = m_file.map(static_cast<DWORD>(offset), length, static_cast<DWORD>(offset >> 32));
        got = bytes != nullptr ? length : 0;
        return bytes;
    }

private:
    FCFileMapping& m_file;   // borrowed: open while recognition reads
};

} // namespace

FCWaveChannel::FCWaveChannel()
    : m_index(-1)
    , m_flags(closedFlag)
    , m_count(0)
    , m_decoder(nullptr)
    , m_prebufferTenths(defaultPrebufferTenths)
    , m_timerId(0)
    , m_leftGain(soundblock::unityGain)
    , m_rightGain(soundblock::unityGain)
    , m_fadeStartLeft(0)
    , m_fadeStartRight(0)
    , m_fadeTargetLeft(0)
    , m_fadeTargetRight(0)
    , m_fadeSteps(0)
    , m_fadeStepsDone(0)
    , m_echoDelay(0)
    , m_echoLevel(0)
    , m_echoTaps(0)
    , m_fft(nullptr)
    , m_effectA(0)
    , m_effectB(0)
    , m_listener(nullptr)
    , m_listenerCookie(0)
    , m_finishListener(nullptr)
    , m_finishCookie(0)
{
    m_event.create(TRUE, TRUE);
    m_fft = new UxFFT;
    m_fft->setLength(soundblock::framesPerBlock);
    for (int i = 0; i < historyBlockCount; ++i)
        wavequeue::addBlock(m_history, m_index, soundblock::bytesPerBlock);
    clearHistory();
}

FCWaveChannel::~FCWaveChannel()
{
    close();
    m_history.removeAll();
    delete m_fft;
}

void FCWaveChannel::clearHistory()
{
    FCXListIterator<FCWaveBuffer> walk(m_history);
    while (FCWaveBuffer* block = walk.next())
        block->clear();
}

void FCWaveChannel::takeOptions(const FCWaveOptions* options)
{
    m_echoDelay = m_echoLevel = m_echoTaps = 0;
    m_effectA = m_effectB = 0;
    if (options == nullptr)
        return;
    const bool echo = (options->m_bits & FCWaveOptions::echoBit) != 0;
    const bool effectA = (options->m_bits & FCWaveOptions::effectABit) != 0;
    const bool effectB = (options->m_bits & FCWaveOptions::effectBBit) != 0;
    if (echo) {
        m_echoDelay = options->m_echoDelay;
        m_echoLevel = options->m_echoLevel;
        m_echoTaps = options->m_echoTaps;
    }
    m_effectA = effectA ? options->m_effectA : 0;
    m_effectB = effectB ? options->m_effectB : 0;
    m_flags = echo ? m_flags | echoFlag : m_flags & ~echoFlag;
    m_flags = effectA ? m_flags | effectAFlag : m_flags & ~effectAFlag;
    m_flags = effectB ? m_flags | effectBFlag : m_flags & ~effectBFlag;
}

void FCWaveChannel::open(int index, const char* path, unsigned flags, int count, int type, int prebufferTenths,
    int decoderOpenArgument, const FCWaveOptions* options, int scrambleOff, int scrambleWords,
    uint32_t scrambleKey, int startOffset)
{
    int opened;
    {
        FCCriticalSectionLock lock(m_queueLock);
        m_event.set();
        m_count = count;
        m_flags = flags | closedFlag;
        killTimer();
        m_index = index;
        m_listener = nullptr;
        m_listenerCookie = 0;
        m_finishListener = nullptr;
        m_finishCookie = 0;
        m_prebufferTenths = prebufferTenths;
        m_leftGain = m_rightGain = soundblock::unityGain;
        clearHistory();
        takeOptions(options);
        opened = createDecoder(path, type, decoderOpenArgument, scrambleOff, scrambleWords, scrambleKey);
        if (opened >= 0 && opened < soundtype::firstInvalid) {
            // Skipped first: a whole decode would leave nothing after it to skip.
            if (startOffset > 0)
                skip(startOffset);
            prepareBuffers();
            if ((m_flags & (replayFlag | wholeDecodeFlag)) == 0)
                fill(unlimited);
        }
        // A sound that cannot be played has ended before it began: whoever waits for it
        // sees it ended, and its start tells the listeners so (see start).
        if (m_decoder == nullptr)
            m_flags |= endedFlag;
    }
    // The box waits for the player; the worker must not wait for this channel meanwhile.
    if (opened < 0 || opened >= soundtype::firstInvalid)
        showUnplayableBox(path, opened);
}

int FCWaveChannel::sniffType(const char* path)
{
    FCPathName name(path);
    if (name.hasExtension("v"))
        return soundtype::container;
    if (name.hasExtension("ogg"))
        return soundtype::vorbis;
    FCFileMapping file;
    if (!file.open(path) || (file.fileSize() == 0 && file.fileSizeHigh() == 0))
        return soundtype::unreadable;
    MappedSoundBytes bytes(file);
    unsigned long got = 0;
    if (bytes.at(0, soundtype::sniffBytes, got) == nullptr)
        return soundtype::unreadable;
    return soundtype::sniff(bytes);
}

int FCWaveChannel::createDecoder(const char* path, int type, int openArgument, int scrambleOff, int scrambleWords,
    uint32_t scrambleKey)
{
    if (type == soundtype::unplayable)
        type = sniffType(path);
    delete m_decoder;
    m_decoder = newDecoder(type);
    if (m_decoder != nullptr) {
        m_decoder->setScrambleKey(scrambleKey, scrambleWords, scrambleOff);
        m_decoder->open(path, openArgument);
    }
    return type;
}

void FCWaveChannel::prepareBuffers()
{
    FCCriticalSectionLock lock(m_queueLock);
    if (m_flags & wholeDecodeFlag) {
        decode();
        return;
    }
    long long blocks = static_cast<long long>(m_prebufferTenths) * soundblock::bytesPerTenthSecond
        / soundblock::bytesPerBlock + 1;
    const long long most = unlimited;
    setBufferCount(static_cast<int>(blocks < 1 ? 1 : blocks > most ? most : blocks));
}

void FCWaveChannel::returnFilledBlocks()
{
    wavequeue::moveAll(m_filled, m_free);
}

void FCWaveChannel::setBufferCount(int count)
{
    FCCriticalSectionLock lock(m_queueLock);
    returnFilledBlocks();
    while (m_free.count() > count) {
        FCWaveBuffer* surplus = nullptr;
        m_free.popHead(surplus);
        delete surplus;
    }
    while (m_free.count() < count) {
        if (wavequeue::addBlock(m_free, m_index, soundblock::bytesPerBlock) == nullptr)
            break;
    }
}

void FCWaveChannel::decode()
{
    FCCriticalSectionLock lock(m_queueLock);
    // The sound once: a loop would rewind at its end, and so would a replay with count 0,
    // which turns into a loop there.
    const unsigned repeats = m_flags & (loopFlag | replayFlag);
    m_flags &= ~(loopFlag | replayFlag);
    returnFilledBlocks();
    for (;;) {
        if (m_free.count() == 0 && wavequeue::addBlock(m_free, m_index, soundblock::bytesPerBlock) == nullptr) {
            m_flags |= repeats;
            throw NotEnoughMemoryException("FCWaveChannel - decode()");
        }
        if (!decodeBlock(wavequeue::head(m_free))) {
            FCWaveBuffer* spent = nullptr;
            m_free.popHead(spent);
            delete spent;
            break;
        }
        wavequeue::moveHeadToTail(m_free, m_filled);
    }
    m_flags |= repeats;
    // A loop goes on through the decoding ahead, which the end of the sound would stop.
    if (m_flags & loopFlag)
        m_flags &= ~endedFlag;
}

void FCWaveChannel::skip(int bytes)
{
    FCCriticalSectionLock lock(m_queueLock);
    if ((m_flags & endedFlag) || m_decoder == nullptr)
        return;
    // Each piece goes through in blocks of 2048 frames, then its rest: the WAVE and "v"
    // decoders write 2048 frames whatever a block's length, and the others fill every block
    // whole, so every decoder skips the same output bytes (those three in whole blocks).
    FCWaveBuffer block(m_index, soundblock::bytesPerBlock);
    block.setScratch();
    const int pieces = channelskip::pieceCount(bytes);
    for (int i = 0; i < pieces; ++i) {
        const int size = channelskip::pieceSize(bytes, i);
        for (int done = 0; done + soundblock::bytesPerBlock <= size; done += soundblock::bytesPerBlock) {
            if (block.samples() == nullptr || !m_decoder->decode(&block))
                return;
        }
        const int rest = size % soundblock::bytesPerBlock;
        if (rest == 0)
            continue;
        FCWaveBuffer scratch(m_index, rest);
        scratch.setScratch();
        if (scratch.samples() == nullptr || !m_decoder->decode(&scratch))
            return;
    }
}
