/*
 * Fills an AviMovie with computed pictures and sound. addFrames sets the picture size and speed
 * and appends frames, taking each pixel from colourOf or sweepPixel; addTone sets the sound format
 * and appends samples. Neither touches the other's fields, so they can be called in either order
 * or alone.
 */
#include "engine/movie/forms/AviSampleMovie.h"

#include <cmath>

namespace {

struct Colour {
    uint8_t red, green, blue;
};

Colour colourOf(uint32_t rgb)
{
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
}

Colour sweepPixel(int x, int width, int frame, int frameCount)
{
    static const uint32_t bands[8] = {0xC0C0C0, 0xC0C000, 0x00C0C0, 0x00C000, 0xC000C0, 0xC00000, 0x0000C0, 0x202020};
    const int barWidth = width / 16 + 1;
    // The last frame puts the bar flush with the right edge: at width 160 the bar is 11 wide and
    // its left edge runs from 0 to 149. A single frame keeps it at 0, which also avoids dividing
    // by zero.
    const int barLeft = frameCount > 1 ? static_cast<int>(static_cast<int64_t>(width - barWidth) * frame / (frameCount - 1)) : 0;
    if (x >= barLeft && x < barLeft + barWidth)
        return {255, 255, 255};
    return colourOf(bands[static_cast<int64_t>(x) * 8 / width]);
}

} // namespace

void AviSampleMovie::addFrames(AviMovie& movie, int width, int height, int frameCount, int framesPerSecond,
    Picture picture, uint32_t colour)
{
    movie.width = width;
    movie.height = height;
    movie.framesPerSecond = framesPerSecond;
    const uint32_t rowBytes = AviMovie::frameBytes(width, 1);
    for (int f = 0; f < frameCount; ++f) {
        // The zero fill supplies each pixel's unused fourth byte, which the loop below never
        // writes.
        std::vector<uint8_t> frame(AviMovie::frameBytes(width, height), 0);
        for (int y = 0; y < height; ++y) {
            uint8_t* row = frame.data() + static_cast<size_t>(y) * rowBytes;
            for (int x = 0; x < width; ++x) {
                Colour c = picture == Picture::solid ? colourOf(colour) : sweepPixel(x, width, f, frameCount);
                row[4 * x] = c.blue;
                row[4 * x + 1] = c.green;
                row[4 * x + 2] = c.red;
            }
        }
        movie.frames.push_back(std::move(frame));
    }
}

void AviSampleMovie::addTone(AviMovie& movie, int rateHz, int toneHz, int milliseconds)
{
    movie.soundRateHz = rateHz;
    movie.soundChannels = 1;
    movie.soundBits = 16;
    // Multiplied in 64 bits and cut down to whole samples: 22050 Hz for 100 ms gives 2205.
    const int64_t frames = static_cast<int64_t>(rateHz) * milliseconds / 1000;
    const double step = 2.0 * 3.14159265358979323846 * toneHz / rateHz;
    for (int64_t i = 0; i < frames; ++i) {
        int16_t sample = static_cast<int16_t>(std::lround(8191.0 * std::sin(step * static_cast<double>(i))));
        movie.sound.push_back(static_cast<uint8_t>(sample & 0xFF));
        movie.sound.push_back(static_cast<uint8_t>((sample >> 8) & 0xFF));
    }
}
