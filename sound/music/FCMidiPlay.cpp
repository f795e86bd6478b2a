// FCMidi: loading, playing and stopping, the timer and its tick, fades and the loop point.

#include "sound/music/FCMidi.h"

#include "sound/music/MidiOutCalls.h"

#include "sound/midi/StandardMidiFile.h"

#include "core/files/FCFile.h"
#include "core/threads/OwnMessages.h"
#include "core/threads/SharedWord.h"
#include "core/Diagnostic.h"
#include "core/FCHeap.h"

#include <new>

namespace {

const char loadWhere[] = "FCMidi - loadMidi";
const long long maxFileBytes = 0x7FFFFFFF;

// Sets the idle event when a tick ends, however it ends, so that a stop never waits for a
// tick that is gone.
class TickScope {
public:
    explicit TickScope(FCEvent& idle) : m_idle(idle) { m_idle.reset(); }
    ~TickScope() { m_idle.set(); }

private:
    FCEvent& m_idle;   // borrowed from the sequencer
};

} // namespace

void FCMidi::unloadMidi()
{
    delete[] m_tracks;
    m_tracks = nullptr;
    m_trackCount = 0;
    freeHeapPointer(m_image);
    m_image = nullptr;
}

void FCMidi::loadMidi(const char* path)
{
    unloadMidi();
    FCFile file(path, OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    const long long size = file.bytesLeft();
    if (size > maxFileBytes)
        throw NotEnoughMemoryException(loadWhere);
    FCHeapBlock image(static_cast<size_t>(size) + 1, loadWhere);
    file.readExactly(image.get(), static_cast<DWORD>(size), loadWhere);
    BYTE* bytes = static_cast<BYTE*>(image.get());
    const StandardMidiLayout layout = standardmidi::readLayout(bytes, static_cast<size_t>(size));
    m_division = layout.division;
    FCMidiTrack* tracks = nullptr;
    if (!layout.chunks.empty()) {
        tracks = new (std::nothrow) FCMidiTrack[layout.chunks.size()];
        if (tracks == nullptr)
            throw NotEnoughMemoryException(loadWhere);
    }
    m_image = static_cast<BYTE*>(image.release());
    m_tracks = tracks;
    m_trackCount = static_cast<int>(layout.chunks.size());
    for (int i = 0; i < m_trackCount; ++i)
        m_tracks[i].attach(this, m_image + layout.chunks[static_cast<size_t>(i)]);
}

void FCMidi::play(int mode, int milliseconds)
{
    stopPlayback(0, 0);
    loadMidi(m_fileName.text());
    if (!openDevice())
        return;
    for (int n = 0; n < channelCount; ++n) {
        m_channels[n].setChannel(n);
        m_savedChannels[n].setChannel(n);
    }
    m_idle.set();
    {
        FCCriticalSectionLock lock(m_clockLock);
        m_clock.start();
        m_loopPointReached = 0;
        if (mode == modeFadeIn && milliseconds > 0)
            m_volume.startFadeIn(m_periodMs, milliseconds);
        else
            m_volume.endFade();
    }
    saveLoopState();
    startTimer();
}

void FCMidi::stopPlayback(int mode, int milliseconds)
{
    if (shared::load(m_midiOut) == nullptr)
        return;
    {
        FCCriticalSectionLock lock(m_clockLock);
        if (mode == modeFadeOut && milliseconds > 0 && m_volume.m_fadeLevel > 0) {
            // The music goes on and ends when the fade reaches 0.
            m_volume.startFadeOut(m_periodMs, milliseconds);
            return;
        }
    }
    stopTimer();
    for (FCMidiChannel& channel : m_channels)
        channel.allNotesOff(*this);
    {
        FCCriticalSectionLock lock(m_deviceLock);
        midiout::calls().reset(shared::load(m_midiOut));
    }
    for (int i = 0; i < m_trackCount; ++i)
        m_tracks[i].freeSysExBuffer();
    m_volume.endFade();
    closeDevice();
}

void FCMidi::setMasterVolume(int volume)
{
    {
        FCCriticalSectionLock lock(m_clockLock);
        m_volume.m_master = volume;
    }
    for (FCMidiChannel& channel : m_channels)
        sendShort(channel.controllerMessage(7, channel.m_volume));
}

void FCMidi::resendChannels()
{
    for (FCMidiChannel& channel : m_channels)
        channel.resend(*this);
}

bool FCMidi::openDevice()
{
    m_deviceEvent.reset();
    HMIDIOUT out = nullptr;
    const MMRESULT result = midiout::calls().open(&out, MIDI_MAPPER, reinterpret_cast<DWORD_PTR>(&midiOutProc),
        reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
    if (result != MMSYSERR_NOERROR)
        return false;
    m_deviceEvent.wait(INFINITE);
    shared::store(m_midiOut, out);
    return true;
}

void FCMidi::closeDevice()
{
    HMIDIOUT out = shared::load(m_midiOut);
    if (out == nullptr)
        return;
    m_deviceEvent.reset();
    {
        FCCriticalSectionLock lock(m_deviceLock);
        shared::store(m_midiOut, nullptr);
    }
    // A device that refuses to close sends no notice to wait for.
    if (midiout::calls().close(out) == MMSYSERR_NOERROR)
        m_deviceEvent.wait(INFINITE);
}

bool FCMidi::startTimer()
{
    stopTimer();
    m_idle.set();
    // Synchronous kill: no tick starts after timeKillEvent has returned, so a stop never
    // frees what a late tick would play.
    const UINT id = midiout::calls().timeSetEvent(m_periodMs, m_timerCaps.wPeriodMin, &timerProc,
        reinterpret_cast<DWORD_PTR>(this), TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
    if (id == 0) {
        {
            FCCriticalSectionLock lock(m_clockLock);
            m_volume.endFade();
        }
        closeDevice();
        return false;
    }
    shared::store(m_timerId, id);
    return true;
}

void FCMidi::stopTimer()
{
    const UINT id = shared::exchange(m_timerId, 0u);
    if (id != 0)
        midiout::calls().timeKillEvent(id);
    m_idle.wait(INFINITE);
}

bool FCMidi::isTimerBusy()
{
    return m_idle.wait(0) == WAIT_TIMEOUT;
}

void CALLBACK FCMidi::timerProc(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR)
{
    // Nothing may unwind into the system's timer thread, and nothing there would take it.
    try {
        reinterpret_cast<FCMidi*>(user)->onTimer();
    } catch (const Diagnostic& failure) {
        OutputDebugStringA("FCMidi - onTimer: ");
        OutputDebugStringA(failure.message());
        OutputDebugStringA("\n");
    } catch (...) {
        OutputDebugStringA("FCMidi - onTimer: an exception was dropped\n");
    }
}

void FCMidi::onTimer()
{
    if ((shared::load(m_flags) & flagStopRequested) != 0 || isTimerBusy())
        return;
    TickScope tick(m_idle);
    if ((shared::load(m_flags) & flagRestartWaiting) != 0)
        return;
    FCCriticalSectionLock lock(m_clockLock);
    m_clock.advance(m_periodMs, static_cast<uint32_t>(m_division));
    if (stepFade()) {
        requestStop();
        return;
    }
    const uint32_t dueTick = m_clock.dueTick();
    const bool reachesLoopPoint = !m_loopPointReached && static_cast<long long>(m_clock.m_elapsedMs) >= m_loopPointMs;
    if (reachesLoopPoint) {
        saveLoopState();
        m_loopPointReached = 1;
    }
    bool playing = false;
    for (int i = 0; i < m_trackCount; ++i) {
        if (reachesLoopPoint)
            m_tracks[i].saveLoopState();
        if (m_tracks[i].playUntil(dueTick))
            playing = true;
    }
    if (playing)
        return;
    // A loop with nothing to play from its loop point would restart every tick for ever.
    if ((shared::load(m_flags) & flagLoop) != 0 && anyTrackPlaysFromLoopPoint())
        restartLoop();
    else
        requestStop();
}

void FCMidi::setTempo(uint32_t quarterNotesPerMinute)
{
    FCCriticalSectionLock lock(m_clockLock);
    m_clock.setTempo(quarterNotesPerMinute);
}

bool FCMidi::stepFade()
{
    const MidiVolume::Step step = m_volume.step();
    if (step != MidiVolume::Step::still)
        setMasterVolume(m_volume.m_master);
    return step == MidiVolume::Step::fadedOut;
}

bool FCMidi::anyTrackPlaysFromLoopPoint() const
{
    for (int i = 0; i < m_trackCount; ++i) {
        if (m_tracks[i].playsFromLoopPoint())
            return true;
    }
    return false;
}

void FCMidi::restartLoop()
{
    // The notes that sound at the loop's end would hang on over the restart.
    for (FCMidiChannel& channel : m_channels)
        channel.allNotesOff(*this);
    restoreLoopState();
    // A running fade goes on from where it is: back at full volume a fade-out would start
    // again and a fade-in would jump to its end.
    if (m_volume.m_fadeStep == 0)
        m_volume.m_fadeLevel = MidiVolume::full;
    for (int i = 0; i < m_trackCount; ++i)
        m_tracks[i].restoreLoopState();
    shared::setBits(m_flags, flagRestartWaiting);
    m_commandDone.reset();
    ownMessages::post(m_thread, msgResend, 0, 0);
}

void FCMidi::saveLoopState()
{
    for (int n = 0; n < channelCount; ++n)
        m_savedChannels[n].copyFrom(m_channels[n]);
    m_savedClock = m_clock;
}

void FCMidi::restoreLoopState()
{
    for (int n = 0; n < channelCount; ++n)
        m_channels[n].copyFrom(m_savedChannels[n]);
    m_clock = m_savedClock;
}
