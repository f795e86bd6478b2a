#pragma once
// Movies of our own for the movie tests, written by the engine's AVI writer into the test
// program's scratch folder: a small picture of one colour, a sine tone, or both.

#include "engine/movie/forms/AviSampleMovie.h"
#include "engine/movie/forms/AviWriter.h"

#include "support/TestPaths.h"

#include <string>

namespace movietest {

const int frameWidth = 64;
const int frameHeight = 48;

// frames at framesPerSecond of one colour (0xRRGGBB), with a tone as long when asked.
inline AviMovie pictureMovie(int frames, int framesPerSecond, uint32_t colour, bool withTone)
{
    AviMovie movie;
    AviSampleMovie::addFrames(movie, frameWidth, frameHeight, frames, framesPerSecond,
        AviSampleMovie::Picture::solid, colour);
    if (withTone)
        AviSampleMovie::addTone(movie, 22050, 440, frames * 1000 / framesPerSecond);
    return movie;
}

inline AviMovie toneMovie(int milliseconds)
{
    AviMovie movie;
    AviSampleMovie::addTone(movie, 22050, 440, milliseconds);
    return movie;
}

// The movie as a file of that name in the scratch folder; its full path.
inline std::string saveMovie(const std::string& name, const AviMovie& movie)
{
    std::vector<uint8_t> bytes = AviWriter::write(movie);
    std::string path = testsupport::scratchDir() + "\\" + name;
    testsupport::writeFileBytes(path, std::string(bytes.begin(), bytes.end()));
    return path;
}

} // namespace movietest
