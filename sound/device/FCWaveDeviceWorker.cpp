// FCWaveDevice: the worker thread, the waveOut stream's opening and closing, and the
// waveOut callback.

#include "sound/device/FCWaveDevice.h"

#include "core/Diagnostic.h"
#include "core/threads/OwnMessages.h"

#include <exception>

namespace {

const char workerWhere[] = "FCWaveDevice - threadLoop";

// What one message's handling lets out is reported; the stream goes on.
template<class Work> void runReported(Work work)
{
    try {
        work();
    } catch (Diagnostic& failure) {
        failure.report();
    } catch (const std::bad_alloc&) {
        NotEnoughMemoryException(workerWhere).report();
    } catch (...) {
        Diagnostic(workerWhere, "予期しない例外が発生しました").report();
    }
}

} // namespace

bool FCWaveDevice::checkError(MMRESULT result, const char* context)
{
    if (result == MMSYSERR_NOERROR)
        return false;
    if (m_showErrorBoxes) {
        char text[257] = {};
        waveOutGetErrorTextA(result, text, sizeof text);
        MessageBoxA(nullptr, text, context, MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
    }
    return true;
}

bool FCWaveDevice::open()
{
    if (m_waveOut != nullptr)
        return true;
    m_deviceEvent.reset();
    HWAVEOUT handle = nullptr;
    MMRESULT result = waveOutOpen(&handle, WAVE_MAPPER, &m_format, reinterpret_cast<DWORD_PTR>(&waveOutProc),
        reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
    if (checkError(result, "FCWaveDevice - open"))
        return false;
    m_deviceEvent.wait(INFINITE);
    m_waveOut = handle;
    return true;
}

void FCWaveDevice::close()
{
    if (m_waveOut == nullptr)
        return;
    m_deviceEvent.reset();
    if (checkError(waveOutClose(m_waveOut), "FCWaveDevice - close()"))
        return;
    m_deviceEvent.wait(INFINITE);
    m_waveOut = nullptr;
}

void FCWaveDevice::closeDevice()
{
    if (m_waveOut == nullptr)
        return;
    waveOutReset(m_waveOut);
    for (WAVEHDR& header : m_headers)
        waveOutUnprepareHeader(m_waveOut, &header, sizeof header);
    close();
    stopAll();
}

void CALLBACK FCWaveDevice::waveOutProc(HWAVEOUT, UINT message, DWORD_PTR instance, DWORD_PTR parameter1,
    DWORD_PTR)
{
    FCWaveDevice* device = reinterpret_cast<FCWaveDevice*>(instance);
    switch (message) {
    case WOM_OPEN:
    case WOM_CLOSE:
        device->m_deviceEvent.set();
        break;
    case WOM_DONE:
        if (shared::load(device->m_threadRunning))
            ownMessages::postToThread(device->m_thread.threadId(), msgBufferDone, static_cast<WPARAM>(parameter1), 0);
        break;
    default:
        break;
    }
}

// Another program may post this thread the message with any address, and even name a block
// of this device: only a block that the callback has noted as given back is refilled.
WAVEHDR* FCWaveDevice::returnedHeader(WPARAM address)
{
    for (WAVEHDR& header : m_headers) {
        if (reinterpret_cast<WPARAM>(&header) == address)
            return (header.dwFlags & WHDR_INQUEUE) == 0 ? &header : nullptr;
    }
    return nullptr;
}

void FCWaveDevice::offerTimer(UINT_PTR id)
{
    FCCriticalSectionLock lock(m_listLock);
    FCXListIterator<FCWaveChannel> walk(m_active);
    while (FCWaveChannel* channel = walk.next()) {
        if (channel->onTimer(id))
            return;
    }
    // A timer that no channel claims was left by a stop or a load on another thread.
    KillTimer(nullptr, id);
}

void FCWaveDevice::handleMessage(const MSG& message)
{
    switch (message.message) {
    case msgBufferDone:
        if (!ownMessages::take(message))
            break;
        if (WAVEHDR* header = returnedHeader(message.wParam))
            refill(header);
        break;
    case WM_TIMER:
        offerTimer(message.wParam);
        break;
    case msgFade: {
        unsigned channel = static_cast<unsigned>(message.wParam) & 0xFFFF;
        unsigned ms = (static_cast<unsigned>(message.wParam) >> 16) & 0xFFFF;
        int left = static_cast<int>((static_cast<unsigned>(message.lParam) >> 16) & 0xFFFF);
        int right = static_cast<int>(static_cast<unsigned>(message.lParam) & 0xFFFF);
        if (channel < static_cast<unsigned>(channelCount))
            m_channels[channel].fade(left, right, ms);
        break;
    }
    case msgDelayedStart:
        if (message.wParam < static_cast<WPARAM>(channelCount))
            m_channels[message.wParam].setDelayTimer(static_cast<int>(message.lParam));
        break;
    default:
        break;
    }
}

unsigned FCWaveDevice::threadLoop()
{
    // A refused open has shown its box by now: the starter goes on once it is answered.
    if (!open()) {
        shared::store(m_threadRunning, false);
        m_ackEvent.set();
        return static_cast<unsigned>(-1);
    }
    m_ackEvent.set();
    MSG message;
    for (;;) {
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            runReported([this] {
                FCCriticalSectionLock lock(m_listLock);
                FCXListIterator<FCWaveChannel> walk(m_active);
                while (FCWaveChannel* channel = walk.next())
                    channel->fill(FCWaveChannel::unlimited);
            });
            WaitMessage();
            continue;
        }
        if (message.hwnd != nullptr)
            continue;
        // The end comes only from this device's own stop, noted.
        if (message.message == msgClose) {
            if (!ownMessages::take(message))
                continue;
            runReported([this] { closeDevice(); });
            break;
        }
        runReported([this, &message] { handleMessage(message); });
        if (message.message == msgFade || message.message == msgDelayedStart)
            m_ackEvent.set();
    }
    shared::store(m_threadRunning, false);
    m_ackEvent.set();
    return 0;
}
