#include "sound/music/FCMidiTrack.h"

#include "sound/music/FCMidi.h"
#include "sound/music/MidiOutCalls.h"

#include "sound/midi/MidiMetaText.h"
#include "sound/midi/MidiTrackWalker.h"
#include "sound/midi/StandardMidiFile.h"

#include "core/threads/SharedWord.h"
#include "core/FCHeap.h"

#include <cstring>

namespace {

const DWORD stillPlayingRetryMs = 10;
// How long a header may still be playing before the device is reset: a system-exclusive
// message that fills the buffer takes about 1.3 s at MIDI's 3125 bytes a second.
const DWORD sendingPatienceMs = 1500;
// After a stop, which has reset the device, every header should come back at once.
const DWORD stoppedPatienceMs = 50;
// A device that still holds the header after its reset is given up on after this.
const DWORD afterResetPatienceMs = 100;

static_assert(static_cast<size_t>(MidiTrackWalker::sysExBufferBytes)
        == static_cast<size_t>(FCMidiTrack::sysExBufferBytes),
    "the walker skips what the buffer cannot hold");

// What a track's walk sends goes to its sequencer; meta events go to the trace.
class TrackSends final : public MidiEventSink {
public:
    explicit TrackSends(FCMidiTrack& track) : m_track(track) {}

    int sendShort(uint32_t message) override { return m_track.m_sequencer->sendShort(message); }
    int sendLong(bool withSysExStatus, const uint8_t* data, size_t count) override
    {
        return m_track.sendSysEx(withSysExStatus, data, count);
    }
    void setTempo(uint32_t quarterNotesPerMinute) override { m_track.m_sequencer->setTempo(quarterNotesPerMinute); }
    void metaEvent(uint8_t type, const uint8_t* data, size_t count) override
    {
        OutputDebugStringA(midimeta::describe(type, data, count).c_str());
    }

private:
    FCMidiTrack& m_track;   // borrowed from the caller
};

} // namespace

FCMidiTrack::FCMidiTrack() : m_sequencer(nullptr), m_chunk(nullptr), m_sysEx()
{
}

FCMidiTrack::~FCMidiTrack()
{
    freeSysExBuffer();
}

HMIDIOUT FCMidiTrack::device() const
{
    return m_sequencer != nullptr ? shared::load(m_sequencer->m_midiOut) : nullptr;
}

void FCMidiTrack::attach(FCMidi* sequencer, const uint8_t* chunk)
{
    m_sequencer = sequencer;
    m_chunk = chunk;
    m_live.reset(standardmidi::chunkData(chunk));
    if (m_sysEx.lpData == nullptr) {
        m_sysEx.lpData = static_cast<LPSTR>(FCHeap::malloc(sysExBufferBytes, FCHeap::throwOnFailure));
        m_sysEx.dwBufferLength = sysExBufferBytes;
    }
    midiout::calls().prepareHeader(device(), &m_sysEx, sizeof m_sysEx);
}

bool FCMidiTrack::playUntil(uint32_t dueTick)
{
    if (m_chunk == nullptr)
        return false;
    TrackSends sends(*this);
    return MidiTrackWalker(m_live, standardmidi::chunkEnd(m_chunk), sends).playUntil(dueTick);
}

bool FCMidiTrack::waitUnprepared(DWORD patienceMs)
{
    const DWORD started = GetTickCount();
    while (midiout::calls().unprepareHeader(device(), &m_sysEx, sizeof m_sysEx) == MIDIERR_STILLPLAYING) {
        if (GetTickCount() - started >= patienceMs)
            return false;
        Sleep(stillPlayingRetryMs);
    }
    return true;
}

bool FCMidiTrack::unprepareSysEx(DWORD patienceMs)
{
    if (waitUnprepared(patienceMs))
        return true;
    // A reset gives every header back; a device that keeps this one even then is stuck,
    // and waiting for it would hang the music, its stop and the program's end.
    {
        FCCriticalSectionLock lock(m_sequencer->m_deviceLock);
        midiout::calls().reset(device());
    }
    return waitUnprepared(afterResetPatienceMs);
}

void FCMidiTrack::freeSysExBuffer()
{
    if (m_sysEx.lpData == nullptr)
        return;
    // A buffer the device still holds is left to it rather than freed under it.
    if (unprepareSysEx(stoppedPatienceMs))
        FCHeap::free(m_sysEx.lpData, 0);
    m_sysEx = MIDIHDR();
}

int FCMidiTrack::sendSysEx(bool withSysExStatus, const uint8_t* data, size_t count)
{
    const size_t total = count + (withSysExStatus ? 1 : 0);
    if (m_sysEx.lpData == nullptr || total > sysExBufferBytes)
        return MidiEventSink::sent;
    // The buffer cannot be written while a stuck device still holds it: the message is dropped.
    if (!unprepareSysEx(sendingPatienceMs))
        return MidiEventSink::sent;
    BYTE* buffer = reinterpret_cast<BYTE*>(m_sysEx.lpData);
    if (withSysExStatus)
        *buffer++ = 0xF0;
    std::memcpy(buffer, data, count);
    m_sysEx.dwBufferLength = static_cast<DWORD>(total);
    m_sysEx.dwBytesRecorded = static_cast<DWORD>(total);
    m_sysEx.dwFlags = 0;
    midiout::calls().prepareHeader(device(), &m_sysEx, sizeof m_sysEx);
    return static_cast<int>(m_sequencer->sendLong(&m_sysEx));
}
