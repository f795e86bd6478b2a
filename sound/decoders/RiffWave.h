#pragma once
// The chunk walk of a RIFF WAVE file: "RIFF" at 0, "WAVE" at 8, then chunks of a four-letter
// id, a 32-bit size and the data, the next one size + 8 bytes on, and one byte more after an
// odd size (the pad byte, unless the next id stands without it). Positions are 64-bit and
// bounded by the bytes given, so no size can wrap the walk or make it loop.
// No Windows header: pure code.

#include <cstddef>
#include <cstdint>

namespace riffwave {

struct Format {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t rateHz = 0;
    uint32_t bytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t samplesPerBlock = 0;   // IMA ADPCM only: frames in one full block
};

struct Layout {
    Format format;
    uint64_t dataOffset = 0;   // file offset of the first data byte
    uint64_t dataBytes = 0;    // the data chunk's size cut at the file's end
};

// Where the "fmt " chunk may lie: anywhere in the walk, or directly after the RIFF header
// (then its IMA ADPCM samples-per-block word is read as well).
enum class FormatPlace { anywhere, first };

// head: the first bytes of the file; chunk headers and the format are looked for only in
// them. fileBytes: the whole file's size, which bounds the data. False when the bytes are
// no RIFF WAVE, or hold no format or no data chunk where they may lie. A format cut short
// throws CannotReadException("riffwave - findLayout").
bool findLayout(const uint8_t* head, size_t headBytes, uint64_t fileBytes, FormatPlace place, Layout& out);
// The same for a decoder, to which a format cut short is no layout either: false instead of
// the exception.
bool findLayoutNoThrow(const uint8_t* head, size_t headBytes, uint64_t fileBytes, FormatPlace place, Layout& out);

// The format tag of the "fmt " chunk found in the first bytes, or -1 without one.
int formatTag(const uint8_t* head, size_t headBytes);

} // namespace riffwave
