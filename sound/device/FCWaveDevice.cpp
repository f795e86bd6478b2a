// FCWaveDevice: construction and end, the worker's start and stop, and the operations the
// scenario side calls. The worker's loop is in FCWaveDeviceWorker.cpp, mixing and output
// in FCWaveDeviceMix.cpp.

#include "sound/device/FCWaveDevice.h"

#include "sound/mixer/SoundBlock.h"

#include "core/Diagnostic.h"
#include "core/FCHeap.h"
#include "core/threads/OwnMessages.h"

#include <cstring>

// Without a device the object still exists, but has no buffers and no worker, and play() and
// stop() return at once. With one, all buffers are allocated before start(), because start()
// refills every header.
FCWaveDevice::FCWaveDevice()
    : m_devicePresent(false)
    , m_threadRunning(false)
    , m_showErrorBoxes(true)
    , m_mute(false)
    , m_waveOut(nullptr)
    , m_accumulator(nullptr)
    , m_recording(false)
{
    m_ackEvent.create(TRUE, FALSE);
    m_deviceEvent.create(TRUE, FALSE);
    std::memset(&m_format, 0, sizeof m_format);
    m_format.wFormatTag = WAVE_FORMAT_PCM;
    m_format.nChannels = soundblock::channels;
    m_format.nSamplesPerSec = soundblock::outputRateHz;
    // Four bytes are one frame of two 16-bit samples; at 44100 frames a second that makes 176400
    // bytes a second.
    m_format.nAvgBytesPerSec = soundblock::outputRateHz * 4;
    m_format.nBlockAlign = 4;
    m_format.wBitsPerSample = 16;
    std::memset(&m_caps, 0, sizeof m_caps);
    std::memset(m_headers, 0, sizeof m_headers);
    // The wave mapper may answer with no device behind it; that is no device either, and
    // stays silent without a message.
    if (waveOutGetDevCapsA(WAVE_MAPPER, &m_caps, sizeof m_caps) != MMSYSERR_NOERROR || waveOutGetNumDevs() == 0)
        return;
    m_devicePresent = true;
    m_accumulator = static_cast<int32_t*>(
        FCHeap::malloc(soundblock::samplesPerBlock * sizeof(int32_t), FCHeap::throwOnFailure | FCHeap::zeroMemory));
    for (WAVEHDR& header : m_headers) {
        header.lpData = static_cast<LPSTR>(FCHeap::malloc(soundblock::bytesPerBlock, FCHeap::zeroMemory));
        if (header.lpData == nullptr) {
            // The destructor does not run when a constructor throws, so the buffers made so far
            // are freed here. The headers were zeroed above, so those not reached yet hold null.
            freeBuffers();
            throw NotEnoughMemoryException("FCWaveDevice - FCWaveDevice");
        }
        header.dwBufferLength = soundblock::bytesPerBlock;
        // Marks the header as finished, as if it had been played, so that it counts as free for
        // filling.
        header.dwFlags = WHDR_DONE;
    }
    start();
}

FCWaveDevice::~FCWaveDevice()
{
    // The worker has to be gone before the buffers are freed, since it may still be using them.
    stopThread();
    freeBuffers();
}

unsigned __stdcall FCWaveDevice::threadProcedure(void* device)
{
    return static_cast<FCWaveDevice*>(device)->threadLoop();
}

void FCWaveDevice::waitForWorker()
{
    // Waiting on the thread as well as on the event keeps the caller from hanging when the worker
    // ends without acknowledging. A null thread handle would make the whole wait fail, so it is
    // then left out of the count.
    HANDLE waits[2] = {m_ackEvent.handle(), m_thread.handle()};
    DWORD count = waits[1] != nullptr ? 2 : 1;
    // Whatever is not the acknowledgement, a failed wait included, counts as a worker that is not
    // running.
    if (WaitForMultipleObjects(count, waits, FALSE, INFINITE) != WAIT_OBJECT_0)
        shared::store(m_threadRunning, false);
}

void FCWaveDevice::start()
{
    if (shared::load(m_threadRunning))
        return;
    // The flag can already be false while the previous thread is still finishing, and a second one
    // must not start beside it.
    while (m_thread.isRunning())
        Sleep(100);
    shared::store(m_threadRunning, true);
    // Reset before the thread starts: done later, it could wipe out an acknowledgement already
    // given and leave waitForWorker() waiting.
    m_ackEvent.reset();
    if (!m_thread.start(threadProcedure, this, 0)) {
        shared::store(m_threadRunning, false);
        return;
    }
    waitForWorker();
    // waitForWorker() clears the flag when the thread ended early, and then there is nothing to
    // prime.
    if (!shared::load(m_threadRunning))
        return;
    // Prime the stream: silence, since nothing plays yet.
    for (WAVEHDR& header : m_headers)
        refill(&header);
}

void FCWaveDevice::stopThread()
{
    if (!m_thread.isRunning())
        return;
    ownMessages::post(m_thread, msgClose, 0, 0);
    // Returns only when the thread has ended, which is what lets the destructor free the buffers
    // next.
    while (m_thread.isRunning())
        Sleep(100);
}

void FCWaveDevice::freeBuffers()
{
    for (WAVEHDR& header : m_headers) {
        freeHeapPointer(header.lpData);
        header.lpData = nullptr;
    }
    freeHeapPointer(m_accumulator);
    m_accumulator = nullptr;
}

