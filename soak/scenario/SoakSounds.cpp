// The soak loop's sounds: a voice of every format to its end on channel 0, as the text
// engine plays voices; a burst of effects on many channels at once; the looping music
// started, faded out by the worker and stopped; a MIDI file played on a sequencer of this
// DLL's own over the soak game's MIDI device.

#include "soak/scenario/SoakMidiDevice.h"
#include "soak/scenario/SoakScenes.h"

#include "demo/common/SampleScene.h"

#include "sound/music/FCMidi.h"

#include "core/threads/SharedWord.h"

#include <iterator>
#include <memory>

namespace soak {

namespace {

const int musicChannel = 1;
const int firstEffectChannel = 2;
const int effectChannels = 24;

// Counts the ends of the channels it listens to.
class EndCounter : public FCWaveNotify {
public:
    EndCounter() : m_ends(0), m_event(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~EndCounter() override { CloseHandle(m_event); }
    EndCounter(const EndCounter&) = delete;
    EndCounter& operator=(const EndCounter&) = delete;
    void onFinish(int) override
    {
        InterlockedIncrement(&m_ends);
        SetEvent(m_event);
    }
    // Waits until count ends were heard, limitMs at most; the ends heard.
    int waitFor(int count, DWORD limitMs)
    {
        const DWORD start = GetTickCount();
        while (InterlockedCompareExchange(&m_ends, 0, 0) < count && GetTickCount() - start < limitMs) {
            ResetEvent(m_event);
            if (InterlockedCompareExchange(&m_ends, 0, 0) < count)
                WaitForSingleObject(m_event, 100);
        }
        return InterlockedCompareExchange(&m_ends, 0, 0);
    }

private:
    volatile LONG m_ends;
    HANDLE m_event;   // owned; set at each end
};

int playVoices(FCScenario* scenario)
{
    int ended = 0;
    for (const char* file : voiceFiles)
        ended += sample::speak(scenario, file);
    return ended;
}

int playBurst(FCWaveDevice& device, int loopNumber)
{
    EndCounter ends;
    for (int i = 0; i < effectChannels; ++i) {
        const int channel = firstEffectChannel + i;
        device.load(channel, voiceFiles[(i + loopNumber) % std::size(voiceFiles)], 0, 0, -1, 20, nullptr, 0, 0, 0, 0);
        FCCriticalSectionLock lock(device.m_listLock);
        device.m_channels[channel].m_finishListener = &ends;
        device.m_channels[channel].setVolume(96, 96);
    }
    for (int i = 0; i < effectChannels; ++i)
        device.play(firstEffectChannel + i, true);
    const int heard = ends.waitFor(effectChannels, 10000);
    for (int i = 0; i < effectChannels; ++i)
        device.stop(firstEffectChannel + i);
    FCCriticalSectionLock lock(device.m_listLock);
    for (int i = 0; i < effectChannels; ++i)
        device.m_channels[firstEffectChannel + i].m_finishListener = nullptr;
    return heard;
}

void playMusic(FCWaveDevice& device)
{
    device.load(musicChannel, musicFile, FCWaveChannel::loopFlag, 0, -1, 20, nullptr, 0, 0, 0, 0);
    device.m_channels[musicChannel].setVolume(160, 160);
    device.play(musicChannel, true);
    Sleep(200);
    const unsigned fadeMs = 300;
    device.m_thread.postMessage(FCWaveDevice::msgFade, musicChannel | fadeMs << 16, 0);
    Sleep(fadeMs + 100);
    device.stop(musicChannel);
}

long playMidi()
{
    SoakMidiDevice midiDevice;
    auto midi = std::make_unique<FCMidi>();
    midi->m_fileName = midiFile;
    shared::setBits(midi->m_flags, FCMidi::flagLoop);
    midi->postMessage(FCMidi::msgPlay, 0, 0, true);
    Sleep(400);
    midi->postMessage(FCMidi::msgMasterVolume, 50, 0, true);
    midi->stop(FCMidi::modeFadeOut, 100);
    Sleep(150);
    midi->stop(0, 0);
    midi.reset();
    return midiDevice.messages();
}

} // namespace

void runSounds(Loop& loop)
{
    FCWaveDevice& device = loop.scenario->m_waveDevice;
    if (!device.m_devicePresent) {
        loop.note("no sound device");
    } else {
        loop.note("voices " + std::to_string(playVoices(loop.scenario)));
        loop.note("burst " + std::to_string(playBurst(device, loop.number)));
        playMusic(device);
        loop.note("music");
    }
    loop.note("midi " + std::to_string(playMidi()));
}

} // namespace soak
