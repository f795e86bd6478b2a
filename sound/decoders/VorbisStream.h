#pragma once
// An Ogg Vorbis stream decoded through libogg and libvorbis into the engine's 16-bit
// samples. The bytes come in 4096-byte pieces from a source; output that overshoots the
// block being filled waits in reusable chunks for the next block. The Ogg and Vorbis state
// is built by every restart and released at the end of the stream, at clearState and at
// destruction; without it nothing is decoded. No Windows header: pure code.

#include "sound/decoders/FCWaveChunk.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <cstddef>
#include <cstdint>
#include <deque>

class VorbisStream {
public:
    enum : int { pieceBytes = 4096, chunksAtStart = 4 };

    // Where the stream's bytes come from: the next bytes, at most `bytes`; 0 at the end.
    class Source {
    public:
        virtual size_t readPiece(char* into, size_t bytes) = 0;

    protected:
        ~Source() = default;
    };

    explicit VorbisStream(unsigned cpuFeatures);
    ~VorbisStream();

    // Back to the stream's start: the chunks emptied, the state built anew from the three
    // header packets. False, with no state, when the bytes are no readable Vorbis stream.
    bool restart(Source& source);
    // Releases the Ogg and Vorbis state (the comment's too). Decoding then answers no data
    // until the next restart, except for output held when the stream ended.
    void clearState();
    // The state released and the held output dropped: no data until the next restart.
    void stop();

    // Fills out with the next `samples` samples, zeroing what it cannot fill. outChannels 2
    // writes stereo frames (mono on both sides, more channels by their front left and
    // right), 1 the first channel alone. False when nothing was written: the stream has
    // ended and its held output is played, or there is no state.
    bool decode(Source& source, int16_t* out, int samples, int outChannels);

    bool isBuilt() const { return m_stage == Stage::synthesis; }
    bool hasEnded() const { return m_endOfStream; }
    // Of the stream last started; kept when the state is released.
    int channels() const { return m_channels; }
    long rateHz() const { return m_rateHz; }
    int chunkCount() const { return static_cast<int>(m_freeChunks.size() + m_filledChunks.size()); }

private:
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    // What of the state is built, in the order restart builds it.
    enum class Stage { none, sync, headers, synthesis };

    size_t feed(Source& source);              // one piece into the sync state; the bytes read
    bool readHeaders(Source& source);
    void copyHeldOutput();                    // filled chunks into the target, in order
    void takePackets();                       // every packet the stream state holds
    void place(float** pcm, int frames);      // into the target, the rest into chunks
    FCWaveChunk* takeChunk();                 // the head of the free queue, made when empty
    void emptyChunks();

    // clang-format off
    unsigned m_cpuFeatures;                   // picks the conversion path
    Stage m_stage;
    bool m_endOfStream;
    int m_channels;                           // of the stream last started; 0 before
    long m_rateHz;
    ogg_sync_state m_sync;
    ogg_stream_state m_stream;
    ogg_page m_page;
    ogg_packet m_packet;
    vorbis_info m_info;
    vorbis_comment m_comment;
    vorbis_dsp_state m_dsp;
    vorbis_block m_block;
    std::deque<FCWaveChunk*> m_freeChunks;    // owned, ready to be filled
    std::deque<FCWaveChunk*> m_filledChunks;  // owned, held output in playing order
    int16_t* m_target;                        // borrowed from decode's caller: the next sample to write
    int m_targetSamples;                      // samples that still fit the target
    int m_targetChannels;                     // samples per frame written: 1 or 2
    // clang-format on
};
