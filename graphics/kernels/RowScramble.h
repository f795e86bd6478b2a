#pragma once
// The row scramble of the scrambled BMP writers: rows rotated by pseudo-random amounts,
// rows exchanged along a pseudo-random cycle, or both, from a code that an outside tool
// shares. No reader exists in the engine. Pure code.
//
// Codes: 0x00001..0x0FFFF rotate the rows, 0x10000..0x1FFFF permute them, 0x20000..0x2FFFF
// do both; the 32-bit writer only rotates, for codes up to 0xFFFF. Other codes leave the
// picture as it is.

#include <cstdint>

namespace scramble {

enum class Method { none, rotate, permute, rotateThenPermute };

Method methodFor(uint32_t code);
uint32_t seedFor(uint32_t code); // the generator state that a code starts from

// One step of the 32-bit linear congruential generator. n = -1 gives the new state itself,
// otherwise a value 0..n-1 from its high-order bits.
uint32_t random(uint32_t& state, int n);

// Each row from the top rotated left by random(range) bytes of its first rowBytes bytes.
// The picture is bottom-up with the given pitch. scratch holds rowBytes bytes.
void rotateRows(uint8_t* bits, int pitch, int rowBytes, int height, int range, uint32_t& state, uint8_t* scratch);

// height exchanges in an identity order of the rows (from the top), then every row moves one
// step along that order. scratch holds rowBytes bytes, order height entries.
void permuteRows(uint8_t* bits, int pitch, int rowBytes, int height, uint32_t& state, uint8_t* scratch, int* order);

} // namespace scramble
