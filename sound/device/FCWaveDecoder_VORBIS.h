#pragma once
// Ogg Vorbis through libogg and libvorbis: the file is read through a mapped window in
// 4096-byte pieces, the first piece after every rewind descrambled when a key is set, and
// output that overshoots a block waits in chunks for the next one. Streams play as they are:
// no rate conversion; mono on both sides, more than two channels by their front left and
// right. A channel's stop releases the library state; decoding then answers no data until
// the next rewind.

#include "sound/device/FCWaveDecoder.h"
#include "sound/decoders/VorbisStream.h"

#include "core/files/FCFileMapping.h"

class FCWaveDecoder_VORBIS : public FCWaveDecoder, private VorbisStream::Source {
public:
    enum : DWORD { windowBytes = 0x20000 };

    FCWaveDecoder_VORBIS();
    ~FCWaveDecoder_VORBIS() override;

    bool open(const char* path, int argument) override;
    bool openEntry(const FCWaveSource& source, int argument) override;
    void rewind() override;
    bool decode(FCWaveBuffer* block) override;
    int type() override;
    void stop() override;
    // Slot 9: the stereo path into a plain buffer of 16-bit samples (one sample a frame for
    // a mono stream). The engine itself does not call it.
    virtual bool decodeInterleaved(int16_t* buffer, int bytes);

    // Copies up to n bytes of the sound from the read position on and moves it; the bytes
    // copied.
    DWORD read(void* destination, DWORD n);

    bool isDecoding() const { return m_stream.isBuilt(); }
    int streamChannels() const { return m_stream.channels(); }

private:
    size_t readPiece(char* into, size_t bytes) override;
    bool restart();

    FCFileMapping m_file;      // the file or the archive, read-only, window unit 0x20000
    bool m_open;               // a sound is mapped
    DWORD m_soundBytes;        // of the file, or of the archive entry
    DWORD m_position;          // read position in the sound
    bool m_firstPiece;         // set by rewind: the next piece is descrambled
    VorbisStream m_stream;     // the library state and the held output
};
