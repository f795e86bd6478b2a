#pragma once
// One of the wave device's 64 sound slots: the decoder of the sound loaded into it, a ring
// of decoded blocks between the decoder and the mixer (free -> filled -> mixer -> free),
// the channel's gains, fade, loop, repeat and replay rules, its echo, and two listeners.
// The channel records lie inside the device and scenario DLLs work on them directly, so the
// fields keep their order and the flag bits their meaning.
//
// Threads: open, start, stop, rewind and close come on the scenario thread; fill, mixTo,
// onTimer, fade and setDelayTimer on the device's worker. The queue lock guards the queues,
// the gains and every decoder call; the device's channel-list lock, when held, is taken
// first. Timers are thread timers of the worker: a stop on the scenario thread forgets its
// timer and the worker kills it when it next fires.

#include "sound/device/FCWaveBuffer.h"
#include "sound/device/FCWaveNotify.h"

#include "core/containers/FCXQue.h"
#include "core/threads/FCCriticalSection.h"
#include "core/threads/FCEvent.h"
#include "core/LayoutCheck.h"

#include "core/Win32.h"

#include <cstdint>

class FCWaveDecoder;
class UxFFT;

// The options record of an open; all fields 32-bit.
struct FCWaveOptions {
    enum : int { echoBit = 0x1, effectABit = 0x10, effectBBit = 0x20 };

    int m_bits;            // echoBit, effectABit, effectBBit
    int m_echoDelay;       // frames
    int m_echoLevel;       // 0 .. 256, /256
    int m_echoTaps;
    int m_effectA;
    int m_effectB;
};
template<> struct LayoutCheck<FCWaveOptions> {
    LAYOUT_SIZE(FCWaveOptions, 24);
};

class FCWaveChannel {
public:
    enum : unsigned {
        wholeDecodeFlag = 0x1,        // decode the whole sound at open
        loopFlag = 0x2,               // rewind at the end; count = extra plays, 0 = endless
        replayFlag = 0x4,             // wait (count mod 10) + 1 s first, then count s after every end
        callerFlag = 0x8,             // the caller's; not examined (voices)
        echoFlag = 0x100,             // from the options
        effectsMask = 0xFF00,         // any: the effects step runs on every decoded block
        effectAFlag = 0x1000,         // from the options
        effectBFlag = 0x2000,         // from the options
        lowPassMask = 0xF000,         // any: the low-pass effect instead of history and echo
        endedFlag = 0x4000000,        // the decoder has no more data
        playingFlag = 0x8000000,
        drainedFlag = 0x40000000,     // no block when the mixer asked, or a delayed start pending
        closedFlag = 0x80000000,      // set by open and close, cleared by start
        waitingMask = 0xF0000000,     // any: the mixer passes over the channel
        clearedByStartMask = 0xF8000000,
    };
    enum : int {
        historyBlockCount = 10,
        defaultPrebufferTenths = 20,
        unlimited = 0x7FFFFFFF,
        replayRefillBlocks = 8,
    };
    // What mixTo answers.
    enum : int { mixEnded = 0, mixAdded = 1, mixWaiting = 2 };

    FCWaveChannel();
    virtual ~FCWaveChannel();   // the only slot

    // Loads a sound; see the device's load. A type of -1 is recognised from the file; a
    // negative result shows the box that names the file and leaves the channel closed
    // without a decoder.
    void open(int index, const char* path, unsigned flags, int count, int type, int prebufferTenths,
        int decoderOpenArgument, const FCWaveOptions* options, int scrambleOff, int scrambleWords,
        uint32_t scrambleKey, int startOffset);
    // The kind of a sound file by its extension ("v", "ogg") or its first bytes (for MPEG
    // audio, those after its ID3v2 tags); -2 for a file that cannot be mapped.
    static int sniffType(const char* path);
    int createDecoder(const char* path, int type, int openArgument, int scrambleOff, int scrambleWords,
        uint32_t scrambleKey);
    void prepareBuffers();
    void setBufferCount(int count);
    void decode();                     // the whole sound at once (flag 1)
    void skip(int bytes);              // decodes and drops the first bytes of output
    // Decodes into up to n free blocks; answers the flags on entry shifted right by 26.
    int fill(int n);
    bool decodeBlock(FCWaveBuffer* block);
    bool rewindAndDecode(FCWaveBuffer* block);

    // 1, 0 (playing already, or no decoder), or minus the seconds of a delayed start. A
    // channel whose load found nothing to play tells its listeners at once that it ended.
    int start();
    // Answers the flags. Clears playing, ends the timer, tells the listeners.
    int stop(bool byRequest);
    void rewind();
    void close();

    // Adds the next filled block into the accumulator: mixAdded, mixWaiting or mixEnded.
    // upcoming: the samples the mixer adds after these (see upcomingSamples), brought into
    // the cache while these are added.
    int mixTo(int32_t* accumulator);
    int mixTo(int32_t* accumulator, const int16_t* upcoming);
    // Two different channels' next filled blocks added in one pass over the accumulator,
    // each answering in answers what its mixTo would. upcomingFirst and upcomingSecond: the
    // samples of the two channels the mixer adds next. Only a first channel that adds a block
    // and has no listener is paired, so that nothing it tells or ends can change the second
    // before that is added; false, with nothing taken, leaves the first to mixTo.
    static bool mixPairTo(FCWaveChannel& first, FCWaveChannel& second, int32_t* accumulator,
        const int16_t* upcomingFirst, const int16_t* upcomingSecond, int (&answers)[2]);
    // The samples the next mixTo would add, as a hint for the cache: null when it would add
    // none. They may be gone by the time the hint is taken; nothing reads them through it.
    const int16_t* upcomingSamples();

