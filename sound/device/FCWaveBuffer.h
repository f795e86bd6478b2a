#pragma once
// One audio block: 2048 frames of 44.1 kHz 16-bit stereo (8192 bytes) that a decoder fills
// and the mixer takes, with its silent flag and the index of the channel that owns it.
// Scratch blocks used to skip audio may be longer. Scenario DLLs reach blocks through the
// channels, so the fields keep their order.

#include "core/LayoutCheck.h"

#include <cstdint>

class FCWaveBuffer {
public:
    enum : unsigned {
        silentFlag = 0x1,    // nothing audible: the mixer skips the block
        scratchFlag = 0x80,  // contents never examined; always counts as silent
    };

    // Memory from FCHeap (none, and length 0, when it cannot be had); flags = silent.
    FCWaveBuffer(int tag, int lengthBytes);
    ~FCWaveBuffer();

    void free();                              // releases the memory; length 0
    void copyFrom(const FCWaveBuffer& other);   // the shorter length of samples, then flags and tag
    void clear();                             // zeroes the samples and sets the silent flag
    void checkSilence();                      // silent when every sample is within +-32
    // Silent when every sample is within +-threshold; a threshold of 0 or less always
    // clears the flag. A scratch block is always silent.
    void checkSilence(int threshold);

    // Adds the block into the mixer's 4096-word accumulator with gains 0 .. 256; false
    // (nothing added) for a silent block or gains that add up to 0. While it adds, the
    // samples the mixer adds next (upcoming, a hint that may be null) are brought into the
    // cache.
    bool mixInto(int32_t* accumulator, int leftGain, int rightGain) const;
    bool mixInto(int32_t* accumulator, int leftGain, int rightGain, const int16_t* upcoming) const;
    // Two blocks added as mixInto adds each, in one pass over the accumulator when both are
    // heard; added tells which were. upcomingFirst and upcomingSecond: the samples of the
    // two blocks the mixer adds next (hints that may be null).
    static void mixPairInto(int32_t* accumulator, const FCWaveBuffer& first, int firstLeftGain, int firstRightGain,
        const FCWaveBuffer& second, int secondLeftGain, int secondRightGain, const int16_t* upcomingFirst,
        const int16_t* upcomingSecond, bool (&added)[2]);
    // One echo tap: from the given frames on, destination += (level * source) >> 8,
    // clamped, over the 4096 - 2 * max(sourceFrame, destinationFrame) samples that remain.
    // Nothing for a silent source. Answers destinationFrame < sourceFrame.
    bool mixScaledClipped(const FCWaveBuffer& source, int level, int sourceFrame, int destinationFrame);

    int16_t* samples() const { return m_samples; }
    int sampleCount() const { return m_lengthBytes / 2; }
    int lengthBytes() const { return m_lengthBytes; }
    unsigned flags() const { return m_flags; }
    bool isSilent() const { return (m_flags & (silentFlag | scratchFlag)) != 0; }
    void setSilent(bool silent);
    void setScratch() { m_flags |= scratchFlag; }
    int tag() const { return m_tag; }

private:
    bool isHeard(int leftGain, int rightGain) const;   // not silent, with samples and a gain
    int mixedSamples() const;                          // at most one output block's

    FCWaveBuffer(const FCWaveBuffer&) = delete;
    FCWaveBuffer& operator=(const FCWaveBuffer&) = delete;

    int16_t* m_samples;   // owned (FCHeap); null after free
    unsigned m_flags;     // silentFlag, scratchFlag
    int m_tag;            // index of the owning channel
    int m_lengthBytes;    // 8192 for every block that carries sound

    friend struct LayoutCheck<FCWaveBuffer>;
};
template<> struct LayoutCheck<FCWaveBuffer> {
    LAYOUT_SIZE(FCWaveBuffer, 16);
    LAYOUT_OFFSET(FCWaveBuffer, m_samples, 0);
    LAYOUT_OFFSET(FCWaveBuffer, m_flags, 4);
    LAYOUT_OFFSET(FCWaveBuffer, m_tag, 8);
    LAYOUT_OFFSET(FCWaveBuffer, m_lengthBytes, 12);
};
