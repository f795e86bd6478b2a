#pragma once
// The engine's one sound output: a waveOut stream of 44.1 kHz 16-bit stereo fed by a
// worker thread that mixes up to 64 channels into it, eight blocks of 8192 bytes (about
// 371 ms) queued ahead. One device is embedded in the scenario object; scenario DLLs work
// on it directly, so the fields keep their order.
//
// Threads: the scenario thread loads, plays and stops (and primes the stream at start);
// the worker mixes, decodes ahead, runs the channels' timers, fades and delayed starts,
// and closes; the waveOut callback only posts and sets events. The channel-list lock
// guards the active list and the whole of every mix; a channel's queue lock is only ever
// taken inside it. The record lock guards the three record lists.

#include "sound/device/FCWaveChannel.h"
#include "sound/device/FCWaveRecData.h"

#include "core/containers/FCXList.h"
#include "core/threads/FCCriticalSection.h"
#include "core/threads/FCEvent.h"
#include "core/threads/FCThread.h"
#include "core/threads/SharedWord.h"
#include "core/LayoutCheck.h"

#include "core/Win32.h"

#include <mmsystem.h>

#include <cstdint>

class FCWaveDevice {
public:
    enum : int { channelCount = 64, headerCount = 8 };
    // Thread messages of the worker; the first two come only from the device's own code,
    // noted (core/threads/OwnMessages.h), the others from scenario code too.
    enum : UINT {
        msgBufferDone = 0x3BD,     // wParam: the WAVEHDR that waveOut returned; from the callback
        msgClose = 0x622,          // close the stream and end the worker; from stopThread
        msgFade = 0x623,           // wParam: channel | ms << 16; lParam: left << 16 | right
        msgDelayedStart = 0x624,   // wParam: channel; lParam: seconds
    };

    // Opens the stream and starts the worker when the wave mapper has a device; without one
    // the object is inert: play and stop do nothing. A stream that fails to open shows its
    // box from the worker after the constructor has gone on.
    FCWaveDevice();
    virtual ~FCWaveDevice();   // the only slot

    void start();        // starts the worker and primes the stream; nothing while it runs
    void stopThread();   // asks the worker to close and waits for its end
    void freeBuffers();

    // Prepares a sound on a channel (0 .. 63; others are ignored): see FCWaveChannel::open.
    // A type of -1 recognises the file. It neither starts the sound nor lists the channel.
    void load(int channel, const char* path, unsigned flags, int count, int type, int bufferTenths,
        const FCWaveOptions* options, int scrambleOff, int scrambleWords, uint32_t scrambleKey, int startOffset);
    // Starts a loaded channel (rewound first when asked) and lists it once, last.
    void play(int channel, bool rewind);
    // Stops a channel by request; a negative index stops every channel.
    void stop(int channel);
    void stopAll();
    // Before a scenario DLL is freed. Its code, which carries its own copy of these classes,
    // may have made objects the device keeps (a channel's decoder and queue nodes, the
    // active list's nodes), whose tables point into it. Channels holding such a decoder or
    // node are stopped and closed while the DLL is still loaded; the active list is made
    // anew by this module's code; every other channel plays on.
    void releaseModule(HMODULE module);

    // The worker's side.
    bool open();
    void close();
    void closeDevice();
    bool checkError(MMRESULT result, const char* context);
    bool output(WAVEHDR* header);
    void refill(WAVEHDR* header);
    // One output block of 4096 samples into out, under the channel-list lock.
    void mix(int16_t* out);
    static void CALLBACK waveOutProc(HWAVEOUT handle, UINT message, DWORD_PTR instance, DWORD_PTR parameter1,
        DWORD_PTR parameter2);
    unsigned threadLoop();
    // WM_TIMER on the worker: the first listed channel whose timer it is takes it; a timer
    // that no channel claims is killed.
    void offerTimer(UINT_PTR id);

    // Recording: every block written while m_recording is set is copied into a free record.
    FCWaveRecData* takeFreeRecord();
    void queueRecord(FCWaveRecData* record);
    void record(const WAVEHDR* header);

