#pragma once
// MPEG audio through libmpg123: the whole mapped file is fed to the library after every
// open and rewind, and each decoder holds a library state of its own, so that several MP3
// channels decode independently. Output is 44.1 kHz 16-bit stereo (the library widens mono
// and converts other rates); the last, partial block is played zero-padded.

#include "sound/device/FCWaveDecoder.h"

#include "core/files/FCFileMapping.h"

#include <cstddef>

struct mpg123_handle_struct;

class FCWaveDecoder_MP3 : public FCWaveDecoder {
public:
    FCWaveDecoder_MP3();
    ~FCWaveDecoder_MP3() override;

    bool open(const char* path, int argument) override;
    void rewind() override;
    bool decode(FCWaveBuffer* block) override;
    int type() override;

    // Decodes into destination until length bytes are there or the library stops; input
    // (when not null) is fed first. The rest of the destination is zeroed. Answers the
    // library's last result (0 when the destination was filled) and the bytes produced.
    int decodeFrames(unsigned char* destination, size_t length, const unsigned char* input, size_t inputBytes,
        size_t& produced);

private:
    bool restartStream();

    FCFileMapping m_file;                 // the sound file, mapped whole
    const unsigned char* m_input;         // the whole file; null when none is open
    DWORD m_inputBytes;
    int m_firstCall;                      // set: the next decode feeds the whole file
    mpg123_handle_struct* m_decoder;      // owned library state
};
