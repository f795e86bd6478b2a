/*
 * Turns Ogg bytes pulled from a source into blocks of 16-bit samples, holding back what a block
 * has no room for. Bytes go through feed into the sync state, pages from there into the stream
 * state, and packets through libvorbis to float frames, which place converts into the caller's
 * block and then into chunks. restart has to succeed before decode yields sound, and m_stage
 * records how much library state exists to be released. The chunks outlive that state, so held
 * output still plays after the stream ends.
 */
#include "sound/decoders/VorbisStream.h"

#include "sound/decoders/VorbisSamples.h"

#include <cstring>

VorbisStream::VorbisStream(unsigned cpuFeatures)
    : m_cpuFeatures(cpuFeatures)
    , m_stage(Stage::none)
    , m_endOfStream(false)
    , m_channels(0)
    , m_rateHz(0)
    , m_target(nullptr)
    , m_targetSamples(0)
    , m_targetChannels(2)
{
    std::memset(&m_sync, 0, sizeof m_sync);
    std::memset(&m_stream, 0, sizeof m_stream);
    std::memset(&m_page, 0, sizeof m_page);
    std::memset(&m_packet, 0, sizeof m_packet);
    std::memset(&m_info, 0, sizeof m_info);
    std::memset(&m_comment, 0, sizeof m_comment);
    std::memset(&m_dsp, 0, sizeof m_dsp);
    std::memset(&m_block, 0, sizeof m_block);
    for (int i = 0; i < chunksAtStart; ++i)
        m_freeChunks.push_back(new FCWaveChunk);
}

VorbisStream::~VorbisStream()
{
    clearState();
    for (auto* queue : {&m_freeChunks, &m_filledChunks}) {
        for (FCWaveChunk* chunk : *queue)
            delete chunk;
        queue->clear();
    }
}

void VorbisStream::clearState()
{
    // The stages are ordered, so synthesis passes all three tests and headers the last two. The
    // block goes before the decoder state it belongs to, and that before the info it refers to.
    if (m_stage >= Stage::synthesis) {
        vorbis_block_clear(&m_block);
        vorbis_dsp_clear(&m_dsp);
    }
    if (m_stage >= Stage::headers) {
        ogg_stream_clear(&m_stream);
        vorbis_comment_clear(&m_comment);
        vorbis_info_clear(&m_info);
    }
    if (m_stage >= Stage::sync)
        ogg_sync_clear(&m_sync);
    m_stage = Stage::none;
}

void VorbisStream::stop()
{
    // With the stage at none and m_endOfStream false, decode gives up at its entry check.
    clearState();
    emptyChunks();
    m_endOfStream = false;
}

size_t VorbisStream::feed(Source& source)
{
    char* into = ogg_sync_buffer(&m_sync, pieceBytes);
    if (into == nullptr)
        return 0;
    // The count really read is reported, so that libogg searches just those bytes. A missing
    // buffer and an exhausted source both answer 0, which decode takes as the end of the stream.
    const size_t got = source.readPiece(into, pieceBytes);
    ogg_sync_wrote(&m_sync, static_cast<long>(got));
    return got;
}

void VorbisStream::emptyChunks()
{
    while (!m_filledChunks.empty()) {
        m_filledChunks.front()->empty();
        m_freeChunks.push_back(m_filledChunks.front());
        m_filledChunks.pop_front();
    }
}

bool VorbisStream::restart(Source& source)
{
    emptyChunks();
    m_endOfStream = false;
    clearState();
    ogg_sync_init(&m_sync);
    m_stage = Stage::sync;
    // m_channels and m_rateHz are set only further down, so a failed restart keeps the previous
    // stream's values.
    if (!readHeaders(source)) {
        clearState();
        return false;
    }
    feed(source);
    if (vorbis_synthesis_init(&m_dsp, &m_info) != 0) {
        clearState();
        return false;
    }
    vorbis_block_init(&m_dsp, &m_block);
    m_stage = Stage::synthesis;
    m_channels = m_info.channels;
    m_rateHz = m_info.rate;
    return true;
}

bool VorbisStream::readHeaders(Source& source)
{
    // The first page, from the first piece, carries the identification header alone.
    if (feed(source) == 0)
        return false;
    int found;
    // A negative answer means bytes were skipped in search of a page, so the search goes on; 0
    // means the first piece holds no complete page, and the stream is refused.
    while ((found = ogg_sync_pageout(&m_sync, &m_page)) < 0) {
    }
    if (found == 0)
        return false;
    ogg_stream_init(&m_stream, ogg_page_serialno(&m_page));
    vorbis_info_init(&m_info);
    vorbis_comment_init(&m_comment);
    // Set before the header is checked, so that a refusal below still gets these structures
    // released.
    m_stage = Stage::headers;
    if (ogg_stream_pagein(&m_stream, &m_page) != 0 || ogg_stream_packetout(&m_stream, &m_packet) != 1
        || vorbis_synthesis_headerin(&m_info, &m_comment, &m_packet) != 0)
        return false;
    // The comment and setup headers, page by page.
    int headers = 1;
    while (headers < 3) {
        found = ogg_sync_pageout(&m_sync, &m_page);
        if (found == 0) {
            if (feed(source) == 0)
                return false;
            continue;
        }
        if (found < 0)
            continue;
        ogg_stream_pagein(&m_stream, &m_page);
        // Stopping at the third header leaves any audio packets of the same page in m_stream.
        while (headers < 3) {
            const int got = ogg_stream_packetout(&m_stream, &m_packet);
            if (got == 0)
                break;
            // A gap is a failure here, unlike in takePackets: no header can be done without.
            if (got < 0 || vorbis_synthesis_headerin(&m_info, &m_comment, &m_packet) != 0)
                return false;
            ++headers;
        }
    }
    return true;
}