    // Fields in the fixed order; scenario code reads and writes them directly. Words marked
    // shared are read by other threads than their writers: shared::load and shared::store only.
    bool m_devicePresent;             // the wave mapper answered, with a device, at construction
    bool m_threadRunning;             // shared; written by start and by the worker, read by the callback
    bool m_showErrorBoxes;            // 1: waveOut errors are shown in a box
    bool m_mute;                      // shared; set by scenario code: every block is silence
    HWAVEOUT m_waveOut;               // owned stream; null while closed
    WAVEFORMATEX m_format;            // 44.1 kHz 16-bit stereo PCM
    WAVEOUTCAPSA m_caps;              // of the wave mapper
    WAVEHDR m_headers[headerCount];   // each over an 8192-byte FCHeap buffer (owned)
    FCThread m_thread;                // the worker
    int32_t* m_accumulator;           // owned (FCHeap): 4096 words, one per output sample
    FCEvent m_ackEvent;               // manual reset; the worker's acknowledge
    FCEvent m_deviceEvent;            // manual reset; set by the callback on open and close
    FCWaveChannel m_channels[channelCount];
    FCXList<FCWaveChannel> m_active;  // borrowed channels that play, in the order started
    FCCriticalSection m_listLock;     // the active list and every mix
    FCXList<FCWaveRecData> m_records;       // the caller's; never touched by the device
    FCXList<FCWaveRecData> m_freeRecords;   // the pool recording takes from
    FCXList<FCWaveRecData> m_recorded;      // recorded blocks in order; not owned by the list
    FCCriticalSection m_recordLock;   // the three record lists
    bool m_recording;                 // shared; set by scenario code

private:
    FCWaveDevice(const FCWaveDevice&) = delete;
    FCWaveDevice& operator=(const FCWaveDevice&) = delete;

    static unsigned __stdcall threadProcedure(void* device);
    // Waits for the worker's acknowledge, or for its end should it end without one.
    void waitForWorker();
    void handleMessage(const MSG& message);
    // The device's own block at that address while waveOut does not hold it; else null.
    WAVEHDR* returnedHeader(WPARAM address);
    void removeFromActive(FCWaveChannel* channel);
    // The listed channels, first to last, each once (the list holds each at most once).
    int activeChannels(FCWaveChannel* (&out)[channelCount]);

    friend struct LayoutCheck<FCWaveDevice>;
};
template<> struct LayoutCheck<FCWaveDevice> {
    LAYOUT_SIZE(FCWaveDevice, 11756);
    LAYOUT_OFFSET(FCWaveDevice, m_devicePresent, 4);
    LAYOUT_OFFSET(FCWaveDevice, m_mute, 7);
    LAYOUT_OFFSET(FCWaveDevice, m_waveOut, 8);
    LAYOUT_OFFSET(FCWaveDevice, m_format, 12);
    LAYOUT_OFFSET(FCWaveDevice, m_caps, 30);
    LAYOUT_OFFSET(FCWaveDevice, m_headers, 82);
    LAYOUT_OFFSET(FCWaveDevice, m_thread, 340);
    LAYOUT_OFFSET(FCWaveDevice, m_accumulator, 356);
    LAYOUT_OFFSET(FCWaveDevice, m_ackEvent, 360);
    LAYOUT_OFFSET(FCWaveDevice, m_deviceEvent, 368);
    LAYOUT_OFFSET(FCWaveDevice, m_channels, 376);
    LAYOUT_OFFSET(FCWaveDevice, m_active, 11640);
    LAYOUT_OFFSET(FCWaveDevice, m_listLock, 11652);
    LAYOUT_OFFSET(FCWaveDevice, m_records, 11684);
    LAYOUT_OFFSET(FCWaveDevice, m_freeRecords, 11696);
    LAYOUT_OFFSET(FCWaveDevice, m_recorded, 11708);
    LAYOUT_OFFSET(FCWaveDevice, m_recordLock, 11720);
    LAYOUT_OFFSET(FCWaveDevice, m_recording, 11752);
};
