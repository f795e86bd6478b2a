// FCWaveChannel: the effects step on every decoded block: the low-pass, or the history of
// the last ten blocks and the echo taps drawn from it.

#include "sound/device/FCWaveChannel.h"

#include "sound/mixer/SoundBlock.h"
#include "sound/mixer/UxFFT.h"

void FCWaveChannel::applyEffects(FCWaveBuffer* block)
{
    if ((m_flags & lowPassMask) && m_fft != nullptr) {
        lowPass(block);
        return;
    }
    // The oldest history block takes a copy of this one and becomes the newest.
    Queue::Node* oldest = m_history.tail();
    if (oldest == nullptr)
        return;
    m_history.removeNode(oldest, FCRemoval::unlinkOnly);
    oldest->m_element->copyFrom(*block);
    m_history.linkHead(oldest);
    if (m_flags & echoFlag)
        mixEcho(block);
}

void FCWaveChannel::lowPass(FCWaveBuffer* block)
{
    // The block's frames as two channels; forward() drops the upper half of each spectrum.
    if (block->samples() == nullptr || block->sampleCount() < 2 * m_fft->length())
        return;
    if (!m_fft->setInput(block->samples(), 2, -1))
        return;   // no memory for the workspace: the block plays unfiltered
    m_fft->forward();
    m_fft->inverse();
    m_fft->getOutput(block->samples());
}

FCWaveBuffer* FCWaveChannel::historyAt(int position) const
{
    FCXListIterator<FCWaveBuffer> walk(m_history);
    FCWaveBuffer* block = walk.next();
    for (int i = 0; i < position && block != nullptr; ++i)
        block = walk.next();
    return block;
}

void FCWaveChannel::mixEcho(FCWaveBuffer* block)
{
    int level = m_echoLevel;
    for (int tap = 0; tap <= m_echoTaps && level > 0; ++tap, level /= 2) {
        if (!mixEchoTap(block, m_echoDelay + soundblock::framesPerBlock * tap, level))
            break;
    }
}

bool FCWaveChannel::mixEchoTap(FCWaveBuffer* block, int delayFrames, int level)
{
    if (delayFrames <= 0)
        return true;
    const int frames = soundblock::framesPerBlock;
    const int r = delayFrames % frames;
    const int k = (delayFrames - 1) / frames + 1;
    FCWaveBuffer* older = k < historyBlockCount ? historyAt(k) : nullptr;
    FCWaveBuffer* newer = historyAt(k - 1);
    if (older == nullptr || newer == nullptr)
        return false;
    if (r != 0) {
        block->mixScaledClipped(*older, level, frames - r, 0);
        block->mixScaledClipped(*newer, level, 0, r);
    } else {
        block->mixScaledClipped(*older, level, 0, 0);
    }
    return true;
}
