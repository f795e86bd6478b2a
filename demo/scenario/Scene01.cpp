// The sample game's first scenario DLL: the prologue.

#include "../common/SampleGame.h"

#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"

#include <string>

namespace {

// Wakes the prologue when the sound on its channel has ended.
class SoundEnd : public FCWaveNotify {
public:
    SoundEnd() : m_ended(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~SoundEnd() override { CloseHandle(m_ended); }
    void onFinish(int) override { SetEvent(m_ended); }

    HANDLE m_ended;   // owned; manual reset
};

// Speaks the prologue's line on channel 0, as the text engine plays voices, and waits for
// the channel's end notice (10 s at most). False without a sound device or in time.
bool speakLine(FCScenario* scenario, const char* voiceFile)
{
    FCWaveDevice& device = scenario->m_waveDevice;
    if (!device.m_devicePresent)
        return false;
    const int voiceChannel = 0;
    SoundEnd end;
    device.load(voiceChannel, voiceFile, FCWaveChannel::callerFlag, 0, -1, 20, nullptr, 0, 0, 0, 0);
    {
        FCCriticalSectionLock lock(device.m_listLock);
        device.m_channels[voiceChannel].m_finishListener = &end;
    }
    device.play(voiceChannel, true);
    bool ended = WaitForSingleObject(end.m_ended, 10000) == WAIT_OBJECT_0;
    FCCriticalSectionLock lock(device.m_listLock);
    device.m_channels[voiceChannel].m_finishListener = nullptr;
    return ended;
}

} // namespace

SAMPLE_EXPORT void __cdecl prologue(FCScenario* scenario)
{
    FCOasys* host = scenario->m_host;
    int& runs = *scenario->m_registers.item(sample::regRunCount);
    ++runs;
    sample::trace(scenario, ("prologue run " + std::to_string(runs)).c_str());

    // The title screen until the player clicks, or for a second and a half.
    FCWindowRequest title(host);
    title.create("title screen", FCOasys::screenWindowTypeId, "", 1, FCRect(), nullptr, 0, 0);
    bool spoken = speakLine(scenario, "voice01.wav");
    sample::trace(scenario, spoken ? "prologue voice ended" : "prologue voice silent");
    int input = host->waitInput(15, FCOasys::inputModeEnterEscape, 0);
    sample::trace(scenario, ("prologue input " + std::to_string(input)).c_str());
    scenario->removeWindow("title screen");

    *scenario->m_stringRegisters.item(sample::strChapter) = "プロローグ";
    scenario->setSystemReg(sample::sysPrologueSeen, *scenario->m_systemRegisters.item(sample::sysPrologueSeen) + 1,
        true);

    scenario->m_nextEntry = "interlude";
    scenario->m_nextDll = "scene02.dll";
}
