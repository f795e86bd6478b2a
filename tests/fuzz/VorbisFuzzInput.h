#pragma once
// The input of the vorbis_stream target: an Ogg stream fed in 4096-byte pieces, whose first
// piece after every start is descrambled as a load's settings ask. The settings are the
// input's last bytes: the last one's bit 0 picks the CPU's own conversion path over the plain
// one, bit 1 asks for a key, bit 2 turns the scramble off; the four before it are the key,
// the one before those times 8 the scrambled words (any bytes are the scramble of some
// stream). Shared by the target, its mutator and its seeds.

#include "sound/decoders/AudioDescramble.h"
#include "sound/decoders/VorbisStream.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace vorbisfuzz {

struct Scramble {
    uint32_t key = 0;
    int words = 0;
    int off = 0;
};

inline Scramble scrambleOf(const uint8_t* data, size_t size)
{
    Scramble scramble;
    if (size < 6 || (data[size - 1] & 2) == 0)
        return scramble;
    std::memcpy(&scramble.key, data + size - 5, 4);
    scramble.words = data[size - 6] * 8;
    scramble.off = (data[size - 1] & 4) != 0;
    return scramble;
}

inline bool usesCpuPath(const uint8_t* data, size_t size)
{
    return size > 0 && (data[size - 1] & 1) != 0;
}

// The last bytes that ask for a key (words a multiple of 8, at most 2040), or for none, and
// for a conversion path.
inline std::string settingsFor(const Scramble& scramble, bool cpuPath)
{
    const char path = cpuPath ? 1 : 0;
    if (scramble.key == 0)
        return std::string(1, path);
    std::string bytes(1, static_cast<char>(scramble.words / 8));
    bytes.append(reinterpret_cast<const char*>(&scramble.key), 4);
    return bytes + static_cast<char>((scramble.off ? 6 : 2) | path);
}

// The bytes of the stream's first piece.
inline size_t firstPieceBytes(size_t size)
{
    return size < size_t(VorbisStream::pieceBytes) ? size : size_t(VorbisStream::pieceBytes);
}

// The first piece as the stream reads it, and back as the writer scrambled it.
inline void descramblePiece(char* piece, size_t bytes, const Scramble& scramble)
{
    audiodescramble::overAlignedWords(piece, bytes, [&scramble](uint32_t* words, size_t count) {
        audiodescramble::descramble(words, audiodescramble::coveredWords(count, scramble.key, scramble.words, scramble.off),
            scramble.key);
    });
}

inline void scramblePiece(char* piece, size_t bytes, const Scramble& scramble)
{
    audiodescramble::overAlignedWords(piece, bytes, [&scramble](uint32_t* words, size_t count) {
        audiodescramble::scramble(words, audiodescramble::coveredWords(count, scramble.key, scramble.words, scramble.off),
            scramble.key);
    });
}

} // namespace vorbisfuzz
