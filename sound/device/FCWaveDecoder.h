#pragma once
// The decoder family: one object turns one sound into a sequence of 2048-frame blocks of
// the engine's format. A channel creates the decoder for its sound, opens it once, rewinds
// it whenever it loops or replays, and deletes it with the next sound. Every call comes
// under the owning channel's queue lock.
//
// FCWaveDecoder_WMA stands for Windows Media sounds: recognised, never decoded, silent.

#include "sound/device/FCWaveSource.h"
#include "sound/decoders/SoundTypes.h"

#include "core/LayoutCheck.h"

#include <cstdint>

class FCWaveBuffer;

class FCWaveDecoder {
public:
    FCWaveDecoder();

    // Slots in table order.
    virtual ~FCWaveDecoder();
    // Opens a sound file; the argument is the device's -1, unused here. False when the file
    // is no sound of this kind: the decoder then yields no blocks.
    virtual bool open(const char* path, int argument) = 0;
    // A sound inside an archive; only the container decoders take one.
    virtual bool openEntry(const FCWaveSource& source, int argument);
    virtual void rewind() = 0;                       // back to the first block
    virtual bool decode(FCWaveBuffer* block) = 0;    // the next 2048 frames; false at the end
    virtual int type() = 0;                          // soundtype id
    virtual void start();                            // the channel starts
    virtual void stop();                             // the channel stops
    // Undoes the stream scramble of the first words of a read (the Vorbis stream's).
    virtual void descramble(uint32_t* words, int count);

    // From the caller of the device's load; a key of 0 means no scramble.
    void setScrambleKey(uint32_t key, int words, int off);

protected:
    int m_scrambleOff;       // non-zero: descramble does nothing
    uint32_t m_scrambleKey;  // 0: not scrambled
    int m_scrambleWords;     // words scrambled at the start of a read; 0 with no key
    FCWaveSource m_source;   // the archive entry, for openEntry

private:
    FCWaveDecoder(const FCWaveDecoder&) = delete;
    FCWaveDecoder& operator=(const FCWaveDecoder&) = delete;
    friend struct LayoutCheck<FCWaveDecoder>;
};
template<> struct LayoutCheck<FCWaveDecoder> {
    LAYOUT_SIZE(FCWaveDecoder, 48);
    LAYOUT_OFFSET(FCWaveDecoder, m_scrambleOff, 4);
    LAYOUT_OFFSET(FCWaveDecoder, m_scrambleKey, 8);
    LAYOUT_OFFSET(FCWaveDecoder, m_scrambleWords, 12);
    LAYOUT_OFFSET(FCWaveDecoder, m_source, 16);
};

class FCWaveDecoder_WMA : public FCWaveDecoder {
public:
    bool open(const char* path, int argument) override;
    bool openEntry(const FCWaveSource& source, int argument) override;
    void rewind() override;
    bool decode(FCWaveBuffer* block) override;   // always false
    int type() override;
};
