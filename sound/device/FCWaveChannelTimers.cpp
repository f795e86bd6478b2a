// FCWaveChannel: volume, fades and the replay timer. Timers are thread timers of the
// device's worker, which is why fades and delayed starts come through its messages.

#include "sound/device/FCWaveChannel.h"

#include "sound/device/FCWaveDecoder.h"
#include "sound/mixer/ChannelTiming.h"
#include "sound/mixer/VolumeCurve.h"

int FCWaveChannel::volumeAt(int volume)
{
    return volumecurve::gainAt(volume);
}

void FCWaveChannel::setVolume(int left, int right)
{
    FCCriticalSectionLock lock(m_queueLock);
    if (left >= 0)
        m_leftGain = left > 0 ? volumeAt(left) : 0;
    if (right >= 0)
        m_rightGain = right > 0 ? volumeAt(right) : 0;
}

void FCWaveChannel::fade(int left, int right, unsigned ms)
{
    if (m_flags & replayFlag) {
        setVolume(left, right);
        return;
    }
    FCCriticalSectionLock lock(m_queueLock);
    m_event.reset();
    m_fadeStartLeft = m_leftGain;
    m_fadeStartRight = m_rightGain;
    m_fadeTargetLeft = volumeAt(left);
    m_fadeTargetRight = volumeAt(right);
    m_fadeSteps = channeltiming::fadeStepCount(ms);
    m_fadeStepsDone = 0;
    if (m_timerId == 0)
        setTimer(channeltiming::fadeStepMs);
}

UINT_PTR FCWaveChannel::setTimer(unsigned ms)
{
    if (m_flags & replayFlag)
        ms = channeltiming::replayTimerMs(m_count);
    // A timer of this channel that still runs would fire for no one.
    killTimer();
    m_timerId = SetTimer(nullptr, 0, ms, nullptr);
    return m_timerId;
}

bool FCWaveChannel::killTimer()
{
    if (m_timerId == 0)
        return false;
    // From another thread than the worker this fails; the worker then kills the timer
    // when it fires and no channel claims it.
    KillTimer(nullptr, m_timerId);
    m_timerId = 0;
    return true;
}

void FCWaveChannel::setDelayTimer(int seconds)
{
    if ((m_flags & replayFlag) == 0)
        return;
    FCCriticalSectionLock lock(m_queueLock);
    const int count = m_count;
    m_count = seconds;
    setTimer(0);
    m_count = count;
}

bool FCWaveChannel::onTimer(UINT_PTR id)
{
    if (id == 0 || id != m_timerId)
        return false;
    if (m_flags & replayFlag) {
        if (killTimer()) {
            {
                FCCriticalSectionLock lock(m_queueLock);
                returnFilledBlocks();
                if (m_decoder != nullptr)
                    m_decoder->rewind();
                m_flags &= ~(drainedFlag | endedFlag);
            }
            fill(replayRefillBlocks);
        }
        return true;
    }
    FCCriticalSectionLock lock(m_queueLock);
    ++m_fadeStepsDone;
    m_leftGain = channeltiming::fadeGainAt(m_fadeStartLeft, m_fadeTargetLeft, m_fadeStepsDone, m_fadeSteps);
    m_rightGain = channeltiming::fadeGainAt(m_fadeStartRight, m_fadeTargetRight, m_fadeStepsDone, m_fadeSteps);
    if (m_fadeStepsDone >= m_fadeSteps) {
        killTimer();
        m_event.set();
    }
    return true;
}
