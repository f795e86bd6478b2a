#pragma once
// The MIDI sequencer: plays a Standard MIDI file on the MIDI mapper for background music.
// One is embedded in the scenario object; scenario DLLs set the file name, the loop flag
// and the loop point in it and post the play command, so the fields keep their order.
//
// Threads: the player thread takes the commands (thread messages) and opens, plays and
// closes; the multimedia timer's callback advances the clock and sends the due events
// every period; the scenario thread posts commands. The clock lock guards the clock, the
// volume and the track cursors during a tick; the device lock guards every send; the clock
// lock is always taken first. The flags word is shared by all three: shared:: only.
//
// Without a MIDI device there is no thread and every command is a no-op. The midiOut and
// timer calls go through midiout::calls() (MidiOutCalls.h).

#include "sound/music/FCMidiChannel.h"
#include "sound/music/FCMidiTrack.h"

#include "sound/midi/MidiClock.h"
#include "sound/midi/MidiVolume.h"

#include "core/threads/FCCriticalSection.h"
#include "core/threads/FCEvent.h"
#include "core/threads/FCThread.h"
#include "core/text/FCString.h"
#include "core/LayoutCheck.h"

#include "core/Win32.h"

#include <mmsystem.h>

#include <cstdint>

class FCMidi {
public:
    // Thread messages of the player thread. The quit and the resend come only from the
    // sequencer's own code, noted (core/threads/OwnMessages.h); the others from scenario
    // code too.
    enum : UINT {
        msgQuit = 0x5E0,           // immediate stop, then the thread ends
        msgPlay = 0x5E1,           // wParam: mode; lParam: milliseconds of the fade-in (mode 4)
        msgStop = 0x5E2,           // wParam: mode; lParam: milliseconds of the fade-out (mode 5)
        msgMasterVolume = 0x5E4,   // wParam: 0 .. 100
        msgResend = 0x5E5,         // the channel states go out again after a loop restart
    };
    // Bits of m_flags.
    enum : int {
        flagLoop = 0x1,              // set by the scenario code: loop at the end
        flagRestartWaiting = 0x2,    // ticks wait until the channel states went out again
        flagStopRequested = 0x100,   // the timer asked for a stop; ticks wait for it
    };
    enum : int { modeFadeIn = 4, modeFadeOut = 5 };
    enum : int { channelCount = 16, defaultPeriodMs = 16 };

    FCMidi();
    virtual ~FCMidi();   // the only slot

    // Resets the command-done event and posts to the player thread while it runs; with
    // wait, until the command is done. False when nothing was posted (then nothing waits).
    bool postMessage(UINT message, WPARAM wParam, LPARAM lParam, bool wait);
    // With a device: the stop command, waited for.
    void stop(int mode, int milliseconds);
    // From the timer: sets flagStopRequested and posts the stop without waiting.
    void requestStop();

    // The player thread's side.
    void loadMidi(const char* path);
    void unloadMidi();
    void play(int mode, int milliseconds);
    void stopPlayback(int mode, int milliseconds);
    void setMasterVolume(int volume);
    void resendChannels();
    bool openDevice();
    void closeDevice();
    bool startTimer();
    void stopTimer();
    bool isTimerBusy();

    // The timer's side: one tick, and what it calls.
    void onTimer();
    void setTempo(uint32_t quarterNotesPerMinute);
    bool stepFade();   // true when a fade-out has reached 0
    void restartLoop();
    void saveLoopState();
    void restoreLoopState();

    // Sends, under the device lock and only while the device is open; midiOut's answer.
    MMRESULT sendShort(uint32_t message);
    MMRESULT sendLong(MIDIHDR* header);
    // Records a channel message in its channel's state and scales a controller-7 value on
    // its way out; false for a data byte where a status belongs.
    bool rememberChannelMessage(uint32_t& message);
    uint32_t scaleVolume(uint32_t value) const { return m_volume.scale(value); }

    static void CALLBACK midiOutProc(HMIDIOUT out, UINT message, DWORD_PTR instance, DWORD_PTR parameter1,
        DWORD_PTR parameter2);
    static void CALLBACK timerProc(UINT timerId, UINT message, DWORD_PTR user, DWORD_PTR, DWORD_PTR);