FCWaveChunk* VorbisStream::takeChunk()
{
    if (m_freeChunks.empty())
        m_freeChunks.push_back(new FCWaveChunk);
    // The chunk stays at the head of the queue until place has filled it and moves it on.
    return m_freeChunks.front();
}

void VorbisStream::copyHeldOutput()
{
    while (m_targetSamples > 0 && !m_filledChunks.empty()) {
        FCWaveChunk* chunk = m_filledChunks.front();
        const int held = chunk->m_length - chunk->m_position;
        const int n = held < m_targetSamples ? held : m_targetSamples;
        std::memcpy(m_target, chunk->m_samples + chunk->m_position, sizeof(int16_t) * n);
        m_target += n;
        m_targetSamples -= n;
        if (chunk->advance(n)) {
            chunk->empty();
            m_filledChunks.pop_front();
            m_freeChunks.push_back(chunk);
        }
    }
}

void VorbisStream::place(float** pcm, int frames)
{
    const int channels = m_info.channels;
    // Whole frames that fit: with 500 samples left in stereo and 1024 frames decoded, 250 go to
    // the target and the other 774 to chunks.
    int taken = m_targetSamples / m_targetChannels;
    taken = taken < frames ? taken : frames;
    if (taken > 0) {
        vorbissamples::convert(m_target, m_targetChannels, pcm, channels, 0, taken, m_cpuFeatures);
        m_target += taken * m_targetChannels;
        m_targetSamples -= taken * m_targetChannels;
    }
    const int chunkFrames = FCWaveChunk::capacitySamples / m_targetChannels;
    while (taken < frames) {
        FCWaveChunk* chunk = takeChunk();
        const int n = frames - taken < chunkFrames ? frames - taken : chunkFrames;
        vorbissamples::convert(chunk->m_samples, m_targetChannels, pcm, channels, taken, n, m_cpuFeatures);
        chunk->m_position = 0;
        chunk->m_length = n * m_targetChannels;
        m_freeChunks.pop_front();
        m_filledChunks.push_back(chunk);
        taken += n;
    }
}

void VorbisStream::takePackets()
{
    for (;;) {
        const int got = ogg_stream_packetout(&m_stream, &m_packet);
        if (got == 0)
            return;
        if (got < 0)
            continue;   // a gap in the stream: the next packet follows
        // A packet that libvorbis rejects is passed over.
        if (vorbis_synthesis(&m_block, &m_packet) == 0)
            vorbis_synthesis_blockin(&m_dsp, &m_block);
        float** pcm = nullptr;
        int frames;
        // pcm points into libvorbis's own buffers, so the frames are placed before
        // vorbis_synthesis_read marks them consumed; without that call the same frames would come
        // again.
        while ((frames = vorbis_synthesis_pcmout(&m_dsp, &pcm)) > 0) {
            place(pcm, frames);
            vorbis_synthesis_read(&m_dsp, frames);
        }
    }
}

bool VorbisStream::decode(Source& source, int16_t* out, int samples, int outChannels)
{
    if (out == nullptr || samples <= 0)
        return false;
    // Zeroed ahead of the later returns, so the unfilled part is silence even when the answer is
    // false.
    std::memset(out, 0, sizeof(int16_t) * samples);
    // Stopped, or never started: the library state is gone.
    if (!isBuilt() && !m_endOfStream)
        return false;
    m_target = out;
    m_targetSamples = samples;
    m_targetChannels = outChannels == 1 ? 1 : 2;
    copyHeldOutput();
    // A block that held output fills is returned as it is, so that the chunks drain.
    const bool decoding = m_targetSamples > 0 && isBuilt();
    // Packets left in the stream state by the header pages come first.
    if (decoding)
        takePackets();
    // A full block does not end the loop at once: complete pages already in the sync state are
    // first decoded into chunks.
    while (decoding && !m_endOfStream) {
        const int found = ogg_sync_pageout(&m_sync, &m_page);
        if (found < 0)
            continue;
        if (found == 0) {
            // Once the block is full, one more piece is fed for the next call.
            const bool full = m_targetSamples == 0;
            if (feed(source) == 0)
                m_endOfStream = true;
            if (full)
                break;
            continue;
        }
        ogg_stream_pagein(&m_stream, &m_page);
        takePackets();
        // Checked after takePackets, so that the last page's packets are still decoded.
        if (ogg_page_eos(&m_page))
            m_endOfStream = true;
    }
    // m_endOfStream stays set, which lets later calls past the entry check to drain the chunks.
    if (m_endOfStream)
        clearState();
    const bool wrote = m_targetSamples < samples;
    m_target = nullptr;
    m_targetSamples = 0;
    return wrote;
}
