// FCWaveChannel: decoding ahead, start and stop, rewind and close, and giving blocks to the
// mixer.

#include "sound/device/FCWaveChannel.h"

#include "sound/device/FCWaveDecoder.h"
#include "sound/device/WaveQueues.h"
#include "sound/mixer/ChannelTiming.h"

// Answers with the flags as they stood on entry, so an end reached during this call shows only in
// the next answer. A playing channel gives 0x8000000 >> 26 = 2, an ended one 1, both 3.
int FCWaveChannel::fill(int n)
{
    const unsigned entry = m_flags;
    if (entry & endedFlag)
        return static_cast<int>(entry >> 26);
    FCCriticalSectionLock lock(m_queueLock);
    // The free queue bounds the loop, so a call with unlimited stops once every free block is
    // filled or the decoder ends.
    for (int i = 0; i < n && m_free.count() > 0; ++i) {
        // The block stays at the head of the free queue while it is decoded into and moves only on
        // success, so a failed decode loses no block.
        if (!decodeBlock(wavequeue::head(m_free)))
            break;
        wavequeue::moveHeadToTail(m_free, m_filled);
    }
    return static_cast<int>(entry >> 26);
}

// Runs with the lock already held when fill calls it, so the queue lock has to be one that its own
// thread can take again.
bool FCWaveChannel::decodeBlock(FCWaveBuffer* block)
{
    // Under the lock: a close on the scenario thread deletes the decoder.
    FCCriticalSectionLock lock(m_queueLock);
    if (m_decoder == nullptr || (m_flags & endedFlag) || block == nullptr)
        return false;
    bool decoded = m_decoder->decode(block);
    if (!decoded) {
        // Set before the loop is tried and cleared only if the rewound decoder yields a block; a
        // sound with no data therefore ends instead of rewinding for ever.
        m_flags |= endedFlag;
        // A replay interval of 0 turns into an endless loop: rewindAndDecode counts down only from
        // above 0, so loopFlag then stays set.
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
    // With a count of 2 the first end leaves 1 and the second leaves 0 and drops loopFlag, so the
    // third end is final: three plays in all.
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
            // endedFlag lies outside the cleared mask, so a sound already decoded to its end keeps
            // that state and plays from its filled blocks.
            m_flags = (m_flags & ~clearedByStartMask) | playingFlag;
            if ((m_flags & replayFlag) == 0)
                return 1;
            // Makes the mixer pass over the channel until onTimer clears the flag, rewinds and
            // refills.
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
        // A channel that is not playing returns here, so a second stop does not tell the listeners
        // again.
        if (m_decoder == nullptr || (m_flags & playingFlag) == 0)
            return static_cast<int>(m_flags);
        m_flags &= ~playingFlag;
        killTimer();
        // Killing the timer means a running fade never reaches its last step, which would have set
        // the event; without this a waiter would stay blocked.
        m_event.set();
        m_decoder->stop();
        listeners = endListeners();
    }
    listeners.tell(byRequest);
    // Read after the listeners have run, so the answer includes whatever they changed, such as a
    // restart.
    return static_cast<int>(m_flags);
}

// Leaves m_count alone, so loop plays already used up are not given back.
void FCWaveChannel::rewind()
{
    {
        FCCriticalSectionLock lock(m_queueLock);
        if (m_decoder == nullptr)
            return;
        m_flags &= ~endedFlag;
        m_decoder->rewind();
        // Must come before the refill, or blocks from the old position would play ahead of the new
        // start.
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
    // Set before waiting for the lock, so the mixer's unlocked checks pass over the channel at
    // once.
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

// The block stays at the head of the filled queue until returnMixBlock moves it, so the caller
// must hold the lock across both calls.
FCWaveBuffer* FCWaveChannel::takeMixBlock(int& answer)
{
    answer = mixWaiting;
    // An open on the scenario thread may have closed the channel meanwhile.
    if (m_flags & waitingMask)
        return nullptr;
    FCWaveBuffer* block = wavequeue::head(m_filled);
    if (block == nullptr) {
        // drainedFlag is in waitingMask, so mixEnded is answered once and later mixes answer
        // mixWaiting.
        m_flags |= drainedFlag;
        if ((m_flags & replayFlag) == 0) {
            answer = mixEnded;
            return nullptr;
        }
        // When this timer fires, onTimer rewinds the decoder, clears drainedFlag and refills;
        // until then the answer stays mixWaiting.
        setTimer(channeltiming::replayTimerMs(m_count));
        return nullptr;
    }
    answer = mixAdded;
    return block;
}

bool FCWaveChannel::addsUntold() const
{
    return m_listener == nullptr && (m_flags & waitingMask) == 0 && wavequeue::head(m_filled) != nullptr;
}

FCWaveChannel::BlockNotice FCWaveChannel::returnMixBlock(FCWaveBuffer* block, bool added)
{
    block->setSilent(true);
    wavequeue::moveHeadToTail(m_filled, m_free);
    return BlockNotice{m_listener, m_listenerCookie, added};
}

void FCWaveChannel::BlockNotice::tell() const
{
    if (m_listener == nullptr)
        return;
    if (m_added)
        m_listener->onSoundBlock(m_cookie);
    else
        m_listener->onSilentBlock(m_cookie);
}

int FCWaveChannel::mixTo(int32_t* accumulator, const int16_t* upcoming)
{
    if (m_flags & waitingMask)
        return mixWaiting;
    int answer;
    BlockNotice notice;
    {
        FCCriticalSectionLock lock(m_queueLock);
        FCWaveBuffer* block = takeMixBlock(answer);
        if (block == nullptr)
            return answer;
        // The argument is evaluated first, so the samples are added before the block is marked
        // silent and freed.
        notice = returnMixBlock(block, block->mixInto(accumulator, m_leftGain, m_rightGain, upcoming));
    }
    notice.tell();
    return answer;
}

bool FCWaveChannel::mixPairTo(FCWaveChannel& first, FCWaveChannel& second, int32_t* accumulator,
    const int16_t* upcomingFirst, const int16_t* upcomingSecond, int (&answers)[2])
{
    BlockNotice notices[2];
    {
        // Both queues stay locked until both blocks are back in their free queues: an open
        // on the scenario thread may decode into free blocks or delete them.
        FCCriticalSectionLock firstLock(first.m_queueLock);
        if (!first.addsUntold())
            return false;
        FCCriticalSectionLock secondLock(second.m_queueLock);
        // Either may be null: the second can be waiting or drained, and close can set closedFlag
        // on the first after the check above, since it does so before locking.
        FCWaveBuffer* blocks[2] = {first.takeMixBlock(answers[0]), second.takeMixBlock(answers[1])};
        bool added[2] = {false, false};
        if (blocks[0] != nullptr && blocks[1] != nullptr)
            FCWaveBuffer::mixPairInto(accumulator, *blocks[0], first.m_leftGain, first.m_rightGain, *blocks[1],
                second.m_leftGain, second.m_rightGain, upcomingFirst, upcomingSecond, added);
        else if (blocks[0] != nullptr)
            added[0] = blocks[0]->mixInto(accumulator, first.m_leftGain, first.m_rightGain, upcomingFirst);
        else if (blocks[1] != nullptr)
            added[1] = blocks[1]->mixInto(accumulator, second.m_leftGain, second.m_rightGain, upcomingSecond);
        if (blocks[0] != nullptr)
            notices[0] = first.returnMixBlock(blocks[0], added[0]);
        if (blocks[1] != nullptr)
            notices[1] = second.returnMixBlock(blocks[1], added[1]);
    }
    notices[0].tell();
    notices[1].tell();
    return true;
}