    static int volumeAt(int volume);          // the volume curve, volume clamped to 0 .. 256
    void setVolume(int left, int right);      // > 0 through the curve, 0 stays 0, < 0 unchanged
    void fade(int left, int right, unsigned ms);
    UINT_PTR setTimer(unsigned ms);           // on the calling thread (the worker)
    bool killTimer();
    void setDelayTimer(int seconds);
    bool onTimer(UINT_PTR id);                // false when the timer is not this channel's

    void applyEffects(FCWaveBuffer* block);
    // Removes everything from 11025 Hz up from one block (a quarter of the output rate).
    void lowPass(FCWaveBuffer* block);
    void mixEcho(FCWaveBuffer* block);
    // One echo tap; false when it reaches further back than the history holds.
    bool mixEchoTap(FCWaveBuffer* block, int delayFrames, int level);

    using Queue = FCXQue<FCWaveBuffer>;

    // Fields in the fixed order; scenario code reads and writes them directly.
    int m_index;                  // 0 .. 63, -1 until the first open; the tag of the channel's blocks
    unsigned m_flags;             // the table above
    int m_count;                  // flag 2: extra plays (0 endless); flag 4: replay interval, s
    FCWaveDecoder* m_decoder;     // owned; null when none
    int m_prebufferTenths;        // decoded sound kept ahead, tenths of a second
    UINT_PTR m_timerId;           // the worker's thread timer in use; 0 when none
    FCEvent m_event;              // manual reset; set except while a fade runs
    int m_leftGain;               // 0 .. 256; written under the queue lock
    int m_rightGain;
    int m_fadeStartLeft;
    int m_fadeStartRight;
    int m_fadeTargetLeft;
    int m_fadeTargetRight;
    int m_fadeSteps;
    int m_fadeStepsDone;
    FCCriticalSection m_queueLock;
    Queue m_free;                 // owned blocks ready to be decoded into
    Queue m_filled;               // owned decoded blocks in playing order
    Queue m_history;              // owned: the last ten decoded blocks, newest first
    int m_echoDelay;              // frames
    int m_echoLevel;              // 0 .. 256
    int m_echoTaps;
    UxFFT* m_fft;                 // owned low-pass workspace, 2048 points
    int m_effectA;                // stored from the options, not used
    int m_effectB;
    FCWaveNotify* m_listener;     // borrowed from the scenario code; cleared at every open
    int m_listenerCookie;
    FCWaveNotify* m_finishListener;   // borrowed from the scenario code; cleared at every open
    int m_finishCookie;

private:
    FCWaveChannel(const FCWaveChannel&) = delete;
    FCWaveChannel& operator=(const FCWaveChannel&) = delete;

    // The listeners to tell of an end, taken under the queue lock and told outside it:
    // listeners may call back into the channel.
    struct EndListeners {
        FCWaveNotify* m_listener = nullptr;         // borrowed: hears onStop
        FCWaveNotify* m_finishListener = nullptr;   // borrowed: hears onFinish
        int m_finishCookie = 0;
        void tell(bool byRequest) const;
    };
    EndListeners endListeners() const;

    // The first listener to tell of a mixed block, taken under the queue lock and told
    // outside it.
    struct BlockNotice {
        FCWaveNotify* m_listener = nullptr;   // borrowed
        int m_cookie = 0;
        bool m_added = false;   // onSoundBlock; else onSilentBlock
        void tell() const;
    };
    // Under the queue lock: the block the mixer adds now (null, with the answer, when none),
    // and its return to the free queue once added.
    FCWaveBuffer* takeMixBlock(int& answer);
    // Under the queue lock: whether the next mix adds a block and tells no one.
    bool addsUntold() const;
    BlockNotice returnMixBlock(FCWaveBuffer* block, bool added);

    void takeOptions(const FCWaveOptions* options);
    void clearHistory();
    void returnFilledBlocks();    // every filled block back to the tail of the free queue
    FCWaveBuffer* historyAt(int position) const;
};
template<> struct LayoutCheck<FCWaveChannel> {
    LAYOUT_SIZE(FCWaveChannel, 176);
    LAYOUT_OFFSET(FCWaveChannel, m_index, 4);
    LAYOUT_OFFSET(FCWaveChannel, m_flags, 8);
    LAYOUT_OFFSET(FCWaveChannel, m_decoder, 16);
    LAYOUT_OFFSET(FCWaveChannel, m_timerId, 24);
    LAYOUT_OFFSET(FCWaveChannel, m_event, 28);
    LAYOUT_OFFSET(FCWaveChannel, m_leftGain, 36);
    LAYOUT_OFFSET(FCWaveChannel, m_fadeStartLeft, 44);
    LAYOUT_OFFSET(FCWaveChannel, m_fadeStepsDone, 64);
    LAYOUT_OFFSET(FCWaveChannel, m_queueLock, 68);
    LAYOUT_OFFSET(FCWaveChannel, m_free, 100);
    LAYOUT_OFFSET(FCWaveChannel, m_filled, 112);
    LAYOUT_OFFSET(FCWaveChannel, m_history, 124);
    LAYOUT_OFFSET(FCWaveChannel, m_echoDelay, 136);
    LAYOUT_OFFSET(FCWaveChannel, m_fft, 148);
    LAYOUT_OFFSET(FCWaveChannel, m_effectA, 152);
    LAYOUT_OFFSET(FCWaveChannel, m_listener, 160);
    LAYOUT_OFFSET(FCWaveChannel, m_finishListener, 168);
    LAYOUT_OFFSET(FCWaveChannel, m_finishCookie, 172);
};