// Loading neither starts nor lists the channel; play() does that. A channel number out of range is
// ignored.
void FCWaveDevice::load(int channel, const char* path, unsigned flags, int count, int type, int bufferTenths,
    const FCWaveOptions* options, int scrambleOff, int scrambleWords, uint32_t scrambleKey, int startOffset)
{
    if (channel < 0 || channel >= channelCount)
        return;
    m_channels[channel].open(channel, path, flags, count, type, bufferTenths, -1, options, scrambleOff,
        scrambleWords, scrambleKey, startOffset);
}

void FCWaveDevice::removeFromActive(FCWaveChannel* channel)
{
    // Removes every entry of the channel, not just the first. The channels are members of the
    // device, so the list only unlinks them and must not delete them. The callers hold m_listLock.
    while (m_active.contains(channel))
        m_active.remove(channel, FCRemoval::unlinkOnly);
}

void FCWaveDevice::play(int channel, bool rewind)
{
    if (!m_devicePresent || m_waveOut == nullptr || channel < 0 || channel >= channelCount)
        return;
    FCWaveChannel& target = m_channels[channel];
    // The answer has three cases: 0 means there is nothing to play, a negative value asks for a
    // delayed start by the worker, and a positive one means the channel can be listed now.
    int started = target.start();
    if (started == 0)
        return;
    if (started < 0) {
        // A start() answer of -5 is posted as 5. The wait comes before m_listLock is taken, so
        // this thread cannot block the worker on the list while waiting for it. The rewind
        // argument has no effect in this case.
        m_ackEvent.reset();
        if (m_thread.postMessage(msgDelayedStart, static_cast<WPARAM>(channel), static_cast<LPARAM>(-started)))
            waitForWorker();
    } else if (rewind) {
        target.rewind();
    }
    FCCriticalSectionLock lock(m_listLock);
    // A channel loaded again while still listed is listed once: twice would play it at
    // double speed.
    removeFromActive(&target);
    m_active.addTail(&target, FCOwnership::borrowed);
}

void FCWaveDevice::stop(int channel)
{
    if (!m_devicePresent || m_waveOut == nullptr)
        return;
    // A negative number stands for all channels.
    if (channel < 0) {
        stopAll();
        return;
    }
    if (channel >= channelCount)
        return;
    // The lock covers the test, the removal and the stop, so the list cannot change between them.
    FCCriticalSectionLock lock(m_listLock);
    FCWaveChannel& target = m_channels[channel];
    if ((target.m_flags & FCWaveChannel::playingFlag) == 0)
        return;
    removeFromActive(&target);
    target.stop(true);
}

void FCWaveDevice::stopAll()
{
    FCCriticalSectionLock lock(m_listLock);
    FCWaveChannel* listed[channelCount];
    // The channels are copied out first, because the list is emptied before they are stopped.
    // activeChannels() takes m_listLock again, which works because a Windows critical section can
    // be entered repeatedly by the same thread.
    const int listedCount = activeChannels(listed);
    m_active.removeAll();
    for (int i = 0; i < listedCount; ++i)
        listed[i]->stop(true);
}

namespace {

// Whether the object's virtual table lies in the module.
bool madeBy(const void* object, HMODULE module)
{
    HMODULE owner = nullptr;
    // An object with virtual functions begins with the pointer to its table, and that table lies
    // in the module whose code constructed the object. The lookup leaves the module's reference
    // count unchanged, so asking does not keep it loaded.
    const void* table = *static_cast<const void* const*>(object);
    return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
               static_cast<LPCSTR>(table), &owner)
        && owner == module;
}

bool queueMadeBy(const FCWaveChannel::Queue& queue, HMODULE module)
{
    // Tests the queue's nodes themselves, not what they hold. The walk stops at the count or at a
    // null link, whichever comes first.
    FCWaveChannel::Queue::Node* node = queue.head();
    for (int i = queue.count(); i > 0 && node != nullptr; --i, node = node->m_next) {
        if (madeBy(node, module))
            return true;
    }
    return false;
}

} // namespace

// Removes what depends on the module's code, so that no virtual call goes into it after it is
// unloaded. Channels whose decoder or queue nodes come from it are stopped and closed; the others
// keep playing.
void FCWaveDevice::releaseModule(HMODULE module)
{
    if (module == nullptr)
        return;
    FCCriticalSectionLock lock(m_listLock);
    for (FCWaveChannel& channel : m_channels) {
        bool made;
        {
            // Held only for the test and released before stop() and close(). The order is the list
            // lock first, then the queue lock.
            FCCriticalSectionLock queues(channel.m_queueLock);
            made = (channel.m_decoder != nullptr && madeBy(channel.m_decoder, module))
                || queueMadeBy(channel.m_free, module) || queueMadeBy(channel.m_filled, module);
        }
        if (made) {
            removeFromActive(&channel);
            channel.stop(true);
            channel.close();
        }
    }
    FCWaveChannel* listed[channelCount];
    const int listedCount = activeChannels(listed);
    // The list's own nodes may come from the module too, so the list is emptied and filled again
    // with the same channels.
    m_active.removeAll();
    for (int i = 0; i < listedCount; ++i)
        m_active.addTail(listed[i], FCOwnership::borrowed);
}

int FCWaveDevice::activeChannels(FCWaveChannel* (&out)[channelCount])
{
    FCCriticalSectionLock lock(m_listLock);
    int count = 0;
    FCXListIterator<FCWaveChannel> walk(m_active);
    while (FCWaveChannel* channel = walk.next()) {
        // The bound protects the caller's array; entries beyond it are neither stored nor counted.
        if (count < channelCount)
            out[count++] = channel;
    }
    return count;
}
