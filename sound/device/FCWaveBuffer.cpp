/*
 * Holds one block of samples with its flags and adds it, weighted by gains, into the mixer's
 * accumulator or, scaled and clamped, into another block. The silent flag steers the mixing: a
 * silent block, or one without memory, adds nothing. Writing through samples() does not touch that
 * flag, so it has to be brought up to date, by checkSilence or setSilent, before the block is
 * mixed.
 */
#include "sound/device/FCWaveBuffer.h"

#include "sound/mixer/MixKernels.h"
#include "sound/mixer/SoundBlock.h"

#include "core/system/CpuFeatures.h"
#include "core/FCHeap.h"

#include <algorithm>
#include <cstring>

namespace {

unsigned cpuFeatures()
{
    static const unsigned features = getCpuFeatures();
    return features;
}

} // namespace

// The length is derived from m_samples, which is declared and so initialised first; the order of
// the fields matters here too.
FCWaveBuffer::FCWaveBuffer(int tag, int lengthBytes)
    : m_samples(static_cast<int16_t*>(FCHeap::malloc(static_cast<size_t>(lengthBytes > 0 ? lengthBytes : 0), 0)))
    , m_flags(silentFlag)
    , m_tag(tag)
    , m_lengthBytes(m_samples != nullptr ? lengthBytes : 0)
{
}

FCWaveBuffer::~FCWaveBuffer()
{
    free();
}

void FCWaveBuffer::free()
{
    freeHeapPointer(m_samples);
    m_samples = nullptr;
    m_lengthBytes = 0;
}

void FCWaveBuffer::copyFrom(const FCWaveBuffer& other)
{
    if (m_samples != nullptr && other.m_samples != nullptr)
        std::memcpy(m_samples, other.m_samples, static_cast<size_t>(std::min(m_lengthBytes, other.m_lengthBytes)));
    // Taken over even when no samples could be copied; the length stays this block's own.
    m_flags = other.m_flags;
    m_tag = other.m_tag;
}

void FCWaveBuffer::clear()
{
    if (m_samples != nullptr)
        std::memset(m_samples, 0, static_cast<size_t>(m_lengthBytes));
    m_flags |= silentFlag;
}

void FCWaveBuffer::setSilent(bool silent)
{
    // scratchFlag is left alone, so isSilent still answers true for a scratch block after
    // setSilent(false).
    if (silent)
        m_flags |= silentFlag;
    else
        m_flags &= ~silentFlag;
}

void FCWaveBuffer::checkSilence()
{
    checkSilence(32);
}

void FCWaveBuffer::checkSilence(int threshold)
{
    // The scratch test comes first, so a scratch block stays silent even with a threshold of 0.
    if (m_flags & scratchFlag)
        setSilent(true);
    else if (threshold <= 0)
        setSilent(false);
    else
        setSilent(m_samples == nullptr || mix::isQuiet(m_samples, sampleCount(), threshold));
}

bool FCWaveBuffer::mixInto(int32_t* accumulator, int leftGain, int rightGain) const
{
    return mixInto(accumulator, leftGain, rightGain, nullptr);
}

bool FCWaveBuffer::isHeard(int leftGain, int rightGain) const
{
    return !isSilent() && m_samples != nullptr && leftGain + rightGain != 0;
}

int FCWaveBuffer::mixedSamples() const
{
    return std::min(sampleCount(), static_cast<int>(soundblock::samplesPerBlock));
}

bool FCWaveBuffer::mixInto(int32_t* accumulator, int leftGain, int rightGain, const int16_t* upcoming) const
{
    if (!isHeard(leftGain, rightGain))
        return false;
    mix::accumulate(accumulator, m_samples, mixedSamples(), leftGain, rightGain, upcoming, cpuFeatures());
    return true;
}

void FCWaveBuffer::mixPairInto(int32_t* accumulator, const FCWaveBuffer& first, int firstLeftGain,
    int firstRightGain, const FCWaveBuffer& second, int secondLeftGain, int secondRightGain,
    const int16_t* upcomingFirst, const int16_t* upcomingSecond, bool (&added)[2])
{
    // One sample count serves both blocks in the shared pass, so blocks of unequal length, or a
    // pair with one unheard, are added singly below.
    if (first.isHeard(firstLeftGain, firstRightGain) && second.isHeard(secondLeftGain, secondRightGain)
        && first.mixedSamples() == second.mixedSamples()) {
        mix::accumulatePair(accumulator, first.m_samples, firstLeftGain, firstRightGain, second.m_samples,
            secondLeftGain, secondRightGain, first.mixedSamples(), upcomingFirst, upcomingSecond, cpuFeatures());
        added[0] = added[1] = true;
        return;
    }
    added[0] = first.mixInto(accumulator, firstLeftGain, firstRightGain, upcomingFirst);
    added[1] = second.mixInto(accumulator, secondLeftGain, secondRightGain, upcomingSecond);
}

bool FCWaveBuffer::mixScaledClipped(const FCWaveBuffer& source, int level, int sourceFrame, int destinationFrame)
{
    // Depends on the two frames alone, so it is the same whether or not anything is added.
    bool answer = destinationFrame < sourceFrame;
    if (source.isSilent() || source.m_samples == nullptr || m_samples == nullptr || sourceFrame < 0
        || destinationFrame < 0)
        return answer;
    // A frame is two samples: with sourceFrame 0 and destinationFrame 500, 4096 - 1000 leaves
    // 3096. The next line also keeps the count inside both blocks; an offset of 2048 frames or
    // more leaves nothing to add.
    int count = soundblock::samplesPerBlock - 2 * std::max(sourceFrame, destinationFrame);
    count = std::min({count, source.sampleCount() - 2 * sourceFrame, sampleCount() - 2 * destinationFrame});
    if (count > 0)
        mix::addScaledClipped(m_samples + 2 * destinationFrame, source.m_samples + 2 * sourceFrame, count, level);
    return answer;
}
