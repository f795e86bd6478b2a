/*
 * Builds a container file in memory: the add methods append a coding byte and data to one string,
 * and the finish methods put the header before it. Blocks must be added in playing order, because
 * an ADPCM block is encoded from the state that the earlier ones left in m_adpcm. Finishing
 * changes nothing in the writer, so more blocks can follow.
 */
#include "sound/decoders/VContainerWriter.h"

namespace vcontainer {

namespace {

std::string u16(unsigned v)
{
    return std::string{char(v & 0xFF), char(v >> 8 & 0xFF)};
}

// The nibble whose decoded sample comes nearest: the usual IMA choice, bit by bit.
int nibbleFor(int sample, const imaadpcm::Predictor& predictor)
{
    int difference = sample - predictor.predictor;
    int nibble = 0;
    if (difference < 0) {
        nibble = 8;
        difference = -difference;
    }
    int step = imaadpcm::stepSize(predictor.index);
    // With step 16, a difference of 21 sets bit 4 (5 left), fails at 8 and sets bit 1 at 4, giving
    // nibble 5; -21 gives 13.
    for (int bit = 4; bit > 0; bit >>= 1, step >>= 1) {
        if (difference >= step) {
            nibble |= bit;
            difference -= step;
        }
    }
    return nibble;
}

} // namespace

std::string sampleBytes(const int16_t* samples, size_t count)
{
    std::string bytes;
    bytes.reserve(2 * count);
    for (size_t i = 0; i < count; ++i)
        bytes += u16(static_cast<uint16_t>(samples[i]));
    return bytes;
}

std::string encodeAdpcm(const int16_t* samples, size_t count, AdpcmState& state)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < count; i += 2) {
        const int high = nibbleFor(samples[i], state.predictor);
        // The high nibble must be decoded before the low one is chosen, since it moves the
        // predictor and the step index.
        state.previous = state.predictor.next(high);
        const int low = nibbleFor(samples[i + 1], state.predictor);
        state.previous = state.predictor.next(low);
        bytes += static_cast<char>(high << 4 | low);
    }
    return bytes;
}

void Writer::addRaw(uint8_t code, const std::string& data)
{
    m_blocks += static_cast<char>(code);
    m_blocks += data;
    ++m_blockCount;
}

void Writer::addSilence()
{
    addRaw(silence, "");
    // Mirrors the decoder's reset on code 0; without it the next ADPCM block would be encoded
    // against a state the decoder no longer has.
    m_adpcm.reset();
}

void Writer::addStereo(const int16_t* frames)
{
    addRaw(stereo, sampleBytes(frames, 2 * framesPerBlock));
}

void Writer::addMono(Code code, const int16_t* samples)
{
    addRaw(code, sampleBytes(samples, code == monoHalfRate ? framesPerBlock / 2 : framesPerBlock));
}

void Writer::addAdpcm(Code code, const int16_t* samples)
{
    addRaw(code, encodeAdpcm(samples, code == adpcmHalfRate ? framesPerBlock / 2 : framesPerBlock, m_adpcm));
}

std::string Writer::file(uint32_t count, uint32_t lastSamples, const std::string& tail) const
{
    // The header fields are 16 bits wide, and u16 would silently turn 65536 into 0.
    if (count > 0xFFFF || lastSamples > 0xFFFF)
        return std::string();
    return std::string(4, '\0') + u16(count) + u16(lastSamples) + m_blocks + tail;
}

std::string Writer::finish(uint8_t lastCode, uint32_t lastSamples, const std::string& lastData) const
{
    // The added 1 counts the last block, which is not in m_blocks.
    return file(m_blockCount + 1, lastSamples, static_cast<char>(lastCode) + lastData);
}

std::string Writer::finishWithoutLast() const
{
    return file(m_blockCount, 0, std::string());
}

} // namespace vcontainer
