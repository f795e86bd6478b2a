/*
 * Decodes the blocks of a container into engine blocks, the coding byte of a block choosing how
 * its data becomes stereo frames. The caller takes the counts from readHeader, then runs
 * decodeFull on the blocks before the last and decodeLast on the last, passing the same reader and
 * AdpcmState throughout. Blocks must be decoded in file order, because the reader's position and
 * the ADPCM state carry over. Both decoders fetch the data through takeBlock before they touch the
 * output or the state, so a block cut short changes neither.
 */
#include "sound/decoders/VContainer.h"

#include <cstring>

namespace vcontainer {

namespace {

int16_t sampleAt(const uint8_t* bytes, size_t index)
{
    return static_cast<int16_t>(bytes[2 * index] | bytes[2 * index + 1] << 8);
}

void putFrame(int16_t* out, size_t frame, int left, int right)
{
    out[2 * frame] = static_cast<int16_t>(left);
    out[2 * frame + 1] = static_cast<int16_t>(right);
}

// count mono samples, each on both sides of one frame.
void monoFrames(const uint8_t* data, size_t count, int16_t* out)
{
    for (size_t i = 0; i < count; ++i) {
        const int s = sampleAt(data, i);
        putFrame(out, i, s, s);
    }
}

void stereoFrames(const uint8_t* data, size_t frames, int16_t* out)
{
    for (size_t i = 0; i < 2 * frames; ++i)
        out[i] = sampleAt(data, i);
}

// The data of a block, the reader moved past it only when all of it is there.
const uint8_t* takeBlock(ByteReader& reader, uint8_t& code, bool last, uint32_t lastSamples)
{
    // Reads go through a copy; when one throws, the assignment back is not reached and the
    // caller's reader still stands at the coding byte.
    ByteReader probe = reader;
    code = probe.u8();
    const uint8_t* data = probe.bytes(last ? lastDataBytes(code, lastSamples) : fullDataBytes(code));
    reader = probe;
    return data;
}

} // namespace

bool holdsOgg(const uint8_t* data, size_t size)
{
    return data != nullptr && size >= 4 && std::memcmp(data, "OggS", 4) == 0;
}

Header readHeader(const uint8_t* data, size_t size)
{
    ByteReader reader(data, size, "vcontainer - readHeader");
    reader.skip(4);
    Header header;
    header.blockCount = reader.u16le();
    header.lastSamples = reader.u16le();
    return header;
}

size_t fullDataBytes(uint8_t code)
{
    switch (code) {
    case adpcmHalfRate:
        return 0x200;
    case stereo:
        return 0x2000;
    case monoPairs:
    case mono:
        return 0x1000;
    case monoHalfRate:
        return 0x800;
    case adpcm:
        return 0x400;
    default:
        return 0;
    }
}

size_t lastDataBytes(uint8_t code, uint32_t lastSamples)
{
    // What S counts depends on the code: stereo frames, mono samples, pairs, or samples at half
    // rate.
    const size_t s = lastSamples;
    const size_t frames = framesPerBlock;
    switch (code) {
    case adpcmHalfRate:   // four frames a byte
        // S = 1000 gives 500 bytes, 1000 nibbles and so 2000 frames; an odd S loses its last
        // sample. The cap of 512 bytes is exactly 2048 frames.
        return s / 2 < frames / 4 ? s / 2 : frames / 4;
    case stereo:
        return 4 * (s < frames ? s : frames);
    case monoPairs:   // two frames a pair
        // S = 100 gives 400 bytes, which are 200 mono samples and 200 frames.
        return 4 * (s < frames / 2 ? s : frames / 2);
    case monoHalfRate:   // every sample twice
        return 2 * (s < frames / 2 ? s : frames / 2);
    case mono:
        return 2 * (s < frames ? s : frames);
    // Full-rate ADPCM ends up here too: as a last block it takes no data, in step with decodeLast,
    // which writes nothing for it.
    default:
        return 0;
    }
}

void decodeAdpcm(const uint8_t* data, size_t bytes, int16_t* out, AdpcmState& state, bool interpolated)
{
    size_t frame = 0;
    for (size_t i = 0; i < bytes; ++i) {
        for (int nibble : {data[i] >> 4, data[i] & 15}) {
            const int sample = state.predictor.next(nibble);
            if (interpolated) {
                // The first frame of a block is averaged with the last sample of an earlier one.
                // The shift rounds down: previous 10 and sample 21 give 15.
                const int between = (state.previous + sample) >> 1;
                putFrame(out, frame++, between, between);
                state.previous = sample;
            }
            putFrame(out, frame++, sample, sample);
        }
    }
}

Output decodeFull(ByteReader& reader, int16_t* out, AdpcmState& state)
{
    uint8_t code = 0;
    const uint8_t* data = takeBlock(reader, code, false, 0);
    switch (code) {
    case silence:
        // The next ADPCM block then starts from a fresh predictor, which the encoder relies on.
        state.reset();
        return Output::silent;
    case adpcmHalfRate:
        decodeAdpcm(data, 0x200, out, state, true);
        return Output::written;
    case stereo:
        stereoFrames(data, framesPerBlock, out);
        return Output::written;
    case monoPairs:
    // Full blocks of both codes hold the same 2048 samples; the pairing matters just for the
    // meaning of S in a last block.
    case mono:
        monoFrames(data, framesPerBlock, out);
        return Output::written;
    case monoHalfRate: {
        // The first sample twice, then for each sample n after p: n - (n - p) / 2, then n.
        int previous = sampleAt(data, 0);
        // No sample is carried in from the block before, unlike in the ADPCM codings.
        putFrame(out, 0, previous, previous);
        putFrame(out, 1, previous, previous);
        for (size_t i = 1; i < framesPerBlock / 2; ++i) {
            const int n = sampleAt(data, i);
            // The halved difference is cut toward zero, so 10 then 21 gives 21 - 5 = 16, where the
            // ADPCM average gives 15.
            const int between = n - (n - previous) / 2;
            putFrame(out, 2 * i, between, between);
            putFrame(out, 2 * i + 1, n, n);
            previous = n;
        }
        return Output::written;
    }
    case adpcm:
        decodeAdpcm(data, 0x400, out, state, false);
        return Output::written;
    default:
        // Codes 5 and 8 and above write nothing.
        return Output::silent;
    }
}

Output decodeLast(ByteReader& reader, uint32_t lastSamples, int16_t* out, AdpcmState& state)
{
    uint8_t code = 0;
    const uint8_t* data = takeBlock(reader, code, true, lastSamples);
    // Same arguments as in takeBlock, so this is the length the reader has already checked.
    const size_t bytes = lastDataBytes(code, lastSamples);
    switch (code) {
    case silence:
        state.reset();
        return Output::silent;
    case adpcmHalfRate:
    case stereo:
    case monoPairs:
    case monoHalfRate:
    case mono:
        break;
    default:
        // Codes 5 and 7 and above write nothing.
        return Output::silent;
    }
    // Clears the whole block first, as S may fill just part of it. It stands after the first
    // switch so that a silent result leaves out untouched.
    std::memset(out, 0, sizeof(int16_t) * 2 * framesPerBlock);
    switch (code) {
    case adpcmHalfRate:
        decodeAdpcm(data, bytes, out, state, true);
        break;
    case stereo:
        stereoFrames(data, bytes / 4, out);
        break;
    case monoPairs:
    case mono:
        monoFrames(data, bytes / 2, out);
        break;
    default:   // monoHalfRate: every sample twice, no interpolation
        // bytes is at most 2048 here, so i stays below 1024 and the last frame written is at most
        // 2047.
        for (size_t i = 0; i < bytes / 2; ++i) {
            const int s = sampleAt(data, i);
            putFrame(out, 2 * i, s, s);
            putFrame(out, 2 * i + 1, s, s);
        }
        break;
    }
    return Output::written;
}

} // namespace vcontainer