    // Fields in the fixed order; scenario code reads and writes them directly. Words marked
    // shared are read by other threads than their writers: shared::load and shared:: writes.
    // clang-format off
    UINT m_periodMs;                                  // the timer period, 16
    TIMECAPS m_timerCaps;                             // read at construction
    UINT m_timerId;                                   // shared; 0 when no timer runs
    FCEvent m_idle;                                   // manual reset, created set; reset during a tick
    int m_devicePresent;                              // 1: the MIDI mapper answered at construction
    MIDIOUTCAPSA m_caps;                              // of the MIDI mapper
    FCEvent m_deviceEvent;                            // manual reset; set on MOM_OPEN and MOM_CLOSE
    HMIDIOUT m_midiOut;                               // shared; owned while open, null while closed
    FCCriticalSection m_clockLock;                    // the clock, the volume and the track cursors
    FCThread m_thread;                                // the player thread
    int m_flags;                                      // shared: flag* bits
    FCMidiTrack* m_tracks;                            // owned array (new[]) over m_image
    int m_trackCount;
    BYTE* m_image;                                    // owned FCHeap block: the whole file
    int m_division;                                   // ticks per quarter note, from the header
    MidiVolume m_volume;                              // master volume and fade; under m_clockLock
    int m_loopPointMs;                                // playing time to restart at; set by the scenario code
    int m_loopPointReached;                           // the states at the loop point are saved
    FCEvent m_threadEnded;                            // manual reset; set when the player thread ends
    FCMidiChannel m_channels[channelCount];           // as last sent
    MidiClock m_clock;                                // under m_clockLock
    FCMidiChannel m_savedChannels[channelCount];      // at the loop point
    MidiClock m_savedClock;                           // at the loop point
    FCCriticalSection m_deviceLock;                   // around every send
    FCString m_fileName;                              // set by the scenario code before it posts play
    FCEvent m_commandDone;                            // manual reset; set by the player thread after each command
    // clang-format on

private:
    FCMidi(const FCMidi&) = delete;
    FCMidi& operator=(const FCMidi&) = delete;

    static unsigned __stdcall threadProcedure(void* sequencer);
    unsigned threadLoop();
    // One command; false for a message the thread does not take.
    bool handleCommand(const MSG& message);
    bool anyTrackPlaysFromLoopPoint() const;

    friend struct LayoutCheck<FCMidi>;
};
template<> struct LayoutCheck<FCMidi> {
    LAYOUT_SIZE(FCMidi, 1960);
    LAYOUT_OFFSET(FCMidi, m_periodMs, 4);
    LAYOUT_OFFSET(FCMidi, m_timerCaps, 8);
    LAYOUT_OFFSET(FCMidi, m_timerId, 16);
    LAYOUT_OFFSET(FCMidi, m_idle, 20);
    LAYOUT_OFFSET(FCMidi, m_devicePresent, 28);
    LAYOUT_OFFSET(FCMidi, m_caps, 32);
    LAYOUT_OFFSET(FCMidi, m_deviceEvent, 84);
    LAYOUT_OFFSET(FCMidi, m_midiOut, 92);
    LAYOUT_OFFSET(FCMidi, m_clockLock, 96);
    LAYOUT_OFFSET(FCMidi, m_thread, 128);
    LAYOUT_OFFSET(FCMidi, m_flags, 144);
    LAYOUT_OFFSET(FCMidi, m_tracks, 148);
    LAYOUT_OFFSET(FCMidi, m_trackCount, 152);
    LAYOUT_OFFSET(FCMidi, m_image, 156);
    LAYOUT_OFFSET(FCMidi, m_division, 160);
    LAYOUT_OFFSET(FCMidi, m_volume, 164);
    LAYOUT_OFFSET(FCMidi, m_loopPointMs, 180);
    LAYOUT_OFFSET(FCMidi, m_loopPointReached, 184);
    LAYOUT_OFFSET(FCMidi, m_threadEnded, 188);
    LAYOUT_OFFSET(FCMidi, m_channels, 196);
    LAYOUT_OFFSET(FCMidi, m_clock, 1028);
    LAYOUT_OFFSET(FCMidi, m_savedChannels, 1052);
    LAYOUT_OFFSET(FCMidi, m_savedClock, 1884);
    LAYOUT_OFFSET(FCMidi, m_deviceLock, 1908);
    LAYOUT_OFFSET(FCMidi, m_fileName, 1940);
    LAYOUT_OFFSET(FCMidi, m_commandDone, 1952);
};
