#pragma once
// The engine's own scramble of the first words of a sound stream: each 32-bit word was
// combined with the key by exclusive or after a right rotation taken from a fixed table of
// eight counts by the word's position modulo 8. Files scrambled for one table read back only
// with the same table. No Windows header: pure code.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace audiodescramble {

// The rotation of the word at this position (1 .. 31).
unsigned rotationAt(size_t position);

// Undoes the scramble in place: each word rotated left by its count, then exclusive-or
// with the key.
void descramble(uint32_t* words, size_t count, uint32_t key);

// The writer's side: each word combined with the key, then rotated right by its count.
void scramble(uint32_t* words, size_t count, uint32_t key);

// The words at the start of a read of `count` words that the scramble covers, as the caller
// of a sound's load sets it: none without a key, with the scramble off or with no scrambled
// words, else at most scrambleWords.
size_t coveredWords(size_t count, uint32_t key, int scrambleWords, int off);

// The first piece of a stream, the one piece a scramble may cover in a Vorbis stream.
enum : size_t { pieceWords = 1024 };

// Runs undo(words, count) over the whole words at the start of a piece of `bytes` bytes, at
// most pieceWords of them, through an aligned copy: the piece lies where the Ogg library
// put it, at any alignment.
template<class Undo> void overAlignedWords(char* piece, size_t bytes, Undo undo)
{
    uint32_t words[pieceWords];
    const size_t count = bytes / 4 < pieceWords ? bytes / 4 : size_t(pieceWords);
    if (count == 0)
        return;
    std::memcpy(words, piece, 4 * count);
    undo(words, count);
    std::memcpy(piece, words, 4 * count);
}

} // namespace audiodescramble
