// FCWaveDevice: mixing one output block, writing it to waveOut and recording it.

#include "sound/device/FCWaveDevice.h"

#include "sound/mixer/MixKernels.h"
#include "sound/mixer/SoundBlock.h"

#include "core/system/CpuFeatures.h"

#include <cstring>

void FCWaveDevice::mix(int16_t* out)
{
    static const unsigned cpuFeatures = getCpuFeatures();
    // The priming thread and the worker may mix at once: the shared accumulator is used
    // only under the lock.
    FCCriticalSectionLock lock(m_listLock);
    // Listeners heard from inside mixTo and stop may change the list: walk a copy of it.
    FCWaveChannel* listed[channelCount];
    const int listedCount = activeChannels(listed);
    // The blocks were decoded up to two seconds ago and are long out of the caches. The
    // channels are added two at a time, in one pass over the accumulator for both; each
    // pair's samples are asked for while the pair before it mixes, the first pair's while
    // the accumulator is cleared.
    const auto upcoming = [&](int i) { return i < listedCount ? listed[i]->upcomingSamples() : nullptr; };
    mix::prefetch(upcoming(0), soundblock::samplesPerBlock, cpuFeatures);
    mix::prefetch(upcoming(1), soundblock::samplesPerBlock, cpuFeatures);
    std::memset(m_accumulator, 0, soundblock::samplesPerBlock * sizeof(int32_t));
    int mixed = 0;
    for (int i = 0; i < listedCount;) {
        int answers[2] = {FCWaveChannel::mixWaiting, FCWaveChannel::mixWaiting};
        int taken = 2;
        if (i + 1 >= listedCount
            || !FCWaveChannel::mixPairTo(*listed[i], *listed[i + 1], m_accumulator, upcoming(i + 2), upcoming(i + 3), answers)) {
            // A channel that tells its listener or ends mixes alone, in its place in the list.
            taken = 1;
            answers[0] = listed[i]->mixTo(m_accumulator, upcoming(i + 1));
        }
        for (int k = 0; k < taken; ++k) {
            if (answers[k] == FCWaveChannel::mixEnded) {
                removeFromActive(listed[i + k]);
                listed[i + k]->stop(false);
            } else if (answers[k] == FCWaveChannel::mixAdded) {
                ++mixed;
            }
        }
        i += taken;
    }
    mix::MixedChannels channels = shared::load(m_mute) || mixed == 0 ? mix::MixedChannels::none
        : mixed == 1                                   ? mix::MixedChannels::one
                                                       : mix::MixedChannels::several;
    mix::writeOutput(out, m_accumulator, soundblock::samplesPerBlock, channels, cpuFeatures);
}

void FCWaveDevice::refill(WAVEHDR* header)
{
    if (header == nullptr || header->lpData == nullptr || m_accumulator == nullptr)
        return;
    mix(reinterpret_cast<int16_t*>(header->lpData));
    output(header);
}

bool FCWaveDevice::output(WAVEHDR* header)
{
    if (m_waveOut == nullptr || header == nullptr)
        return false;
    if (checkError(waveOutPrepareHeader(m_waveOut, header, sizeof *header), "FCWaveDevice - output"))
        return false;
    bool written = !checkError(waveOutWrite(m_waveOut, header, sizeof *header), "FCWaveDevice - output");
    if (written && shared::load(m_recording))
        record(header);
    return written;
}

FCWaveRecData* FCWaveDevice::takeFreeRecord()
{
    FCCriticalSectionLock lock(m_recordLock);
    FCWaveRecData* record = nullptr;
    m_freeRecords.popHead(record);
    return record;
}

void FCWaveDevice::queueRecord(FCWaveRecData* record)
{
    FCCriticalSectionLock lock(m_recordLock);
    m_recorded.addTail(record, FCOwnership::borrowed);
}

void FCWaveDevice::record(const WAVEHDR* header)
{
    FCCriticalSectionLock lock(m_recordLock);
    FCWaveRecData* record = takeFreeRecord();
    if (record == nullptr)
        return;
    if (record->m_block != nullptr)
        std::memcpy(record->m_block, header->lpData, soundblock::bytesPerBlock);
    queueRecord(record);
}
