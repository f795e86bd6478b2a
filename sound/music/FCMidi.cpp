// FCMidi: construction and destruction, the commands and the player thread.

#include "sound/music/FCMidi.h"

#include "sound/music/MidiOutCalls.h"

#include "core/threads/OwnMessages.h"
#include "core/threads/SharedWord.h"
#include "core/Diagnostic.h"

#include <exception>

namespace {

const char threadWhere[] = "FCMidi - threadLoop";

// What a command lets out is reported and the thread goes on.
template<class Work> void runReported(Work work)
{
    // An exception leaving the thread procedure would end the process; caught here, it also lets
    // the caller go on to clear its flags and signal completion.
    try {
        work();
    } catch (...) {
        reportFaultOnce(std::current_exception(), threadWhere, nullptr);
    }
}

} // namespace

FCMidi::FCMidi()
    : m_periodMs(defaultPeriodMs), m_timerCaps(), m_timerId(0), m_devicePresent(0), m_caps(), m_midiOut(nullptr),
      m_flags(0), m_tracks(nullptr), m_trackCount(0), m_image(nullptr), m_division(0), m_loopPointMs(0),
      m_loopPointReached(0)
{
    for (int n = 0; n < channelCount; ++n) {
        m_channels[n].setChannel(n);
        m_savedChannels[n].setChannel(n);
    }
    m_idle.create(TRUE, TRUE);
    m_deviceEvent.create(TRUE, FALSE);
    m_threadEnded.create(TRUE, TRUE);
    m_commandDone.create(TRUE, FALSE);
    const MidiOutCalls& calls = midiout::calls();
    m_devicePresent = calls.getDevCaps(MIDI_MAPPER, &m_caps, sizeof m_caps) == MMSYSERR_NOERROR ? 1 : 0;
    if (!m_devicePresent)
        return;
    calls.timeGetDevCaps(&m_timerCaps, sizeof m_timerCaps);
    calls.timeBeginPeriod(m_timerCaps.wPeriodMin);
    // Reset before the start, so that a thread ending at once cannot have its signal wiped out; a
    // failed start sets the event again.
    m_threadEnded.reset();
    if (!m_thread.start(&threadProcedure, this, 0))
        m_threadEnded.set();
}

FCMidi::~FCMidi()
{
    stop(0, 0);
    if (m_devicePresent) {
        m_threadEnded.reset();
        // Waits only when the quit was posted, since otherwise nothing would set the event again.
        if (ownMessages::post(m_thread, msgQuit, 0, 0))
            m_threadEnded.wait(INFINITE);
        midiout::calls().timeEndPeriod(m_timerCaps.wPeriodMin);
    }
    // Comes after the wait, because the player thread works on the tracks and the file image until
    // it ends.
    unloadMidi();
}

bool FCMidi::postMessage(UINT message, WPARAM wParam, LPARAM lParam, bool wait)
{
    // Must come before the post: a quick thread could finish first, and a later reset would erase
    // its signal and leave the wait hanging.
    m_commandDone.reset();
    if (!m_thread.postMessage(message, wParam, lParam))
        return false;
    if (wait)
        m_commandDone.wait(INFINITE);
    return true;
}

void FCMidi::stop(int mode, int milliseconds)
{
    if (m_devicePresent)
        postMessage(msgStop, static_cast<WPARAM>(mode), static_cast<LPARAM>(milliseconds), true);
}

void FCMidi::requestStop()
{
    // Set before posting, because the player thread clears the bit after the stop; in the other
    // order it could be set after that clearing and hold the ticks back.
    shared::setBits(m_flags, flagStopRequested);
    postMessage(msgStop, 0, 0, false);
}

unsigned __stdcall FCMidi::threadProcedure(void* sequencer)
{
    return static_cast<FCMidi*>(sequencer)->threadLoop();
}

bool FCMidi::handleCommand(const MSG& message)
{
    const int mode = static_cast<int>(message.wParam);
    const int milliseconds = static_cast<int>(message.lParam);
    switch (message.message) {
    case msgQuit:
        if (!ownMessages::take(message))
            return false;
        runReported([this] { stopPlayback(0, 0); });
        return true;
    case msgPlay:
        runReported([this, mode, milliseconds] { play(mode, milliseconds); });
        return true;
    case msgStop:
        runReported([this, mode, milliseconds] { stopPlayback(mode, milliseconds); });
        // Reached even when the stop threw, as runReported() swallows the exception.
        shared::clearBits(m_flags, flagStopRequested);
        return true;
    case msgMasterVolume:
        runReported([this, mode] { setMasterVolume(mode); });
        return true;
    case msgResend:
        if (!ownMessages::take(message))
            return false;
        runReported([this] { resendChannels(); });
        shared::clearBits(m_flags, flagRestartWaiting);
        return true;
    default:
        return false;
    }
}

unsigned FCMidi::threadLoop()
{
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.hwnd != nullptr)
            continue;
        if (!handleCommand(message))
            continue;
        // Seen only for a quit that ownMessages::take() accepted; a refused one was skipped above.
        if (message.message == msgQuit)
            break;
        m_commandDone.set();
    }
    // Releases a waiting sender however the loop ended. m_threadEnded is set last because the
    // destructor may go on from then, so no member may be touched after it.
    m_commandDone.set();
    m_threadEnded.set();
    return 0;
}
