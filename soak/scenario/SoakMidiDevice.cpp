// The soak game's MIDI device; see SoakMidiDevice.h.

#include "soak/scenario/SoakMidiDevice.h"

#include "sound/music/MidiOutCalls.h"

#include <cstring>

namespace soak {

namespace {

// An arbitrary non-null value: no call below looks at the handle it is given, and it is never
// dereferenced.
HMIDIOUT const deviceHandle = reinterpret_cast<HMIDIOUT>(0x5A5A);
volatile LONG g_messages = 0;
DWORD_PTR g_callback = 0;   // the sequencer's, between open and close
DWORD_PTR g_instance = 0;

using DeviceCallback = void(CALLBACK*)(HMIDIOUT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR);

MMRESULT WINAPI getDevCaps(UINT_PTR, LPMIDIOUTCAPSA caps, UINT capsBytes)
{
    if (caps == nullptr || capsBytes < sizeof *caps)
        return MMSYSERR_INVALPARAM;
    std::memset(caps, 0, sizeof *caps);
    std::strcpy(caps->szPname, "soak device");
    caps->wTechnology = MOD_MAPPER;
    caps->wVoices = 16;
    caps->wNotes = 128;
    caps->wChannelMask = 0xFFFF;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI open(LPHMIDIOUT out, UINT, DWORD_PTR callback, DWORD_PTR instance, DWORD flags)
{
    *out = deviceHandle;
    // Only a function callback is kept. For a window, thread, event or no callback at all, 0 is
    // stored and no notification is sent.
    g_callback = (flags & CALLBACK_TYPEMASK) == CALLBACK_FUNCTION ? callback : 0;
    g_instance = instance;
    // The callback runs on the caller's thread before open returns, so whatever it uses must be
    // ready before the device is opened.
    if (g_callback != 0)
        reinterpret_cast<DeviceCallback>(g_callback)(deviceHandle, MOM_OPEN, g_instance, 0, 0);
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI close(HMIDIOUT)
{
    // The close message needs the callback, which is therefore cleared only afterwards. g_instance
    // may keep its old value, as it is read only while a callback is set.
    if (g_callback != 0)
        reinterpret_cast<DeviceCallback>(g_callback)(deviceHandle, MOM_CLOSE, g_instance, 0, 0);
    g_callback = 0;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI reset(HMIDIOUT)
{
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI shortMsg(HMIDIOUT, DWORD)
{
    InterlockedIncrement(&g_messages);
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI longMsg(HMIDIOUT, LPMIDIHDR header, UINT)
{
    // A header that was not prepared is refused and left out of the count.
    if ((header->dwFlags & MHDR_PREPARED) == 0)
        return MIDIERR_UNPREPARED;
    InterlockedIncrement(&g_messages);
    // The buffer is finished before the call returns. No MOM_DONE is sent, so this flag is the
    // only sign of completion.
    header->dwFlags |= MHDR_DONE;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI prepareHeader(HMIDIOUT, LPMIDIHDR header, UINT)
{
    header->dwFlags |= MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI unprepareHeader(HMIDIOUT, LPMIDIHDR header, UINT)
{
    header->dwFlags &= ~MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

// The entries are matched by position, so their order must follow the fields of MidiOutCalls.
const MidiOutCalls deviceCalls = {
    getDevCaps,
    open,
    close,
    reset,
    shortMsg,
    longMsg,
    prepareHeader,
    unprepareHeader,
    timeGetDevCaps,
    timeBeginPeriod,
    timeEndPeriod,
    timeSetEvent,
    timeKillEvent,
};

} // namespace

// The counter and callback are shared by the whole file, so use one device at a time: making a
// second would zero the first one's count.
SoakMidiDevice::SoakMidiDevice() : m_previous(midiout::install(&deviceCalls))
{
    InterlockedExchange(&g_messages, 0);
}

SoakMidiDevice::~SoakMidiDevice()
{
    midiout::install(m_previous);
}

long SoakMidiDevice::messages() const
{
    // Exchanging 0 for 0 changes nothing and serves as an atomic read.
    return InterlockedCompareExchange(&g_messages, 0, 0);
}

} // namespace soak
