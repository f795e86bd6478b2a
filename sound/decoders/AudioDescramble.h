#pragma once
// The engine's own scramble of the first words of a sound stream: each 32-bit word was
// combined with the key by exclusive or after a right rotation taken from a fixed table of
// eight counts by the word's position modulo 8. Files scrambled for one table read back only
// with the same table. No Windows header: pure code.

#include <cstddef>
#include <cstdint>

namespace audiodescramble {

// The rotation of the word at this position (1 .. 31).
unsigned rotationAt(size_t position);

// Undoes the scramble in place: each word rotated left by its count, then exclusive-or
// with the key.
void descramble(uint32_t* words, size_t count, uint32_t key);

// The writer's side: each word combined with the key, then rotated right by its count.
void scramble(uint32_t* words, size_t count, uint32_t key);

} // namespace audiodescramble
