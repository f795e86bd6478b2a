#pragma once
// The pictures and sounds of the movies that the tests and the sample game play: frames of
// one colour, a white bar sweeping over bands of colour, and a sine tone, filled into an
// AviMovie for AviWriter. Pure code.

#include "engine/movie/forms/AviWriter.h"

#include <cstdint>

class AviSampleMovie {
public:
    enum class Picture {
        solid,   // every pixel of every frame the given colour
        sweep,   // eight upright bands of colour, a white bar moving left to right once
    };

    // frameCount frames of width x height at framesPerSecond; colour is 0xRRGGBB (solid).
    static void addFrames(AviMovie& movie, int width, int height, int frameCount, int framesPerSecond,
        Picture picture, uint32_t colour);
    // A 16-bit mono sine tone at rateHz lasting milliseconds, at a quarter of full scale.
    static void addTone(AviMovie& movie, int rateHz, int toneHz, int milliseconds);
};
