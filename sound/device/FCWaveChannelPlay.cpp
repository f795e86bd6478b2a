// FCWaveChannel: decoding ahead, start and stop, rewind and close, and giving blocks to the
// mixer.

#include "sound/device/FCWaveChannel.h"

#include "sound/device/FCWaveDecoder.h"
#include "sound/device/WaveQueues.h"
#include "sound/mixer/ChannelTiming.h"

int FCWaveChannel::fill(int n)
{
    const unsigned entry = m_flags;
    if (entry & endedFlag)
        return static_cast<int>(entry >> 26);
    FCCriticalSectionLock lock(m_queueLock);
    for (int i = 0; i < n && m_free.count() > 0; ++i) {
        if (!decodeBlock(wavequeue::head(m_free)))
            break;
        wavequeue::moveHeadToTail(m_free, m_filled);
    }
    return static_cast<int>(entry >> 26);
}

bool FCWaveChannel::decodeBlock(FCWaveBuffer* block)
{
    // Under the lock: a close on the scenario thread deletes the decoder.
    FCCriticalSectionLock lock(m_queueLock);
    if (m_decoder == nullptr || (m_flags & endedFlag) || block == nullptr)
        return false;
    bool decoded = m_decoder->decode(block);
    if (!decoded) {
        m_flags |= endedFlag;
        if ((m_flags & replayFlag) && m_count == 0)
            m_flags = (m_flags & ~replayFlag) | loopFlag;
        if (m_flags & loopFlag) {
            decoded = rewindAndDecode(block);
            if (decoded)
                m_flags &= ~endedFlag;
        }
    }
    if (decoded && (m_flags & effectsMask))
        applyEffects(block);
    return decoded;
}

bool FCWaveChannel::rewindAndDecode(FCWaveBuffer* block)
{
    FCCriticalSectionLock lock(m_queueLock);
    m_decoder->rewind();
    bool decoded = m_decoder->decode(block);
    if (m_count > 0 && --m_count == 0)
        m_flags &= ~loopFlag;
    return decoded;
}

int FCWaveChannel::start()
{
    EndListeners unplayable;
    {
        FCCriticalSectionLock lock(m_queueLock);
        if (m_flags & playingFlag)
            return 0;
        if (m_decoder != nullptr) {
            m_decoder->start();
            m_event.set();
            m_flags = (m_flags & ~clearedByStartMask) | playingFlag;
            if ((m_flags & replayFlag) == 0)
                return 1;
            m_flags |= drainedFlag;
            return -channeltiming::replayFirstStartSeconds(m_count);
        }
        // A load that found nothing to play ends at once rather than never.
        if ((m_flags & endedFlag) == 0)
            return 0;
        unplayable = endListeners();
    }
    unplayable.tell(false);
    return 0;
}

FCWaveChannel::EndListeners FCWaveChannel::endListeners() const
{
    return EndListeners{m_listener, m_finishListener, m_finishCookie};
}

void FCWaveChannel::EndListeners::tell(bool byRequest) const
{
    if (m_listener != nullptr)
        m_listener->onStop(byRequest);
    if (m_finishListener != nullptr)
        m_finishListener->onFinish(m_finishCookie);
}

int FCWaveChannel::stop(bool byRequest)
{
    EndListeners listeners;
    {
        FCCriticalSectionLock lock(m_queueLock);
        if (m_decoder == nullptr || (m_flags & playingFlag) == 0)
            return static_cast<int>(m_flags);
        m_flags &= ~playingFlag;
        killTimer();
        m_event.set();
        m_decoder->stop();
        listeners = endListeners();
    }
    listeners.tell(byRequest);
    return static_cast<int>(m_flags);
}

void FCWaveChannel::rewind()
{
    {
        FCCriticalSectionLock lock(m_queueLock);
        if (m_decoder == nullptr)
            return;
        m_flags &= ~endedFlag;
        m_decoder->rewind();
        returnFilledBlocks();
    }
    // A whole-decoded sound is decoded again from its start: with its blocks only returned,
    // a play with rewind would stop at the first block the mixer asks for.
    if (m_flags & wholeDecodeFlag)
        decode();
    else
        fill(unlimited);
}

void FCWaveChannel::close()
{
    m_flags |= closedFlag;
    FCCriticalSectionLock lock(m_queueLock);
    m_event.set();
    delete m_decoder;
    m_decoder = nullptr;
    m_free.removeAll();
    m_filled.removeAll();
}

int FCWaveChannel::mixTo(int32_t* accumulator)
{
    return mixTo(accumulator, nullptr);
}

const int16_t* FCWaveChannel::upcomingSamples()
{
    if (m_flags & waitingMask)
        return nullptr;
    FCCriticalSectionLock lock(m_queueLock);
    const FCWaveBuffer* block = wavequeue::head(m_filled);
    return block != nullptr && !block->isSilent() ? block->samples() : nullptr;
}

int FCWaveChannel::mixTo(int32_t* accumulator, const int16_t* upcoming)
{
    if (m_flags & waitingMask)
        return mixWaiting;
    FCWaveNotify* listener;
    int cookie;
    bool added;
    {
        FCCriticalSectionLock lock(m_queueLock);
        // An open on the scenario thread may have closed the channel meanwhile.
        if (m_flags & waitingMask)
            return mixWaiting;
        FCWaveBuffer* block = wavequeue::head(m_filled);
        if (block == nullptr) {
            m_flags |= drainedFlag;
            if ((m_flags & replayFlag) == 0)
                return mixEnded;
            setTimer(channeltiming::replayTimerMs(m_count));
            return mixWaiting;
        }
        added = block->mixInto(accumulator, m_leftGain, m_rightGain, upcoming);
        block->setSilent(true);
        wavequeue::moveHeadToTail(m_filled, m_free);
        listener = m_listener;
        cookie = m_listenerCookie;
    }
    if (listener != nullptr) {
        if (added)
            listener->onSoundBlock(cookie);
        else
            listener->onSilentBlock(cookie);
    }
    return mixAdded;
}
