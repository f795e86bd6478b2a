/*
 * Stands in for the MIDI output device and the multimedia timer by installing its own table of
 * functions. The table's functions reach the one live object through a global pointer and record
 * what they are sent, stamped with the current step count. No timer fires by itself: step() runs
 * the stored callback once, on the caller's thread. One mutex guards the object's state, and
 * callbacks run after it is released, because they may call back into the table. Tests can also
 * arrange for the next calls to be refused.
 */
#include "support/RecordingMidiOut.h"

#include "sound/music/MidiOutCalls.h"

#include <cstring>

namespace {

// Set for the lifetime of a RecordingMidiOut. The functions below use it unchecked, so the table
// may only be called while one exists, and only one may exist at a time.
RecordingMidiOut* g_device = nullptr;
// Never dereferenced here, only compared, so that calls with another handle are turned away.
HMIDIOUT const deviceHandle = reinterpret_cast<HMIDIOUT>(static_cast<uintptr_t>(0x4D1D));

using DeviceCallback = void(CALLBACK*)(HMIDIOUT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR);

} // namespace

// The table's functions, befriended to reach the device's state.
struct RecordingCalls {
    static MMRESULT WINAPI getDevCaps(UINT_PTR, LPMIDIOUTCAPSA caps, UINT capsBytes)
    {
        if (caps == nullptr || capsBytes < sizeof *caps)
            return MMSYSERR_INVALPARAM;
        std::memset(caps, 0, sizeof *caps);
        std::strcpy(caps->szPname, "recording device");
        caps->wTechnology = MOD_MAPPER;
        caps->wVoices = 16;
        caps->wNotes = 128;
        caps->wChannelMask = 0xFFFF;
        return MMSYSERR_NOERROR;
    }

    static MMRESULT WINAPI open(LPHMIDIOUT out, UINT, DWORD_PTR callback, DWORD_PTR instance, DWORD flags)
    {
        {
            std::lock_guard<std::mutex> lock(g_device->m_lock);
            // The refusal clears itself, so a second attempt to open succeeds.
            if (g_device->m_refuseOpen) {
                g_device->m_refuseOpen = false;
                return MMSYSERR_ALLOCATED;
            }
            g_device->m_open = true;
            g_device->m_deviceCallback = callback;
            g_device->m_deviceInstance = instance;
        }
        *out = deviceHandle;
        // The lock's scope has ended and the handle is already stored, so the callback can use the
        // device at once without a deadlock.
        if ((flags & CALLBACK_TYPEMASK) == CALLBACK_FUNCTION && callback != 0)
            reinterpret_cast<DeviceCallback>(callback)(deviceHandle, MOM_OPEN, instance, 0, 0);
        return MMSYSERR_NOERROR;
    }

    static MMRESULT WINAPI close(HMIDIOUT out)
    {
        if (out != deviceHandle)
            return MMSYSERR_INVALHANDLE;
        DWORD_PTR callback;
        DWORD_PTR instance;
        {
            // Copied under the lock so that the callback can be called after it is released.
            std::lock_guard<std::mutex> lock(g_device->m_lock);
            g_device->m_open = false;
            callback = g_device->m_deviceCallback;
            instance = g_device->m_deviceInstance;
        }
        if (callback != 0)
            reinterpret_cast<DeviceCallback>(callback)(deviceHandle, MOM_CLOSE, instance, 0, 0);
        return MMSYSERR_NOERROR;
    }

    static MMRESULT WINAPI reset(HMIDIOUT out)
    {
        if (out != deviceHandle)
            return MMSYSERR_INVALHANDLE;
        std::lock_guard<std::mutex> lock(g_device->m_lock);
        // Only counted: the recorded messages and the timer stay as they are.
        ++g_device->m_resets;
        return MMSYSERR_NOERROR;
    }

    static MMRESULT WINAPI shortMsg(HMIDIOUT out, DWORD message)
    {
        if (out != deviceHandle)
            return MMSYSERR_INVALHANDLE;
        std::lock_guard<std::mutex> lock(g_device->m_lock);
        // A refused message uses up one refusal and is not recorded: after refuseShortMessages(2),
        // two calls return MIDIERR_NOTREADY and the third is kept.
        if (g_device->m_refuseShort > 0) {
            --g_device->m_refuseShort;
            return MIDIERR_NOTREADY;
        }
        // The empty string marks the entry as a short message; shortMessages() picks entries by
        // it.
        g_device->m_sent.push_back({g_device->m_steps, message, std::string()});
        return MMSYSERR_NOERROR;
    }

    static MMRESULT WINAPI longMsg(HMIDIOUT out, LPMIDIHDR header, UINT)
    {
        if (out != deviceHandle)
            return MMSYSERR_INVALHANDLE;
        if ((header->dwFlags & MHDR_PREPARED) == 0)
            return MIDIERR_UNPREPARED;
        std::lock_guard<std::mutex> lock(g_device->m_lock);
        // The bytes are copied by length, zeros included, so the caller may reuse its buffer
        // afterwards.
        g_device->m_sent.push_back({g_device->m_steps, 0, std::string(header->lpData, header->dwBufferLength)});
        // The buffer counts as played at once; no MOM_DONE callback is made.
        header->dwFlags |= MHDR_DONE;
        return MMSYSERR_NOERROR;
    }

    static MMRESULT WINAPI prepareHeader(HMIDIOUT out, LPMIDIHDR header, UINT)
    {
        if (out != deviceHandle)
            return MMSYSERR_INVALHANDLE;
        header->dwFlags |= MHDR_PREPARED;
        return MMSYSERR_NOERROR;
    }

