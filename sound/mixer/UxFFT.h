#pragma once
// A real-data FFT workspace for one or two channels of 16-bit samples: the channel's
// low-pass effect loads a block, transforms it forward (which, for two channels, removes
// the upper half of each spectrum), transforms it back and writes it out. Each block stands
// alone; nothing carries over.
//
// Coefficients after forward() on n real values x[j]: a[0] = sum x[j]; a[1] = sum x[j] (-1)^j
// (the Nyquist term); for 0 < k < n/2, a[2k] = sum x[j] cos(2 pi j k / n) and a[2k+1] =
// sum x[j] sin(2 pi j k / n). inverse() gives the values back.
// No Windows header: pure code.

#include "core/LayoutCheck.h"

#include <cstdint>

class UxFFT {
public:
    enum : int { capacity = 8192, maxChannels = 2 };

    UxFFT();   // capacity and length 8192, one channel; no arrays yet
    virtual ~UxFFT();   // the only slot

    // A power of two from 4 to the capacity; other lengths are ignored. The tables are
    // built again on the next transform.
    void setLength(int n);
    // count values per channel (-1: the current length; the rest of the length is zeroed).
    // channels 2: interleaved stereo frames, left into channel 0 and right into channel 1;
    // otherwise consecutive samples into channel 0. The arrays are taken at the first
    // call; false, with nothing loaded, when their memory cannot be had.
    bool setInput(const int16_t* samples, int channels, int count);
    // Nothing of these three before an input was loaded.
    // Each loaded channel forward; with two, the coefficients n/2 .. n - 1 of both are zeroed.
    void forward();
    // Each loaded channel backward, every value times 2/n.
    void inverse();
    // The current length of frames (interleaved for two channels), each value truncated
    // toward zero and clamped to -32768 .. 32767.
    void getOutput(int16_t* samples) const;

    int length() const { return m_length; }
    int channelCount() const { return m_channelCount; }
    const double* data(int channel) const { return m_planes[channel].m_data; }   // null before the first input

private:
    UxFFT(const UxFFT&) = delete;
    UxFFT& operator=(const UxFFT&) = delete;

    // One channel's arrays, all owned and sized for the capacity; null until the first input.
    struct Plane {
        double* m_data;    // owned: the values, then the coefficients
        double* m_table;   // owned: twiddles of the complex step, then of the real-data step
        int* m_work;       // owned: [0] the length the tables are for (0: build again), then the bit reversal
    };

    bool hasArrays();      // takes what is missing
    bool ready() const;    // every array there
    void buildTables(Plane& plane);
    void complexTransform(Plane& plane, bool backward);
    void rdftForward(Plane& plane);
    void rdftBackward(Plane& plane);

    // clang-format off
    int m_length;                   // points per channel, 4 .. capacity
    int m_channelCount;             // 1, or 2 while stereo is loaded
    Plane m_planes[maxChannels];
    // clang-format on
    friend struct LayoutCheck<UxFFT>;
};
template<> struct LayoutCheck<UxFFT> {
    LAYOUT_SIZE(UxFFT, 36);
    LAYOUT_OFFSET(UxFFT, m_length, 4);
    LAYOUT_OFFSET(UxFFT, m_channelCount, 8);
    LAYOUT_OFFSET(UxFFT, m_planes, 12);
};
