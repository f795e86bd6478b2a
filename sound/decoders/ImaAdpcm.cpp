/*
 * Turns IMA ADPCM blocks into interleaved 16-bit samples. A format has to pass isPlayable first,
 * since the later steps divide by its block alignment and tell only mono from stereo. framesInData
 * gives the frame count for sizing the output; decode then walks the data block by block, asks
 * framesInBlock how much each one yields and hands it to the mono or stereo decoder. Each
 * channel's state is seeded from the block's header and advanced nibble by nibble, so nothing
 * carries over from one block to the next.
 */
#include "sound/decoders/ImaAdpcm.h"

#include "sound/decoders/PcmSamples.h"

#include "core/ByteReader.h"

namespace imaadpcm {

namespace {

const int16_t stepSizes[89] = {
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88, 97,
    107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658, 724,
    796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026,
    4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500,
    20350, 22385, 24623, 27086, 29794, 32767,
};

// Both halves are alike because bit 3 of a nibble is only the sign: small differences lower the
// step index by one, large ones raise it by up to 8.
const int indexSteps[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

const char readerName[] = "imaadpcm - decode";

struct ChannelState : Predictor {
    void readHeader(ByteReader& reader)
    {
        predictor = static_cast<int16_t>(reader.u16le());
        index = reader.u8();
        reader.skip(1);
        // The index comes straight from the data, and next() reads the table before it clamps, so
        // a larger value has to be cut here.
        if (index > 88)
            index = 88;
    }
};

uint32_t headerBytes(const riffwave::Format& format)
{
    return 4u * format.channels;
}

// The frames a block's bytes hold, before the samples-per-block cap.
uint32_t framesHeldBy(const riffwave::Format& format, uint32_t blockBytes)
{
    // Without this test the unsigned subtraction below would wrap to a huge body.
    if (blockBytes < headerBytes(format))
        return 0;
    // The 1 added below is the header's own sample. A mono block of 256 bytes has a body of 252
    // and holds 505 frames; a stereo block of 20 bytes has a body of 12, one whole unit, and holds
    // 9.
    uint32_t body = blockBytes - headerBytes(format);
    // Mono: two frames a byte. Stereo: eight frames in each whole unit of 8 bytes.
    return 1 + (format.channels == 1 ? 2 * body : 8 * (body / 8));
}

void decodeMonoBlock(ByteReader& reader, int16_t* out, uint32_t frames)
{
    ChannelState state;
    state.readHeader(reader);
    out[0] = static_cast<int16_t>(state.predictor);
    for (uint32_t f = 1; f < frames; f += 2) {
        uint8_t byte = reader.u8();
        out[f] = state.next(byte & 15);
        // With an even frame count the last byte's high nibble has no frame left: for 4 frames, f
        // = 3 writes out[3] and stops there.
        if (f + 1 < frames)
            out[f + 1] = state.next(byte >> 4);
    }
}

void decodeStereoBlock(ByteReader& reader, int16_t* out, uint32_t frames)
{
    ChannelState left, right;
    left.readHeader(reader);
    right.readHeader(reader);
    out[0] = static_cast<int16_t>(left.predictor);
    out[1] = static_cast<int16_t>(right.predictor);
    for (uint32_t unitStart = 1; unitStart < frames; unitStart += 8) {
        uint32_t leftWord = reader.u32le();
        uint32_t rightWord = reader.u32le();
        // The samples-per-block cap can end inside a unit: with 500 frames the last unit starts at
        // 497 and gives 3. Both words are read in full all the same.
        uint32_t inUnit = frames - unitStart < 8 ? frames - unitStart : 8;
        for (uint32_t i = 0; i < inUnit; ++i) {
            int16_t* frame = out + 2 * (unitStart + i);
            frame[0] = left.next((leftWord >> (4 * i)) & 15);
            frame[1] = right.next((rightWord >> (4 * i)) & 15);
        }
    }
}

} // namespace

int stepSize(int index)
{
    return stepSizes[index < 0 ? 0 : index > 88 ? 88 : index];
}

int16_t Predictor::next(int nibble)
{
    // The step is taken before the index moves, so a nibble affects only the steps after it. From
    // index 0 the step is 7, and nibble 7 gives 0 + 1 + 3 + 7 = 11 and moves the index to 8;
    // nibble 15 gives -11 and the same index.
    const int step = stepSizes[index];
    int difference = step >> 3;
    if (nibble & 1)
        difference += step >> 2;
    if (nibble & 2)
        difference += step >> 1;
    if (nibble & 4)
        difference += step;
    predictor += (nibble & 8) ? -difference : difference;
    predictor = predictor < -32768 ? -32768 : predictor > 32767 ? 32767 : predictor;
    index += indexSteps[nibble & 15];
    index = index < 0 ? 0 : index > 88 ? 88 : index;
    return static_cast<int16_t>(predictor);
}

bool isPlayable(const riffwave::Format& format)
{
    // The block alignment test also keeps the divisor in framesInData above zero, as the headers
    // take at least 4 bytes.
    return format.formatTag == 17 && (format.channels == 1 || format.channels == 2) && format.bitsPerSample == 4
        && pcmsamples::repeatFor(format.rateHz) != 0 && format.blockAlign >= headerBytes(format)
        && format.samplesPerBlock >= 1;
}

uint32_t framesInBlock(const riffwave::Format& format, uint32_t blockBytes)
{
    uint32_t held = framesHeldBy(format, blockBytes);
    return held < format.samplesPerBlock ? held : format.samplesPerBlock;
}

uint64_t framesInData(const riffwave::Format& format, uint64_t dataBytes)
{
    uint64_t fullBlocks = dataBytes / format.blockAlign;
    uint32_t rest = static_cast<uint32_t>(dataBytes % format.blockAlign);
    // A rest of 0 adds nothing. For mono blocks of 256 bytes and 505 frames, 600 bytes make two
    // full blocks and 88 bytes over: 1010 + 169 = 1179 frames.
    return fullBlocks * framesInBlock(format, format.blockAlign) + framesInBlock(format, rest);
}

uint64_t decode(const uint8_t* data, size_t dataBytes, const riffwave::Format& format, int16_t* out,
    uint64_t outFrames)
{
    ByteReader reader(data, dataBytes, readerName);
    uint64_t written = 0;
    while (!reader.atEnd()) {
        uint32_t blockBytes = reader.remaining() < format.blockAlign ? static_cast<uint32_t>(reader.remaining())
                                                                     : format.blockAlign;
        uint32_t frames = framesInBlock(format, blockBytes);
        // A block that would not fit whole is not started, so the result may be less than
        // outFrames even with data left.
        if (frames == 0 || written + frames > outFrames)
            break;
        // The block gets a reader of its own, so bytes its frames don't use cannot shift the start
        // of the next block.
        ByteReader block(reader.bytes(blockBytes), blockBytes, readerName);
        int16_t* at = out + written * format.channels;
        if (format.channels == 1)
            decodeMonoBlock(block, at, frames);
        else
            decodeStereoBlock(block, at, frames);
        written += frames;
    }
    return written;
}

riffwave::Format decodedFormat(const riffwave::Format& format)
{
    riffwave::Format decoded;
    decoded.formatTag = 1;
    decoded.channels = format.channels;
    decoded.rateHz = format.rateHz;
    decoded.bitsPerSample = 16;
    decoded.blockAlign = static_cast<uint16_t>(2 * format.channels);
    // Needs the block alignment set just above.
    decoded.bytesPerSecond = format.rateHz * decoded.blockAlign;
    return decoded;
}

uint32_t decodedBytesPerPiece(const riffwave::Format& format)
{
    // Multiplying first keeps the division exact at the playable rates: 11025 Hz gives 1024 bytes
    // per channel, which is 512 frames.
    return format.rateHz * 4096 / 44100 * format.channels;
}

} // namespace imaadpcm