    static MMRESULT WINAPI unprepareHeader(HMIDIOUT out, LPMIDIHDR header, UINT)
    {
        if (out != deviceHandle)
            return MMSYSERR_INVALHANDLE;
        std::lock_guard<std::mutex> lock(g_device->m_lock);
        // While headers are held, the header stays prepared and the caller has to try again later.
        if (g_device->m_holdHeaders)
            return MIDIERR_STILLPLAYING;
        header->dwFlags &= ~MHDR_PREPARED;
        return MMSYSERR_NOERROR;
    }

    static MMRESULT WINAPI timeGetDevCaps(LPTIMECAPS caps, UINT)
    {
        caps->wPeriodMin = 1;
        caps->wPeriodMax = 1000000;
        return MMSYSERR_NOERROR;
    }

    static MMRESULT WINAPI timeBeginPeriod(UINT) { return MMSYSERR_NOERROR; }
    static MMRESULT WINAPI timeEndPeriod(UINT) { return MMSYSERR_NOERROR; }

    static MMRESULT WINAPI timeSetEvent(UINT, UINT, LPTIMECALLBACK callback, DWORD_PTR user, UINT)
    {
        std::lock_guard<std::mutex> lock(g_device->m_lock);
        // Fails once, with 0 as the id, which is how timeSetEvent reports an error.
        if (g_device->m_refuseTimer) {
            g_device->m_refuseTimer = false;
            return 0;
        }
        // There is a single timer slot, so a new timer replaces the one before. The delay,
        // resolution and event type are ignored, since step() decides when it fires.
        g_device->m_timerId = g_device->m_nextTimerId++;
        g_device->m_timerCallback = callback;
        g_device->m_timerUser = user;
        return g_device->m_timerId;
    }

    static MMRESULT WINAPI timeKillEvent(UINT id)
    {
        std::lock_guard<std::mutex> lock(g_device->m_lock);
        // An id of 0 is rejected first, because m_timerId is 0 when no timer runs and would
        // otherwise match.
        if (id == 0 || id != g_device->m_timerId)
            return MMSYSERR_INVALPARAM;
        g_device->m_timerId = 0;
        return MMSYSERR_NOERROR;
    }
};

namespace {

// Filled by position, so the order must follow the members of MidiOutCalls.
const MidiOutCalls recordingCalls = {
    &RecordingCalls::getDevCaps,
    &RecordingCalls::open,
    &RecordingCalls::close,
    &RecordingCalls::reset,
    &RecordingCalls::shortMsg,
    &RecordingCalls::longMsg,
    &RecordingCalls::prepareHeader,
    &RecordingCalls::unprepareHeader,
    &RecordingCalls::timeGetDevCaps,
    &RecordingCalls::timeBeginPeriod,
    &RecordingCalls::timeEndPeriod,
    &RecordingCalls::timeSetEvent,
    &RecordingCalls::timeKillEvent,
};

} // namespace

RecordingMidiOut::RecordingMidiOut()
{
    // Set before the table is installed, so no call through it finds a null pointer; the
    // destructor undoes the two in reverse order.
    g_device = this;
    m_previousCalls = midiout::install(&recordingCalls);
}

RecordingMidiOut::~RecordingMidiOut()
{
    midiout::install(m_previousCalls);
    g_device = nullptr;
}

// Fires the timer once and returns after its callback has ended; without a timer it returns false
// and the step count stays.
bool RecordingMidiOut::step()
{
    UINT id;
    LPTIMECALLBACK callback;
    DWORD_PTR user;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_timerId == 0)
            return false;
        // Raised before the callback, so messages sent from within it carry the number of this
        // step.
        ++m_steps;
        id = m_timerId;
        callback = m_timerCallback;
        user = m_timerUser;
    }
    // Called without the lock: the callback may send messages or kill the timer, and those
    // functions take the same non-recursive mutex.
    callback(id, 0, user, 0, 0);
    return true;
}

unsigned RecordingMidiOut::steps() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_steps;
}

bool RecordingMidiOut::timerRuns() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_timerId != 0;
}

bool RecordingMidiOut::isOpen() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_open;
}

int RecordingMidiOut::resets() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_resets;
}

std::vector<RecordingMidiOut::Sent> RecordingMidiOut::sent() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Returns a copy made under the lock, so the caller can walk it while more messages arrive.
    return m_sent;
}

std::vector<uint32_t> RecordingMidiOut::shortMessages() const
{
    std::vector<uint32_t> messages;
    // Works on the copy from sent(), which does the locking; taking the lock here as well would
    // deadlock.
    for (const Sent& s : sent()) {
        if (s.longBytes.empty())
            messages.push_back(s.shortMessage);
    }
    return messages;
}

void RecordingMidiOut::clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // The step and reset counts go on, so later entries keep rising step numbers.
    m_sent.clear();
}

void RecordingMidiOut::refuseShortMessages(int count)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Replaces what is left of an earlier count rather than adding to it; 0 ends the refusals.
    m_refuseShort = count;
}

void RecordingMidiOut::refuseOpen()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_refuseOpen = true;
}

void RecordingMidiOut::refuseTimer()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_refuseTimer = true;
}

void RecordingMidiOut::holdHeaders(bool hold)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Lasts until it is changed, unlike the refusals, which calls use up.
    m_holdHeaders = hold;
}
