#pragma once
// The one sound format of the system: 44100 frames per second, 16-bit, two channels,
// interleaved left and right. Every block that a decoder fills and the mixer takes is 2048
// frames. No Windows header: pure code.

namespace soundblock {

enum : int {
    outputRateHz = 44100,
    channels = 2,
    framesPerBlock = 2048,
    samplesPerBlock = framesPerBlock * channels,   // 4096
    bytesPerBlock = samplesPerBlock * 2,           // 8192, about 46.4 ms
    bytesPerTenthSecond = 17640,                   // output bytes in 0.1 s
    unityGain = 256,
};

} // namespace soundblock
